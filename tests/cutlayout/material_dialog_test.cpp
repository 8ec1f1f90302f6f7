// Tests of the material dialog of a stock: its list, its sizes in tenths,
// what "決定" writes and what it refuses; and of the settings panel's slide,
// decimal display and font lists.
#include <gtest/gtest.h>

#include "cutlayout/layout_drawing.h"
#include "cutlayout/layout_settings.h"
#include "cutlayout/material_dialog.h"
#include "layout_fixture.h"

namespace hozokko {
namespace {

using testing::LayoutFixture;

// Three materials, two of them 19 mm thick (indices 0 and 2) and one 12 mm thick, so the dialog of
// a 19-mm stock lists two rows and that of the 12-mm stock lists one.
struct DialogFixture : LayoutFixture {
    DialogFixture() {
        addMaterial("1x4材 6F", 19, 89, 1820, 548);
        addMaterial("合板12", 12, 910, 1820);
        addMaterial("1x6材 6F", 19, 140, 1820.5f);
        layout().stockCount = 2;
        layout().stocks[0] = testing::makeStock(1820, 89, 19, 2);
        layout().stocks[1] = testing::makeStock(1820, 910, 12, 1);
    }
};

// The list keeps only the materials whose thickness matches stock 0's 19 mm, so the 12-mm plywood
// at index 1 is left out. entries maps each row to its material index. Sizes are held in tenths of
// a millimetre: 19 becomes 190, 89 becomes 890 and 1820 becomes 18200.
TEST(MaterialDialog, ListsTheMaterialsOfTheStocksThickness) {
    DialogFixture f;
    const MaterialDialogState dialog = openMaterialDialog(f.layout(), f.materials(), 0);
    EXPECT_EQ(dialog.entries, (std::vector<int16_t>{0, 2}));
    ASSERT_EQ(dialog.items.size(), 2u);
    EXPECT_EQ(dialog.items[0], "1x4材 6F             19.0 x  89.0 x 1820.0")
        << "the name padded to 20 characters";
    EXPECT_EQ(dialog.items[1], "1x6材 6F             19.0 x  140.0 x 1820.5");
    // Row 1 is the selected row, and its entry is material 2.
    EXPECT_EQ(dialog.selected, 1) << "the stock's own material";
    EXPECT_EQ(dialog.thicknessTenths, 190);
    EXPECT_EQ(dialog.widthTenths, 890);
    EXPECT_EQ(dialog.lengthTenths, 18200);
    EXPECT_FALSE(dialog.freePlacement);
}

// Choosing row 1 takes the sizes of material 2: a width of 140 becomes 1400 tenths and a length of
// 1820.5 becomes 18205. Because the list holds only two rows, row 7 is ignored and the selection
// stays on row 1.
TEST(MaterialDialog, ChoosingAMaterialTakesItsSizes) {
    DialogFixture f;
    MaterialDialogState dialog = openMaterialDialog(f.layout(), f.materials(), 0);
    chooseDialogMaterial(dialog, f.materials(), 1);
    EXPECT_EQ(dialog.widthTenths, 1400);
    EXPECT_EQ(dialog.lengthTenths, 18205);
    chooseDialogMaterial(dialog, f.materials(), 7);
    EXPECT_EQ(dialog.selected, 1) << "a row beyond the list changes nothing";
    EXPECT_EQ(tenthsText(18205), "1820.5");
    EXPECT_EQ(tenthsText(5), ".5") << "no digit is forced before the point";
    // Clamping caps a length at 99999 tenths and raises a negative thickness to 0.
    EXPECT_EQ(clampTenths(120000, stockLengthTenths), 99999);
    EXPECT_EQ(clampTenths(-3, stockThicknessTenths), 0);
}

// Accepting returns nullopt on success. It copies the chosen material's name and index into the
// stock, converts the tenths back to millimetres (24380 becomes 2438), and writes free placement
// both to the stock (as 1) and to work material 0 (as the text "1"). It also marks the work
// modified.
TEST(MaterialDialog, AcceptWritesTheStockAndTheMaterialsFreePlacement) {
    DialogFixture f;
    MaterialDialogState dialog = openMaterialDialog(f.layout(), f.materials(), 0);
    chooseDialogMaterial(dialog, f.materials(), 0);
    dialog.lengthTenths = 24380;
    dialog.freePlacement = true;
    EXPECT_EQ(
        acceptMaterialDialog(dialog, f.layout(), f.materials(), f.work(), f.state->shell.language),
        std::nullopt);
    const StockRecord& stock = f.stock(0);
    EXPECT_EQ(stock.material, 0);
    EXPECT_EQ(stock.materialName, "1x4材 6F");
    EXPECT_EQ(stock.width, 89);
    EXPECT_EQ(stock.length, 2438);
    EXPECT_EQ(stock.thickness, 19);
    EXPECT_EQ(stock.freePlacement, 1);
    EXPECT_EQ(f.materials().workMaterials[0].freePlacement, "1");
    EXPECT_TRUE(f.work().workModified);
}

// Each pass zeroes a different box (width, length, thickness) in a fresh fixture, so no pass sees
// an earlier one's changes. Each refusal returns the same message and leaves stock 1 and the
// modified flag as they were.
TEST(MaterialDialog, ASizeOfZeroIsRefusedAndChangesNothing) {
    for (int box = 0; box < 3; ++box) {
        DialogFixture f;
        MaterialDialogState dialog = openMaterialDialog(f.layout(), f.materials(), 1);
        (box == 0   ? dialog.widthTenths
         : box == 1 ? dialog.lengthTenths
                    : dialog.thicknessTenths) = 0;
        const StockRecord before = f.stock(1);
        const auto refusal = acceptMaterialDialog(dialog, f.layout(), f.materials(), f.work(),
                                                  f.state->shell.language);
        ASSERT_TRUE(refusal.has_value()) << box;
        EXPECT_EQ(*refusal, "幅・長さ・厚みには、0より大きい値を入力して下さい。");
        EXPECT_EQ(f.stock(1), before);
        EXPECT_FALSE(f.work().workModified);
    }
}

// tick returns true while the panel is still moving, so each count plus one includes the final
// call that returns false. On the way up, 8 × 797 = 6376 leaves 539 twips, which one more tick
// covers, giving 9 calls.
TEST(LayoutSettings, ThePanelSlidesOpenAndShutInSteps) {
    SettingsPanelSlide panel;
    EXPECT_FALSE(panel.visible());
    panel.toggle();
    EXPECT_TRUE(panel.visible());
    EXPECT_TRUE(panel.showsCloseCaption());
    int ticks = 0;
    while (panel.tick())
        ++ticks;
    EXPECT_EQ(ticks + 1, 9) << "6915 twips in steps of 797";
    EXPECT_EQ(panel.state(), SettingsPanelSlide::State::open);
    EXPECT_EQ(panel.heightTwips(), SettingsPanelSlide::openTwips);

    panel.toggle();
    EXPECT_FALSE(panel.showsCloseCaption());
    ticks = 0;
    while (panel.tick())
        ++ticks;
    EXPECT_EQ(ticks + 1, 8) << "down until less than a step is left";
    EXPECT_EQ(panel.state(), SettingsPanelSlide::State::closed);
    EXPECT_EQ(panel.heightTwips(), 0);
    EXPECT_FALSE(panel.visible());
    // Closing a panel that is already closed leaves it closed.
    panel.close();
    EXPECT_EQ(panel.state(), SettingsPanelSlide::State::closed);
}

// The decimal setting switches both number formats together between one decimal place and none.
TEST(LayoutSettings, DecimalDisplayAndFontLists) {
    LayoutDrawingSettings settings;
    setDecimalDisplay(settings, true);
    EXPECT_EQ(settings.shortFormat, "##0.0");
    EXPECT_EQ(settings.lengthFormat, "###0.0");
    EXPECT_TRUE(showsTenths(settings));
    setDecimalDisplay(settings, false);
    EXPECT_EQ(settings.shortFormat, "##0");
    EXPECT_EQ(settings.lengthFormat, "###0");

    const std::vector<std::string> installed{"@Noto Sans CJK JP", "DejaVu Sans",
                                             "Noto Sans CJK JP"};
    // Names starting with "@" are dropped from the list. selected is the index of the data's face
    // within the remaining names.
    FontNameList list = fontNameList(installed, "Noto Sans CJK JP");
    EXPECT_EQ(list.names, (std::vector<std::string>{"DejaVu Sans", "Noto Sans CJK JP"}));
    EXPECT_EQ(list.selected, 1);
    // A face that is not installed is put first in the list and selected.
    list = fontNameList(installed, "ＭＳ Ｐゴシック");
    EXPECT_EQ(list.names.front(), "ＭＳ Ｐゴシック") << "the data's face, mapped when drawn";
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(fontSizeChoices[defaultFontSizeIndex], 8);
    // Both ends of the row spacing range count as inside it; 201 does not.
    EXPECT_TRUE(rowSpacingRange.contains(50) && rowSpacingRange.contains(200));
    EXPECT_FALSE(rowSpacingRange.contains(201) || kerfRange.contains(5.5));
}

} // namespace
} // namespace hozokko
