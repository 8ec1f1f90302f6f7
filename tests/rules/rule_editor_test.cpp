// The rule editor's grids and decisions: filling from the parts, the shown
// columns, the in-place editor with Enter and the arrows, the limit boxes,
// saving into the parts and the rule file, and clearing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "rules/resize_rule_file.h"
#include "rules/rule_editor.h"
#include "shell/language_table.h"
#include "shell/shell_state.h"
#include "shell/temp_folder.h"
#include "work/material_record.h"
#include "work/part_record.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;

// Grid 0 columns of W: 長さ変換%, 移動X%, 移動Y%, 移動Z%, 幅ﾘｻｲｽﾞ%.
constexpr int wLength = 5;
constexpr int wXmove = 6;
// W's last shown column in grid 0; Enter and the right arrow go no further in this row.
constexpr int wWide = 9;

// Five parts as loaded and two repeat copies of part 4.
class RuleEditorTest : public ::testing::Test {
protected:
    // Parts 1 to 5 get lengths 100 x i, types i % 3 + 1 (2, 3, 1, 2, 3) and W Xmove i. Only part 3
    // has its own width. The limits are set so H's maximum is 900 on part 2 and 1500 on part 4,
    // and D's minimum is 250 on part 1.
    void SetUp() override {
        selectJapanese(language);
        materials.workMaterials = {MaterialRecord{}, MaterialRecord{}};
        materials.workMaterials[1].name = "SPF 1x4";
        materials.workMaterials[1].width = 89;
        materials.workMaterials[1].thickness = 19;
        for (int i = 1; i <= 5; ++i) {
            PartRecord& part = work.parts[static_cast<std::size_t>(i)];
            part.number = static_cast<int16_t>(i);
            part.material = 1;
            part.length = 100.0f * static_cast<float>(i);
            part.typeNumber = static_cast<int16_t>(i % 3 + 1);
            part.rules[ruleW].Xmove = static_cast<float>(i);
            part.rules[ruleH].RptIntrval = 12.5f;
        }
        work.parts[3].width = 45;
        work.parts[2].rules[ruleH].Wmax = 900;
        work.parts[4].rules[ruleH].Wmax = 1500;
        work.parts[1].rules[ruleD].Wmin = 250;
        work.openedPartCount = 5;
        // Parts 6 and 7 copy part 4 and sit past openedPartCount 5, so the grids list five parts
        // while saves still reach all seven.
        work.parts[6] = work.parts[7] = work.parts[4];
        work.partCount = 7;
        work.workFileName = "棚.dtz";
        work.workName = "小さな棚";
    }

    std::string dataPath() const { return folder.path().string(); }

    // Reads the saved file into fresh tables, so each save is checked on disk as well as in the
    // work tables.
    WorkTables readBack() const {
        WorkTables read;
        EXPECT_TRUE(readResizeRulesFile(read, ruleFilePath(dataPath(), work.workFileName)));
        return read;
    }

    // editText returns false when the filter removed something, so this helper also asserts that
    // the text was taken whole.
    void type(RuleEditor& editor, const std::string& text) {
        EXPECT_TRUE(editor.editText(text)) << text;
    }

    LanguageTable language;
    MaterialTables materials;
    WorkTables work;
    testing::TempFolder folder;
};

TEST_F(RuleEditorTest, GridsListThePartsAsLoadedWithTheirSizesAndRules) {
    const RuleEditor editor(work, materials, language);
    ASSERT_EQ(editor.listedParts(), 5) << "repeat copies are not listed";
    const RuleGrid& changes = editor.grid(changeGrid);
    const RuleGrid& repeats = editor.grid(repeatGrid);
    EXPECT_EQ(changes.columns, 20);
    EXPECT_EQ(repeats.columns, 36);
    EXPECT_EQ(changes.rows(), 6);
    EXPECT_EQ(changes.cell(0, 1), "材料名");
    EXPECT_EQ(changes.cell(0, wXmove), "移動X%");
    EXPECT_EQ(changes.cell(0, 14), "幅ﾘｻｲｽﾞ%");
    EXPECT_EQ(repeats.cell(0, 5), "幅LMin");
    EXPECT_EQ(repeats.cell(0, 24), "高RptInd");
    EXPECT_EQ(repeats.cell(0, 35), "");
    // Number, material, width, thickness, length, then W Length (0) and W Xmove (3, part 3's i).
    const std::vector<std::string> row3 = {"3", "SPF 1x4", "45", "19", "300", "0", "3"};
    for (int column = 0; column < static_cast<int>(row3.size()); ++column)
        EXPECT_EQ(changes.cell(3, column), row3[static_cast<std::size_t>(column)]) << column;
    EXPECT_EQ(changes.cell(1, 2), "89") << "a part without its own width shows the material's";
    // Row 2 is part 2: H RptIntrval 12.5 in column 24, and H Wmax 900 in column 18.
    EXPECT_EQ(repeats.cell(2, 24), "12.5");
    EXPECT_EQ(repeats.cell(2, 18), "900");
    EXPECT_EQ(editor.name, "小さな棚");
}

