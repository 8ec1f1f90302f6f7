// Tests of the operations on the work's part tables.
#include <gtest/gtest.h>

#include <memory>

#include <fmt/format.h>

#include "platform/scripted_dialogs.h"
#include "shell/language_table.h"
#include "work/work_tables.h"

namespace hozokko {
namespace {

// Sets only the key, material, length and width; every other field keeps its default.
PartRecord makePart(std::string key, int16_t material, float length, float width) {
    PartRecord part;
    part.key = std::move(key);
    part.material = material;
    part.length = length;
    part.width = width;
    return part;
}

// A nonzero width of the part's own wins. Otherwise the width of its material's row is used.
// Otherwise, as with material 0, material 7 beyond the two rows, or material -1, the width is 100.
TEST(PartWidth, OwnWidthThenMaterialWidthThenHundred) {
    MaterialTables materials;
    materials.workMaterials.resize(2);
    materials.workMaterials[1].width = 89;
    struct Case {
        float width;
        int16_t material;
        float expected;
    };
    for (const Case c : {Case{45, 1, 45}, {0, 1, 89}, {0, 0, 100}, {0, 7, 100}, {0, -1, 100}}) {
        PartRecord part;
        part.width = c.width;
        part.material = c.material;
        EXPECT_EQ(partWidth(part, materials), c.expected) << c.width << " " << c.material;
    }
    auto work = std::make_unique<WorkTables>();
    work->parts[3].material = 1;
    EXPECT_EQ(partWidth(*work, materials, 3), 89);
    // The index form also falls back to 100 for an index past the table.
    EXPECT_EQ(partWidth(*work, materials, WorkTables::capacity + 1), 100) << "outside the table";
}

// Values round to multiples of 0.05, and negatives mirror positives. For example, 12.34 becomes
// 12.35 and 12.32 becomes 12.3. Passing a mode of 1 is checked to give the same results.
TEST(SnapToGrid, SnapsToTheNearestTwentiethOfAMillimetreByItsRule) {
    struct Case {
        float value;
        float expected;
    };
    const Case cases[] = {
        {12.34f, 12.35f},   {12.32f, 12.3f},      {12.38f, 12.4f},
        {-12.34f, -12.35f}, {-12.32f, -12.3f},    {-12.38f, -12.4f},
        {12.35f, 12.35f},   {12.3f, 12.3f},       {0.0f, 0.0f},
        {-3.25f, -3.25f},   {7500.05f, 7500.05f}, {600.01f, 600.0f},
        {599.99f, 600.0f},  {0.02f, 0.0f},        {0.03f, 0.05f},
        {12.375f, 12.35f}, // exactly three quarters: the half
    };
    for (const Case& c : cases) {
        EXPECT_EQ(snapToGrid(c.value), c.expected) << c.value;
        EXPECT_EQ(snapToGrid(c.value, 1), c.expected) << "mode changes nothing: " << c.value;
    }
}

// The copy goes to slot partCount + 1, which is 4. Both tables are copied and the copy's number is
// rewritten to 4. The base part's length of 450 differs from the part's, so copying from the wrong
// table would show.
TEST(AppendPartCopy, CopiesBothTablesAndNumbersTheCopy) {
    auto work = std::make_unique<WorkTables>();
    work->partCount = 3;
    work->parts[2] = makePart("k2", 1, 600, 90);
    work->parts[2].number = 2;
    work->baseParts[2] = makePart("k2", 1, 450, 90);
    work->baseParts[2].number = 2;

    EXPECT_EQ(appendPartCopy(*work, 2), 4);
    EXPECT_EQ(work->partCount, 4);
    EXPECT_EQ(work->currentPart, 4);
    PartRecord expected = work->parts[2];
    expected.number = 4;
    EXPECT_EQ(work->parts[4], expected);
    expected = work->baseParts[2];
    expected.number = 4;
    EXPECT_EQ(work->baseParts[4], expected);
}

// A full table returns 0 and leaves both the count and the selection as they were. A source index
// past the table also returns 0, even when there is room.
TEST(AppendPartCopy, AFullTableTakesNoCopy) {
    auto work = std::make_unique<WorkTables>();
    work->partCount = WorkTables::capacity;
    work->currentPart = 5;
    EXPECT_EQ(appendPartCopy(*work, 1), 0);
    EXPECT_EQ(work->partCount, WorkTables::capacity);
    EXPECT_EQ(work->currentPart, 5);
    work->partCount = 2;
    EXPECT_EQ(appendPartCopy(*work, WorkTables::capacity + 1), 0) << "source outside the table";
}

// The key is twelve digits of date and time followed by the index padded to four digits. The
// one-argument form uses the current time, so only its length and index suffix are checked.
TEST(MakePartKey, DateTimeAndFourDigitIndex) {
    EXPECT_EQ(makePartKey(12, DateTime{2026, 3, 7, 9, 5, 1}), "2603070905010012");
    EXPECT_EQ(makePartKey(999, DateTime{1999, 12, 31, 23, 59, 59}), "9912312359590999");
    const std::string now = makePartKey(7);
    EXPECT_EQ(now.size(), 16u);
    EXPECT_EQ(now.substr(12), "0007");
}

// The counts, selection and alpha are reset, the work size is set to 1500 on each axis, and slot 0
// gets a dummy part of length 600 placed at 6500.
TEST(StartValues, NoPartsAWorkOf1500AndTheDummyInSlotZero) {
    auto work = std::make_unique<WorkTables>();
    work->partCount = 7;
    work->currentPart = 3;
    work->partAlpha = 0.4f;
    setStartValues(*work);
    EXPECT_EQ(work->partCount, 0);
    EXPECT_EQ(work->currentPart, 0);
    EXPECT_EQ(work->partAlpha, 1.0f);
    EXPECT_EQ(work->workSize, (std::array<float, 3>{1500, 1500, 1500}));
    const PartRecord& dummy = work->parts[0];
    EXPECT_EQ(dummy.length, 600);
    EXPECT_EQ(dummy.oldX, 6500);
    EXPECT_EQ(dummy.startY, 6500);
    EXPECT_EQ(dummy.endZ, 6500);
}

// The name is chosen by languageCode alone, with no table filled in.
TEST(DefaultGroupName, JapaneseOrDefaultGroup) {
    LanguageTable japanese;
    selectJapanese(japanese);
    EXPECT_EQ(defaultGroupNameFor(japanese), "未定義");
    LanguageTable english;
    english.languageCode = "EN";
    EXPECT_EQ(defaultGroupNameFor(english), "Default Group");
}

// The whole header is replaced. Only the title, copied from workTitle, the created date passed in,
// and a zoom of 50 are set; author, notes, scroll and the updated date are cleared.
TEST(ResetWorkHeader, SetsTheDefaultsAndTheWorkTitle) {
    auto work = std::make_unique<WorkTables>();
    work->workTitle = "本棚.dtz";
    work->header.author = "someone";
    work->header.notes[15] = "note";
    work->header.scrollSideH = 300;
    work->header.zoom = 80;
    work->header.updatedDate = DateTime{2020, 1, 1};
    resetWorkHeader(*work, DateTime{2026, 12, 13});

    WorkHeader expected;
    expected.title = "本棚.dtz";
    expected.createdDate = DateTime{2026, 12, 13};
    expected.zoom = 50;
    EXPECT_EQ(work->header, expected);
    EXPECT_TRUE(work->header.updatedDate.isZero());
}

class ClassifyParts : public ::testing::Test {
protected:
    // Appends at partCount + 1 and gives the part that slot's number. The base copy is 1000
    // longer, so the base table can be checked to follow its part through sorting.
    void addPart(PartRecord part) {
        const int32_t index = ++work->partCount;
        part.number = static_cast<int16_t>(index);
        work->parts[static_cast<std::size_t>(index)] = part;
        // The opened sizes differ from the current ones, so a base part that
        // does not travel with its part shows.
        part.length += 1000;
        work->baseParts[static_cast<std::size_t>(index)] = part;
    }

