// The printed sheet of the dimension drawing: the cell arithmetic on A4,
// the views in their frames, the title block and the print button's
// sequence through the printer choice.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "drawings/drawing_fixture.h"
#include "drawings/drawing_sheet.h"
#include "platform/scripted_printers.h"

namespace hozokko {
namespace {

using testing::addBox;
using testing::DrawingFixture;

TEST(DrawingSheet, CellSizesOnA4FitTwoRowsThenTwoColumnsInWholePixels) {
    struct Case {
        const char* name;
        double pageWidth, pageHeight;
        BoxSize box;
        double twipsPerPixel;
        SheetCell cell;
    };
    const std::vector<Case> cases{
        // 8419 x 6314 needs 13228 high: both scaled by 11906 / 13228.
        {"landscape, 4:3 boxes", 16838, 11906, {6000, 4500}, 1, {7577, 5682}},
        // Then rounded down to whole pixels of a 600-pixel-per-inch printer.
        {"landscape at 600 ppi", 16838, 11906, {6000, 4500}, 2.4, {3157 * 2.4, 2367 * 2.4}},
        // Low boxes fit the height, then the two columns are too wide.
        {"landscape, low boxes", 16838, 11906, {6000, 1000}, 1, {8082, 1347}},
        {"portrait", 11906, 16838, {6000, 4500}, 1, {5622, 4216}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetCell cell =
            sheetCellSize(c.pageWidth, c.pageHeight, c.box, c.twipsPerPixel, c.twipsPerPixel);
        EXPECT_DOUBLE_EQ(cell.width, c.cell.width);
        EXPECT_DOUBLE_EQ(cell.height, c.cell.height);
        // The frames end within the page.
        EXPECT_LE(sheetTop + 2 * cell.height, c.pageHeight);
        EXPECT_LE(sheetLeft + 2 * cell.width, c.pageWidth);
    }
}

struct SheetFixture : DrawingFixture {
    SheetFixture() {
        addBox(work, {7000, 7400, 7450}, {8000, 7420, 7550});
        dimensions.dimensionCount = 1;
        DimensionLine& line = dimensions.dimensionLines[1];
        line = {frontView, 7000, 7350, 8000, 7350, 7000, 7400,
                8000,      7400, 1000, 7450, 7300, "R",  12};
        dimensions.currentDimension = 1;
        title.title = "小さな棚";
        title.author = "山田";
        title.notes[0] = "SPF 1x4 を使う";
        title.notes[4] = "ビスは35mm";
    }

    DimensionSheet sheet() {
        const WorkBox box{{7000, 7400, 7450}, {8000, 7420, 7550}};
        return {work,
                dimensions,
                viewWindows(box, 50, {}, screen, screen),
                screen,
                title,
                {2026, 5, 4},
                "簡単木工作図ツール ほぞっこ",
                sheetTexts(shell.language),
                "ＭＳ Ｐゴシック"};
    }

    BoxSize screen{6000, 4500};
    TitleBlock title;
};

std::vector<DrawCall> linesStyled(const RecordingSurface& page, LineStyle style) {
    std::vector<DrawCall> found;
    for (const DrawCall& call : page.callsOfKind(DrawCall::Kind::line))
        if (call.pen.style == style && call.pen.colour == blackColour && call.pen.width == 1)
            found.push_back(call);
    return found;
}

TEST(DrawingSheet, TheSheetHoldsTheViewsTheirFramesAndTheTitleBlock) {
    SheetFixture f;
    ScriptedPrinters printers;
    ASSERT_EQ(printDimensionDrawing(printers, f.dialogs, f.shell.language, {}, f.sheet()),
              PrintoutResult::printed);
    ASSERT_EQ(printers.pages.size(), 1u);
    const RecordingSurface& page = *printers.pages[0];

    // The three view frames and the title block.
    EXPECT_EQ(page.callsOfKind(DrawCall::Kind::polyline).size(), 4u);
    // The heading, the date line, the notes heading, nine notes, the program title.
    const auto texts = page.callsOfKind(DrawCall::Kind::text);
    ASSERT_FALSE(page.textsEqualTo("小さな棚").empty());
    EXPECT_EQ(page.textsEqualTo("小さな棚")[0].font.points, 16);
    ASSERT_EQ(page.textsEqualTo("作成日: 2026/05/04    作成者: 山田").size(), 1u);
    EXPECT_EQ(page.textsEqualTo("作成日: 2026/05/04    作成者: 山田")[0].font.points, 12);
    EXPECT_EQ(page.textsEqualTo("備 考").size(), 1u);
    EXPECT_EQ(page.textsEqualTo("SPF 1x4 を使う").size(), 1u);
    EXPECT_EQ(page.textsEqualTo("").size(), 7u); // the empty notes take their lines
    EXPECT_EQ(linesStyled(page, LineStyle::dotted).size(), 9u);
    EXPECT_EQ(linesStyled(page, LineStyle::solid).size(), 2u);

    // The value is drawn black on paper, scaled like the screen's box.
    const auto values = page.textsEqualTo(" 1000.0");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].textColour, blackColour);
    EXPECT_GT(values[0].font.points, 12);
    ASSERT_TRUE(values[0].clip.has_value());