TEST_F(RuleEditorTest, OnlyTheChosenDirectionsColumnsShow) {
    struct Case {
        int grid;
        int direction;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {changeGrid, ruleW, {5, 6, 7, 8, 9}},
        {changeGrid, ruleH, {10, 11, 12, 13, 14}},
        {changeGrid, ruleD, {15, 16, 17, 18, 19}},
        {repeatGrid, ruleW, {9, 10, 11, 12, 13, 14}},
        {repeatGrid, ruleH, {19, 20, 21, 22, 23, 24}},
        {repeatGrid, ruleD, {29, 30, 31, 32, 33, 34}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shownRuleColumns(c.grid, c.direction), c.shown) << c.grid << "/" << c.direction;
        // Every non-fixed column is checked: shown ones are 900 twips in grid 0 and 830 in the
        // repeat grid, and hidden ones shrink to 1.
        for (int column = fixedColumnCount; column < ruleGridColumns[c.grid]; ++column) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), column) != c.shown.end();
            EXPECT_EQ(columnWidthTwips(c.grid, column, c.direction),
                      shown ? (c.grid == changeGrid ? 900 : 830) : 1)
                << c.grid << "/" << c.direction << "/" << column;
        }
    }
    EXPECT_EQ(columnWidthTwips(changeGrid, 1, ruleD), 1000);
}

TEST_F(RuleEditorTest, EnterWritesTheColumnOfEverySelectedPartAndMovesRight) {
    // A selected value of -1 marks parts 2 and 5 as selected.
    work.parts[2].selected = -1;
    work.parts[5].selected = -1;
    RuleEditor editor(work, materials, language);
    EXPECT_FALSE(editor.setCurrentCell(1, 2)) << "a fixed column is never current";
    ASSERT_TRUE(editor.setCurrentCell(3, wXmove));
    EXPECT_EQ(editor.editorText(), "3");
    type(editor, "50");
    editor.pressKey(RuleEditorKey::enter);
    // The current row 3 and the selected rows 2 and 5 take 50; rows 1 and 4 keep their own Xmove.
    const std::vector<std::string> column = {"1", "50", "50", "4", "50"};
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(editor.grid(changeGrid).cell(row, wXmove), column[row - 1U]) << row;
    EXPECT_EQ(editor.currentCell(), (GridCell{3, wXmove + 1}));
    // The editor now holds the next cell, W Ymove, which is 0 in every part.
    EXPECT_EQ(editor.editorText(), "0");

    // At the row's last shown column Enter wraps to the next row; at the
    // grid's last cell it stays.
    editor.setCurrentCell(3, wWide);
    editor.pressKey(RuleEditorKey::enter);
    // Wraps from the last W column 9 to the first W column 5 of the next row.
    EXPECT_EQ(editor.currentCell(), (GridCell{4, wLength}));
    editor.setCurrentCell(5, wWide);
    editor.pressKey(RuleEditorKey::enter);
    EXPECT_EQ(editor.currentCell(), (GridCell{5, wWide}));
}

TEST_F(RuleEditorTest, TheEditorKeepsDigitsOnePointAndALeadingMinus) {
    struct Case {
        const char* typed;
        const char* kept;
        bool beeps;
    };
    const Case cases[] = {
        {"12.7", "12.7", false}, {"-5", "-5", false},      {"5-", "5", true},
        {"1.2.", "1.2", true},   {"--5", "-5", true},      {"1a", "1", true},
        {" 5", "5", true},       {"", "", false},          {"１２．５", "12.5", false},
        {"－３", "-3", false},   {"\u22125", "-5", false},
    };
    for (const Case& c : cases) {
        const FilteredText filtered = filterRuleText(c.typed);
        EXPECT_EQ(filtered.text, c.kept) << c.typed;
        EXPECT_EQ(filtered.removed, c.beeps) << c.typed;
    }

    RuleEditor editor(work, materials, language);
    // The current cell starts at row 1, W Length, and the filtered text reaches that cell at once.
    EXPECT_FALSE(editor.editText("5-"));
    EXPECT_EQ(editor.editorText(), "5");
    EXPECT_EQ(editor.grid(changeGrid).cell(1, wLength), "5") << "each change reaches the cell";
}