    std::unique_ptr<WorkTables> work = std::make_unique<WorkTables>();
    LanguageTable japanese{.languageTable = {}, .languageCode = "JP", .languageColumn = 0};
    ScriptedDialogs dialogs;
};

// Type numbers run by material, then length, then width, each descending after snapping. Material
// 2 is type 1. Length 900 is type 2. The three 600 by 90 parts, including 600.01, are type 3, and
// 600 by 45 is type 4.
TEST_F(ClassifyParts, NumbersTypesByMaterialLengthAndWidthDescending) {
    // Keys interleave the types: sorting by key first would separate B and A.
    addPart(makePart("k3", 1, 600, 90));     // 1: A
    addPart(makePart("k1", 1, 600, 90));     // 2: B, differs from A only in its key
    addPart(makePart("k2", 2, 300, 40));     // 3: the highest material
    addPart(makePart("k5", 1, 600.01f, 90)); // 4: equal to A once snapped
    addPart(makePart("k4", 1, 900, 90));     // 5
    addPart(makePart("k0", 1, 600, 45));     // 6
    work->currentPart = 5;
    int recoloured = 0;

    ASSERT_TRUE(classifyParts(*work, japanese, dialogs, [&] { ++recoloured; }));

    const int16_t expectedTypes[] = {3, 3, 1, 3, 2, 4};
    for (int i = 1; i <= 6; ++i) {
        const PartRecord& part = work->parts[static_cast<std::size_t>(i)];
        EXPECT_EQ(part.typeNumber, expectedTypes[i - 1]) << "part " << i;
        EXPECT_EQ(part.number, i) << "back in number order";
        EXPECT_EQ(work->baseParts[static_cast<std::size_t>(i)].key, part.key);
        EXPECT_EQ(work->baseParts[static_cast<std::size_t>(i)].length, part.length + 1000);
    }
    EXPECT_EQ(work->partTypeCounts[1], 1);
    EXPECT_EQ(work->partTypeCounts[2], 1);
    EXPECT_EQ(work->partTypeCounts[3], 3);
    EXPECT_EQ(work->partTypeCounts[4], 1);
    // Of k3, k1 and k5, the smallest key represents type 3.
    EXPECT_EQ(work->partTypes[3].key, "k1") << "the type's first part in key order";
    EXPECT_EQ(work->partTypes[4].width, 45);
    EXPECT_EQ(work->currentPart, 5) << "the selection stays on the same part";
    // The current part is marked -1 and the others 0.
    EXPECT_EQ(work->parts[5].currentMark, -1);
    EXPECT_EQ(work->parts[1].currentMark, 0);
    EXPECT_FLOAT_EQ(work->partAlpha, 0.99f);
    // The recolour callback runs once per successful classification.
    EXPECT_EQ(recoloured, 1);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Slot 1 holds a part but partCount is 0, so nothing is classified. Classifying gives the message,
// returns false, leaves every table unchanged and skips the callback.
TEST_F(ClassifyParts, NoPartsShowsTheMessageAndChangesNothing) {
    work->parts[1] = makePart("k1", 1, 600, 90);
    work->currentPart = 1;
    const auto before = std::make_unique<WorkTables>(*work);
    int recoloured = 0;

    EXPECT_FALSE(classifyParts(*work, japanese, dialogs, [&] { ++recoloured; }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "表示するものがありません。");
    EXPECT_EQ(work->parts, before->parts);
    EXPECT_EQ(work->baseParts, before->baseParts);
    EXPECT_EQ(work->currentPart, before->currentPart);
    EXPECT_EQ(work->partAlpha, before->partAlpha);
    EXPECT_EQ(recoloured, 0);

    LanguageTable english{.languageTable = {}, .languageCode = "EN", .languageColumn = 1};
    english.languageTable[1].resize(200);
    english.languageTable[1][157] = "Nothing to display.";
    // Without a callback the call works the same; the English text comes from index 157 of column
    // 1.
    EXPECT_FALSE(classifyParts(*work, english, dialogs));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, "Nothing to display.");
}

// Lengths cycle 0, 1, 2. Only the table's own slots are classified despite the larger count, so
// length 2 is type 1 and length 0, in slot 1, is type 3.
TEST_F(ClassifyParts, APartCountBeyondTheTableStopsAtItsEnd) {
    for (int i = 0; i < WorkTables::capacity; ++i)
        addPart(makePart(fmt::format("k{:04}", i), 1, static_cast<float>(i % 3), 90));
    work->partCount = WorkTables::capacity + 50;
    ASSERT_TRUE(classifyParts(*work, japanese, dialogs));
    EXPECT_EQ(work->parts[1].typeNumber, 3);
    EXPECT_EQ(work->parts[WorkTables::capacity].typeNumber, 1);
}

} // namespace
} // namespace hozokko