    // The program title ends at the right edge of the side view's frame,
    // under its bottom.
    const auto program = page.textsEqualTo("簡単木工作図ツール ほぞっこ");
    ASSERT_EQ(program.size(), 1u);
    EXPECT_EQ(program[0].font.points, 8);
    const auto frames = page.callsOfKind(DrawCall::Kind::polyline);
    const SurfacePoint sideBottomRight = frames[2].points[2];
    const double width = page.deviceTextWidth("簡単木工作図ツール ほぞっこ");
    EXPECT_NEAR(program[0].points[0].x + width, sideBottomRight.x, 0.5);
    EXPECT_NEAR(program[0].points[0].y, sideBottomRight.y, 0.5);
    EXPECT_EQ(printers.printChoiceResult, printChoiceStart);
}

TEST(DrawingSheet, TheViewsAreVectorsClippedToTheirCells) {
    SheetFixture f;
    ScriptedPrinters printers;
    printDimensionDrawing(printers, f.dialogs, f.shell.language, {}, f.sheet());
    const RecordingSurface& page = *printers.pages[0];
    int edges = 0;
    for (const DrawCall& call : page.callsOfKind(DrawCall::Kind::line)) {
        if (call.pen.colour != blackColour || call.pen.width <= 1)
            continue;
        ++edges;
        ASSERT_TRUE(call.clip.has_value());
        for (const SurfacePoint& p : call.points) {
            // The box lies inside its view: its edges stay in the clip.
            EXPECT_GE(p.x, call.clip->left - 1e-6);
            EXPECT_LE(p.x, call.clip->left + call.clip->width + 1e-6);
        }
    }
    EXPECT_EQ(edges, 36); // twelve edges in each of three views
    // The selected line is not red on paper.
    for (const DrawCall& call : page.callsOfKind(DrawCall::Kind::text))
        EXPECT_NE(call.textColour, selectedValueColour);
}

TEST(DrawingSheet, WithoutAnAuthorTheDateLineEndsInFourBlanks) {
    SheetFixture f;
    f.title.author.clear();
    ScriptedPrinters printers;
    printDimensionDrawing(printers, f.dialogs, f.shell.language, {}, f.sheet());
    EXPECT_EQ(printers.pages[0]->textsEqualTo("作成日: 2026/05/04    ").size(), 1u);
}

TEST(DrawingSheet, CancellingTheChoicePrintsNothingAndAFailureIsTold) {
    SheetFixture f;
    ScriptedPrinters printers({"Office printer", "Workshop"});
    printers.choices.push_back({"Workshop", false});
    EXPECT_EQ(printDimensionDrawing(printers, f.dialogs, f.shell.language, {}, f.sheet()),
              PrintoutResult::cancelled);
    EXPECT_TRUE(printers.jobs.empty());
    EXPECT_EQ(printers.printChoiceResult, printChoiceCancel);
    // The other printer stays chosen for the next printout.
    EXPECT_EQ(printers.currentPrinter(), "Workshop");

    printers.failNext = "Workshop: the printer is not ready";
    EXPECT_EQ(printDimensionDrawing(printers, f.dialogs, f.shell.language, {}, f.sheet()),
              PrintoutResult::failed);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_NE(f.dialogs.messages[0].text.find("the printer is not ready"), std::string::npos);
}

TEST(PrinterChoice, AChoiceOnlyTakesAListedPrinter) {
    ScriptedPrinters one({"Office printer"});
    EXPECT_EQ(one.printerNames(), (std::vector<std::string>{"Office printer", "PDF file"}));
    one.choosePrinter();
    EXPECT_EQ(one.currentPrinter(), "Office printer");
    EXPECT_EQ(one.printChoiceResult, printChoiceStart);
    EXPECT_FALSE(chooseListedPrinter(one, "Elsewhere"));
    EXPECT_EQ(one.currentPrinter(), "Office printer");
    EXPECT_TRUE(chooseListedPrinter(one, "PDF file"));
    EXPECT_EQ(one.currentPrinter(), "PDF file");
    ScriptedPrinters none(std::vector<std::string>{});
    EXPECT_EQ(none.currentPrinter(), "PDF file");
}

} // namespace
} // namespace hozokko