TEST_F(RuleEditorTest, EnterStoresTheWholeNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"12.7", "13"}, {"12.5", "13"}, {"-5", "-5"}, {"-2.5", "-3"}, {"", "0"}, {"7.", "7"}};
    for (const auto& [typed, stored] : cases) {
        RuleEditor editor(work, materials, language);
        editor.editText(typed);
        editor.pressKey(RuleEditorKey::enter);
        EXPECT_EQ(editor.grid(changeGrid).cell(1, wLength), stored) << typed;
    }
}

TEST_F(RuleEditorTest, ArrowKeysStopAtTheGridsEdges) {
    struct Case {
        int grid;
        GridCell from;
        RuleEditorKey key;
        GridCell to;
    };
    const Case cases[] = {
        {changeGrid, {1, wXmove}, RuleEditorKey::up, {1, wXmove}},
        {changeGrid, {2, wXmove}, RuleEditorKey::up, {1, wXmove}},
        {changeGrid, {5, wXmove}, RuleEditorKey::down, {5, wXmove}},
        {changeGrid, {4, wXmove}, RuleEditorKey::down, {5, wXmove}},
        {changeGrid, {3, wLength}, RuleEditorKey::left, {3, wLength}},
        {changeGrid, {3, wXmove}, RuleEditorKey::left, {3, wLength}},
        {changeGrid, {3, wWide}, RuleEditorKey::right, {3, wWide}},
        {repeatGrid, {3, 9}, RuleEditorKey::left, {3, 9}},
        {repeatGrid, {3, 14}, RuleEditorKey::right, {3, 14}},
        {repeatGrid, {3, 13}, RuleEditorKey::right, {3, 14}},
    };
    for (const Case& c : cases) {
        RuleEditor editor(work, materials, language);
        editor.setShownGrid(c.grid);
        editor.setCurrentCell(c.from.row, c.from.column);
        editor.pressKey(c.key);
        EXPECT_EQ(editor.currentCell(), c.to)
            << c.from.row << "," << c.from.column << " key " << static_cast<int>(c.key);
        // After each move the editor holds the new cell's text.
        EXPECT_EQ(editor.editorText(), editor.grid(c.grid).cell(c.to.row, c.to.column));
    }
}

TEST_F(RuleEditorTest, EachGridKeepsItsCellAndTheDirectionKeepsTheField) {
    RuleEditor editor(work, materials, language);
    // Before any move the repeat grid's cell is row 1 at W's first shown column.
    EXPECT_EQ(editor.currentCell(repeatGrid), (GridCell{1, 9})) << "the first shown column";
    editor.setCurrentCell(2, wXmove);
    editor.setDirection(ruleH);
    // Xmove is W's second field (column 6). Choosing H moves it to H's second field, 11, and moves
    // the repeat grid from 9 to H's first, 19.
    EXPECT_EQ(editor.currentCell(), (GridCell{2, 11}));
    EXPECT_EQ(editor.currentCell(repeatGrid), (GridCell{1, 19}));
    editor.setShownGrid(repeatGrid);
    EXPECT_EQ(editor.editorText(), "0");
    editor.setShownGrid(changeGrid);
    EXPECT_EQ(editor.currentCell(), (GridCell{2, 11}));
    // Erase empties both the editor and the cell under it.
    editor.pressKey(RuleEditorKey::erase);
    EXPECT_EQ(editor.editorText(), "");
    EXPECT_EQ(editor.grid(changeGrid).cell(2, 11), "");
}

TEST_F(RuleEditorTest, LimitBoxesTakeTheLastPartWithAValue) {
    const RuleEditor editor(work, materials, language);
    // The W, H and D boxes take, over the parts, the last nonzero value. H's maximum becomes 1500
    // from part 4 (and its copies) rather than 900 from part 2.
    EXPECT_EQ(editor.minimum, (std::array<std::string, 3>{"0", "0", "250"}));
    EXPECT_EQ(editor.maximum, (std::array<std::string, 3>{"0", "1500", "0"}));
}

TEST_F(RuleEditorTest, SavingWritesRulesNameAndLimitsToThePartsAndTheFile) {
    RuleEditor editor(work, materials, language);
    EXPECT_FALSE(editor.modified());
    editor.setCurrentCell(2, wLength);
    type(editor, "100");
    editor.setCurrentCell(4, wWide);
    type(editor, "-50");
    editor.setShownGrid(repeatGrid);
    // Column 10 is the repeat grid's second W column, saved as RptX.
    editor.setCurrentCell(1, 10);
    type(editor, "3");
    editor.name = "大きな棚";
    editor.minimum[ruleW] = "300";
    editor.maximum[ruleW] = "1200";
    EXPECT_TRUE(editor.modified());

    ASSERT_TRUE(editor.save(work, dataPath()).saved());
    EXPECT_FALSE(editor.modified());
    const WorkTables read = readBack();
    for (const WorkTables* tables : std::initializer_list<const WorkTables*>{&work, &read}) {
        const auto& parts = tables->parts;
        EXPECT_FLOAT_EQ(parts[2].rules[ruleW].Length, 100);
        EXPECT_FLOAT_EQ(parts[4].rules[ruleW].Wide, -50);
        EXPECT_FLOAT_EQ(parts[1].rules[ruleW].RptX, 3);
        // Unedited cells keep their values: part 5's Xmove 5 and part 3's H RptIntrval 12.5.
        EXPECT_FLOAT_EQ(parts[5].rules[ruleW].Xmove, 5);
        EXPECT_FLOAT_EQ(parts[3].rules[ruleH].RptIntrval, 12.5f);
        EXPECT_EQ(tables->workName, "大きな棚");
        // The limit boxes reach all seven parts, including the repeat copies 6 and 7 that the
        // grids do not list.
        for (int i = 1; i <= 7; ++i) {
            const auto& rules = parts[static_cast<std::size_t>(i)].rules;
            EXPECT_FLOAT_EQ(rules[ruleW].Wmin, 300) << i;
            EXPECT_FLOAT_EQ(rules[ruleW].Wmax, 1200) << i;
            EXPECT_FLOAT_EQ(rules[ruleH].Wmax, 1500) << i;
            EXPECT_FLOAT_EQ(rules[ruleD].Wmin, 250) << i;
        }
    }
}

TEST_F(RuleEditorTest, CellsThatDoNotStartWithANumberSaveAsZero) {
    RuleEditor editor(work, materials, language);
    editor.setCurrentCell(3, wXmove);
    // A lone minus reads as 0, while ".5" reads as 0.5.
    editor.editText("-");
    editor.setCurrentCell(4, wXmove);
    editor.editText(".5");
    ASSERT_TRUE(editor.save(work, dataPath()).saved());
    EXPECT_FLOAT_EQ(work.parts[3].rules[ruleW].Xmove, 0);
    EXPECT_FLOAT_EQ(work.parts[4].rules[ruleW].Xmove, 0.5f);
}

TEST_F(RuleEditorTest, ABadLimitIsRefusedByNameAndNothingIsSaved) {
    struct Case {
        int direction;
        const char* minimum;
        const char* maximum;
        RuleSaveResult::Status status;
        const char* message;
    };
    const Case cases[] = {
        {ruleW, "abc", "0", RuleSaveResult::Status::limitNotANumber,
         "サイズリミットの「幅」の最小に数値を入力して下さい。"},
        {ruleH, "0", "", RuleSaveResult::Status::limitNotANumber,
         "サイズリミットの「高さ」の最大に数値を入力して下さい。"},
        {ruleD, "12a", "0", RuleSaveResult::Status::limitNotANumber,
         "サイズリミットの「奥」の最小に数値を入力して下さい。"},
        {ruleW, "1200", "300", RuleSaveResult::Status::limitsCrossed,
         "サイズリミットの「幅」の最小が最大より大きくなっています。"},
    };
    const WorkTables before = work;
    for (const Case& c : cases) {
        RuleEditor editor(work, materials, language);
        // An edit in the first cell, later checked to be neither saved nor cleared by a refused
        // save.
        editor.editText("77");
        editor.minimum[static_cast<std::size_t>(c.direction)] = c.minimum;
        editor.maximum[static_cast<std::size_t>(c.direction)] = c.maximum;
        // Saving and clearing both refuse the same bad limits with the same status, message and
        // direction.
        for (bool clearing : {false, true}) {
            const RuleSaveResult result =
                clearing ? editor.clearAll(work, dataPath()) : editor.save(work, dataPath());
            EXPECT_EQ(result.status, c.status) << c.minimum << "/" << c.maximum;
            EXPECT_EQ(result.message, c.message);
            EXPECT_EQ(result.direction, c.direction);
        }
        EXPECT_EQ(editor.grid(changeGrid).cell(1, wLength), "77") << "nothing was cleared";
        EXPECT_TRUE(work.parts == before.parts && work.workName == before.workName);
        // A refused save writes no rule file at all.
        EXPECT_FALSE(fs::exists(ruleFilePath(dataPath(), work.workFileName)));
    }
    // Blanks around a number and the full-width digits of the input method are numbers.
    RuleEditor editor(work, materials, language);
    editor.minimum[ruleW] = " 300 ";
    editor.maximum[ruleW] = "１２００";
    ASSERT_TRUE(editor.save(work, dataPath()).saved());
    // Part 7, a repeat copy, also takes the maximum.
    EXPECT_FLOAT_EQ(work.parts[7].rules[ruleW].Wmax, 1200);
}

TEST_F(RuleEditorTest, ClearAllZeroesEveryRuleAndRewritesTheFile) {
    RuleEditor editor(work, materials, language);
    editor.maximum[ruleW] = "1200";
    ASSERT_TRUE(editor.clearAll(work, dataPath()).saved());
    // Clearing empties the rule cells only; the headers and part names stay.
    EXPECT_EQ(editor.grid(changeGrid).cell(0, wXmove), "移動X%") << "headers stay";
    EXPECT_EQ(editor.grid(repeatGrid).cell(3, 1), "SPF 1x4") << "the parts stay named";
    EXPECT_EQ(editor.editorText(), "");
    const WorkTables read = readBack();
    for (const WorkTables* tables : std::initializer_list<const WorkTables*>{&work, &read}) {
        EXPECT_EQ(tables->workName, "小さな棚");
        for (int i = 1; i <= 5; ++i) {
            const auto& rules = tables->parts[static_cast<std::size_t>(i)].rules;
            // Every rule field is zero except the limits from the boxes: W's maximum 1200 typed
            // here, H's 1500 and D's minimum 250 filled in from the parts.
            ResizeRule limitsOnly;
            limitsOnly.Wmax = 1200;
            EXPECT_EQ(rules[ruleW], limitsOnly) << i;
            limitsOnly.Wmax = 1500;
            EXPECT_EQ(rules[ruleH], limitsOnly) << i;
            limitsOnly = {};
            limitsOnly.Wmin = 250;
            EXPECT_EQ(rules[ruleD], limitsOnly) << i;
        }
    }
}

TEST_F(RuleEditorTest, AFailedWriteIsReported) {
    // The data folder is a file: the rules folder cannot be made.
    const fs::path blocked = folder / "blocked";
    // A regular file where the data folder should be makes the rules folder impossible to create.
    std::ofstream(blocked) << "x";
    RuleEditor editor(work, materials, language);
    editor.editText("42");
    const RuleSaveResult result = editor.save(work, blocked.string());
    EXPECT_EQ(result.status, RuleSaveResult::Status::writeFailed);
    EXPECT_NE(result.message.find("保存出来ませんでした"), std::string::npos);
    // The message names the rule file, the work file name with "._" added.
    EXPECT_NE(result.message.find("棚.dtz._"), std::string::npos);
    EXPECT_TRUE(editor.modified()) << "the edits are still to be saved";
}

TEST_F(RuleEditorTest, NumberCellsShowTypeColoursOrTheSelection) {
    work.parts[2].selected = -1;
    ColourPalette palette;
    for (int i = 0; i <= ColourPalette::lastEntry; ++i)
        palette.paletteColour[static_cast<std::size_t>(i)] = 0x010000u * static_cast<uint32_t>(i);
    const RuleEditor editor(work, materials, language);
    struct Case {
        int grid;
        int row;
        bool byType;
        uint32_t colour;
    };
    // In grid 0 by type, part 2 (type 3) takes entry 3 and part 3 (type 1) entry 1. Otherwise, and
    // always in the repeat grid, a selected part shows 0x0000FF and any other 0xFFFFFF.
    const Case cases[] = {
        {changeGrid, 2, true, 0x030000},  {changeGrid, 3, true, 0x010000},
        {changeGrid, 2, false, 0x0000FF}, {changeGrid, 3, false, 0xFFFFFF},
        {repeatGrid, 2, true, 0x0000FF},  {repeatGrid, 3, true, 0xFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor.numberCellColour(c.grid, c.row, c.byType, palette), c.colour)
            << c.grid << "/" << c.row << "/" << c.byType;
}

} // namespace
} // namespace hozokko
