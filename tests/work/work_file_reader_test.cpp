// Tests of the work file reader: one small fixture per version tag, read into
// the values its layout implies, and damaged, truncated and oversized input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "application/application_state.h"
#include "platform/scripted_dialogs.h"
#include "shell/language_table.h"
#include "shell/temp_folder.h"
#include "work/work_file_reader.h"
#include "work/work_tables.h"

namespace hozokko {
namespace {

using testing::TempFolder;

// π/2 as a float. The legacy placement cases compare rotations against it exactly, so it must
// equal the reader's stored value to the bit.
constexpr float halfPi = 1.5707964f;
// The fixture works live in the work subfolder of the test data folder that the build passes in as
// HOZOKKO_TEST_DATA_DIR.
const std::string fixtureFolder = std::string(HOZOKKO_TEST_DATA_DIR) + "/work";

// The tables as the open-a-work step leaves them, then read.
struct Reading {
    // Declared before state because state is built with a reference to it. Members are constructed
    // in declaration order, so moving this below state would hand state an unconstructed object.
    ScriptedDialogs dialogs;
    ApplicationState state{dialogs};
    WorkReadResult result;

    // Tests read parts from index 1 upward. Index 0 and indices up to WorkTables::capacity can
    // still be looked at, as the tree-key test does.
    const PartRecord& part(int index) const {
        return state.work.parts[static_cast<std::size_t>(index)];
    }
};

enum class Language { japanese, english };

// Sets up the state as it stands before a read, without reading: the language, the folder, the
// file name, and the title set to the file name, followed by a header reset. Tests that change
// state or pass hooks before reading call this and then readWorkFile themselves.
std::unique_ptr<Reading> prepare(const std::string& folder, const std::string& fileName,
                                 Language language) {
    auto reading = std::make_unique<Reading>();
    ApplicationState& state = reading->state;
    if (language == Language::japanese) {
        selectJapanese(state.shell.language);
    } else {
        // English gets its code and default group name set by hand. The tests then expect
        // "_Default Group" where Japanese gives "_未定義".
        state.shell.language.languageCode = "EN";
        state.work.defaultGroupName = "Default Group";
    }
    state.shell.settings.currentWorkFolder = folder;
    state.work.workFileName = fileName;
    state.work.workTitle = fileName;
    // The reset runs after the title is set, because files without a header line are expected to
    // keep the file name as their header title.
    resetWorkHeader(state.work);
    return reading;
}

std::unique_ptr<Reading> readWork(const std::string& folder, const std::string& fileName,
                                  Language language = Language::japanese) {
    auto reading = prepare(folder, fileName, language);
    reading->result = readWorkFile(reading->state.document(), reading->state.shell);
    return reading;
}

std::unique_ptr<Reading> readFixture(const std::string& fileName,
                                     Language language = Language::japanese) {
    return readWork(fixtureFolder, fileName, language);
}

// Opened in binary so that the CRLF line ends stay in the text that the damage and truncation
// tests search and cut.
std::string fixtureText(const std::string& fileName) {
    std::ifstream stream(fixtureFolder + "/" + fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

Point3 startOf(const PartRecord& part) {
    return {part.startX, part.startY, part.startZ};
}
Point3 endOf(const PartRecord& part) {
    return {part.endX, part.endY, part.endZ};
}

void expectNear(const Point3& actual, const Point3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.002) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.002) << what;
    EXPECT_NEAR(actual.z, expected.z, 0.002) << what;
}

struct CentreLine {
    Point3 start;
    Point3 end;
};

// Midpoint of the bounding box of the start and end points.
Point3 boxMiddle(const std::vector<CentreLine>& lines) {
    // lines.front() needs at least one line, and every caller passes a non-empty list. low and
    // high start at the first start point and widen over every start and end point.
    Point3 low = lines.front().start, high = low;
    for (const CentreLine& line : lines)
        for (const Point3& p : {line.start, line.end}) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    return {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
}

std::vector<CentreLine> centreLinesOf(const Reading& reading) {
    std::vector<CentreLine> lines;
    for (int i = 1; i <= reading.state.work.partCount; ++i)
        lines.push_back({startOf(reading.part(i)), endOf(reading.part(i))});
    return lines;
}

// A fresh key is sixteen digits ending in the part's index padded to four digits; part 7, for
// example, ends in 0007. The first twelve digits are not checked.
bool isFreshKey(const std::string& key, int index) {
    return key.size() == 16 &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           key.ends_with(fmt::format("{:04}", index));
}

// --- legacy layouts ---------------------------------------------------------

TEST(WorkFileReader, LegacyCornersBecomeCentreLinesAndTheWorkIsCentredInTheSpace) {
    // The expected centre lines are given before centring. The reader moves the whole work so that
    // the middle of their bounding box lands on (7500, 7500, 7500).
    struct Case {
        const char* file;
        // Start and end points of the centre lines before the centring.
        std::vector<CentreLine> lines;
    };
    const Case cases[] = {
        // No material list: width 100, thickness 0.
        {"v105.dtf", {{{0, 0, 50}, {500, 0, 50}}, {{0, 0, 50}, {0, 300, 50}}}},
        {"v108.dtf", {{{0, 44.5f, 19}, {900, 44.5f, 19}}, {{106, 655, 300}, {106, 655, 900}}}},
        {"v10g.dtf",
         {
             {{45, 9, 0}, {45, 9, 600}},                  // 2: W 90, T 18, L 600 at (0, 0, 0)
             {{10, 29.5f, 74.5f}, {410, 29.5f, 74.5f}},   // 1
             {{109.5f, 0, 94.5f}, {109.5f, 300, 94.5f}},  // 3
             {{-20, 49.5f, 9.5f}, {230.5f, 49.5f, 9.5f}}, // 4
             {{9, 145, 200}, {9, 145, 700}},              // 5
             {{345, 0, 21.35f}, {345, 450, 21.35f}},      // 6, corner Z 12.34 snapped first
             {{1, 2, 3}, {1, 2, 3}},                      // unknown code: the corner itself
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto reading = readFixture(c.file);
        ASSERT_TRUE(reading->result.opened) << reading->result.error;
        ASSERT_EQ(reading->state.work.partCount, static_cast<int>(c.lines.size()));
        const Point3 middle = boxMiddle(c.lines);
        // For v105.dtf the box spans x 0 to 500, y 0 to 300 and z 50. Its middle is therefore
        // (250, 150, 50), and every point moves by (7250, 7350, 7450).
        const Point3 shift{7500 - middle.x, 7500 - middle.y, 7500 - middle.z};
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            const PartRecord& part = reading->part(static_cast<int>(k + 1));
            const auto moved = [&](const Point3& p) {
                return Point3{p.x + shift.x, p.y + shift.y, p.z + shift.z};
            };
            expectNear(startOf(part), moved(c.lines[k].start), fmt::format("start {}", k + 1));
            expectNear(endOf(part), moved(c.lines[k].end), fmt::format("end {}", k + 1));
        }
        // Recomputed from the parts as read, this checks the reader's centring directly,
        // separately from the per-point expectations.
        expectNear(boxMiddle(centreLinesOf(*reading)), {7500, 7500, 7500}, "centred");
    }
}

// Each record of v10g.dtf carries a different placement code, so a single read covers codes 1 to 6
// and an unknown 0.
TEST(WorkFileReader, LegacyPlacementCodesGiveRotationsKindAndEndCuts) {
    struct Case {
        int16_t placement;
        float rotX, rotY, rotZ, rotExtra;
        double kind;
    };
    // In the order of the fixture's records.
    const Case cases[] = {
        {2, halfPi, 0, 0, halfPi, 3},   {1, 0, 0, halfPi, 0, 2}, {3, 0, 0, 0, 0, 2},
        {4, 0, 0, halfPi, halfPi, 2},   {5, halfPi, 0, 0, 0, 3}, {6, 0, 0, 0, halfPi, 2},
        {0, 1e-6f, 1e-6f, 1e-6f, 0, 0}, // unknown code: rotations "none", kind unchanged
    };
    const auto reading = readFixture("v10g.dtf");
    ASSERT_EQ(reading->state.work.partCount, 7);
    for (int i = 1; i <= 7; ++i) {
        const Case& c = cases[i - 1];
        const PartRecord& part = reading->part(i);
        SCOPED_TRACE(fmt::format("part {} placement {}", i, c.placement));
        EXPECT_EQ(part.legacyPlacement, c.placement);
        // The rotations are compared exactly, so each must equal halfPi, 0 or 1e-6 to the bit.
        EXPECT_EQ(part.rotX, c.rotX);
        EXPECT_EQ(part.rotY, c.rotY);
        EXPECT_EQ(part.rotZ, c.rotZ);
        EXPECT_EQ(part.rotExtra, c.rotExtra);
        EXPECT_EQ(part.kind, c.kind);
        // Whatever the code, each legacy part gets these end angles, the wood colour, its record
        // number as its number, no deletion and no current mark.
        EXPECT_EQ(part.endAngles, (std::array<float, 5>{90, 90, 1, 1, 0}));
        EXPECT_EQ(part.colour, woodColour);
        EXPECT_EQ(part.number, i);
        EXPECT_EQ(part.deleted, 0);
        EXPECT_EQ(part.currentMark, -1);
    }
    // Part 2, with code 1, has end offsets of 5 at positions 1 and 4; its textured flag also
    // differs from part 3's.
    EXPECT_EQ(reading->part(2).endOffsets, (std::array<float, 9>{0, 5, 0, 0, 5, 0, 0, 0, 0}));
    EXPECT_FALSE(reading->part(3).textured);
    EXPECT_TRUE(reading->part(2).textured);
    EXPECT_EQ(reading->part(1).width, 90) << "width 0 takes the material's standard width";
    EXPECT_EQ(reading->part(2).width, 89);
}

TEST(WorkFileReader, TheSceneIsRestartedOnceAndOldWorksGetCornersAfterTheCentring) {
    struct Case {
        const char* file;
        int cornerUpdates;
    };
    for (const Case& c : {Case{"v10g.dtf", 1}, Case{"v201s0.dtz", 0}}) {
        SCOPED_TRACE(c.file);
        auto reading = prepare(fixtureFolder, c.file, Language::japanese);
        int restarts = 0, cornerUpdates = 0;
        Point3 seen;
        WorkReadHooks hooks;
        // The restart hook counts calls. The corner hook also records part 1's start point at the
        // moment it runs.
        hooks.restartEngine = [&] { ++restarts; };
        hooks.recomputeCorners = [&] {
            ++cornerUpdates;
            seen = startOf(reading->part(1));
        };
        reading->result = readWorkFile(reading->state.document(), reading->state.shell, hooks);
        EXPECT_EQ(restarts, 1);
        EXPECT_EQ(cornerUpdates, c.cornerUpdates);
        if (c.cornerUpdates > 0) {
            // The recorded start equals the final start, so the corner update ran after the
            // centring; a run before it would have seen the uncentred point.
            EXPECT_EQ(seen, startOf(reading->part(1))) << "the corners follow the centred parts";
        }
    }
}

TEST(WorkFileReader, UntaggedRecordsHaveSevenFieldsAndKeepTheirCorners) {
    const auto reading = readFixture("untagged.dtf");
    ASSERT_TRUE(reading->result.opened);
    // The untagged file has no version line, so the reported tag is empty.
    EXPECT_EQ(reading->result.tag, "");
    ASSERT_EQ(reading->state.work.partCount, 2);
    const PartRecord& first = reading->part(1);
    EXPECT_EQ(first.material, 1);
    EXPECT_EQ(first.length, 600);
    EXPECT_EQ(first.legacyPlacement, 2);
    EXPECT_TRUE(first.textured);
    EXPECT_EQ(first.colour, woodColour);
    const PartRecord& second = reading->part(2);
    EXPECT_EQ(second.length, 450.5f);
    EXPECT_EQ(second.legacyPlacement, 1);
    EXPECT_FALSE(second.textured);
    // The old position keeps 30.02 exactly as stored, with no snapping to a grid.
    EXPECT_EQ((Point3{second.oldX, second.oldY, second.oldZ}), (Point3{10, 20, 30.02f}));
    // Corners of the oldest layout are not converted, so nothing is centred.
    EXPECT_EQ(startOf(second), (Point3{}));
    EXPECT_EQ(endOf(second), (Point3{}));
}

// --- sections -----------------------------------------------------------------

TEST(WorkFileReader, ShortMaterialLinesTakeTheDefaultsOfTheMissingFields) {
    // Short material lines from four versions: each field those lines do not store must take the
    // reader's defaults.
    for (const char* file : {"v108.dtf", "v10g.dtf", "v200-upper-s1.dtz", "v200b1.dtz"}) {
        SCOPED_TRACE(file);
        const auto reading = readFixture(file);
        const auto& materials = reading->state.materials.workMaterials;
        ASSERT_FALSE(materials.empty());
        for (std::size_t i = 0; i < materials.size(); ++i) {
            EXPECT_EQ(materials[i].number, static_cast<int16_t>(i))
                << "the position, not the stored number";
            EXPECT_EQ(materials[i].colour, woodColour);
            // freePlacement and groupType are strings, with defaults "0" and "5".
            EXPECT_EQ(materials[i].freePlacement, "0");
            EXPECT_EQ(materials[i].groupType, "5");
        }
    }
    const auto reading = readFixture("v108.dtf");
    const MaterialRecord& plywood = reading->state.materials.workMaterials.at(1);
    EXPECT_EQ(plywood.name, "ラワン合板12mm");
    EXPECT_EQ(plywood.thickness, 12);
    EXPECT_EQ(plywood.width, 910);
    EXPECT_EQ(plywood.length, 1820);
    EXPECT_EQ(plywood.unitPrice, 1280);
}

TEST(WorkFileReader, LongMaterialLinesKeepTheirFieldsAndAnUnsetColourBecomesWood) {
    const auto reading = readFixture("v200s1.dtz");
    const auto& materials = reading->state.materials.workMaterials;
    ASSERT_EQ(materials.size(), 3u);
    // Material 0 has an unset colour and becomes wood. Materials 1 and 2 keep their own colours,
    // 16711680 and 255, along with their own placement and group fields.
    EXPECT_EQ(materials[0].colour, woodColour);
    EXPECT_EQ(materials[0].number, 0);
    EXPECT_EQ(materials[1].name, "シナ合板12mm");
    EXPECT_EQ(materials[1].number, 1);
    EXPECT_EQ(materials[1].colour, 16711680);
    EXPECT_EQ(materials[1].freePlacement, "1");
    EXPECT_EQ(materials[1].groupType, "3");
    EXPECT_EQ(materials[2].colour, 255);
    EXPECT_EQ(materials[2].groupType, "4");
}

TEST(WorkFileReader, OldDimensionLinesAreSkippedAndTheRecordsAfterThemReadInStep) {
    // V10G: the parts follow the skipped lines; V200s1: the node list follows.
    for (const char* file : {"v10g.dtf", "v200s1.dtz"}) {
        SCOPED_TRACE(file);
        auto reading = prepare(fixtureFolder, file, Language::japanese);
        // Preset to 5, so the check below shows that the reader clears the count rather than
        // leaving it as it was.
        reading->state.dimensions.dimensionCount = 5;
        reading->result = readWorkFile(reading->state.document(), reading->state.shell);
        EXPECT_EQ(reading->state.dimensions.dimensionCount, 0);
        EXPECT_EQ(reading->result.badItems, 0);
        // No bad items and no warnings show that skipping the dimension lines left the following
        // records aligned. The streamed front() is evaluated only when the expectation fails,
        // which is when a warning exists to show.
        EXPECT_TRUE(reading->result.warnings.empty()) << reading->result.warnings.front();
    }
    const auto reading = readFixture("v200s1.dtz");
    ASSERT_EQ(reading->state.work.partCount, 2);
    EXPECT_EQ(reading->part(1).group, "_未定義") << "node records read after the skipped lines";
    EXPECT_EQ(reading->part(2).length, 400);
    EXPECT_EQ(reading->part(2).width, 15);
}

TEST(WorkFileReader, DimensionLinesAreReadInTheirFieldOrder) {
    for (const char* file : {"v200-upper-s1.dtz", "v201s0.dtz"}) {
        SCOPED_TRACE(file);
        const auto reading = readFixture(file);
        const DimensionTables& dimensions = reading->state.dimensions;
        ASSERT_EQ(dimensions.dimensionCount, 2);
        DimensionLine expected;
        expected.view = 2;
        expected.fontSize = 10;
        expected.labelX = 100.5f;
        expected.labelY = 200;
        expected.pointX1 = 7001;
        expected.pointX2 = 7602;
        expected.pointY1 = 7453;
        expected.pointY2 = 7454;
        expected.kind = "R";
        expected.value = 600;
        expected.lineX1 = 7005;
        expected.lineX2 = 7606;
        expected.lineY1 = 7407;
        expected.lineY2 = 7408;
        EXPECT_EQ(dimensions.dimensionLines[1], expected);
        EXPECT_EQ(dimensions.dimensionLines[2].value, 500);
        EXPECT_EQ(dimensions.dimensionLines[2].view, 1);
    }
}

TEST(WorkFileReader, TheHeaderLineIsReadWhereTheVersionHasOne) {
    WorkHeader stored;
    stored.title = "小物入れ";
    stored.createdDate = {2023, 4, 5, 13, 45, 10};
    stored.updatedDate = {2023, 5, 6};
    stored.author = "山田太郎";
    stored.scrollTopH = 11;
    stored.scrollSideH = 22;
    stored.scrollTopV = 33;
    stored.scrollFrontV = 44;
    stored.zoom = 75;
    // Notes 0, 1 and 15 are set, the second one with a comma, so both quoting and a note far down
    // the list are exercised; all other notes stay empty.
    stored.notes[0] = "メモ1: 棚板は面取り";
    stored.notes[1] = "メモ2, カンマ入り";
    stored.notes[15] = "最後のメモ";

    const auto upper = readFixture("v200-upper-s1.dtz");
    EXPECT_EQ(upper->state.work.header, stored);

    // v201s0.dtz stores the same header as the other fixture, but under a different title.
    WorkHeader current = stored;
    current.title = "本棚";
    EXPECT_EQ(readFixture("v201s0.dtz")->state.work.header, current);

    const auto b3 = readFixture("v200b3.dtz");
    const WorkHeader& header = b3->state.work.header;
    EXPECT_EQ(header.title, "脚付き台");
    // This fixture's creation date is given without a time, while its update date carries one.
    EXPECT_EQ(header.createdDate, (DateTime{2022, 11, 30}));
    EXPECT_EQ(header.updatedDate, (DateTime{2023, 1, 15, 8, 0, 0}));
    EXPECT_EQ(header.author, "佐藤");
    EXPECT_EQ(header.zoom, 100);
    EXPECT_EQ(b3->state.work.partCount, 1);

    // No header line: the defaults of the reset before the dimension lines.
    for (const char* file : {"v200b1.dtz", "v200b2.dtz", "v200s1.dtz", "v10g.dtf"}) {
        SCOPED_TRACE(file);
        // With no header line, the header keeps what the reset in prepare set: the file name as
        // title, zoom 50, no author, a zero update date and a creation date that is not zero.
        const auto reading = readFixture(file);
        const WorkHeader& defaults = reading->state.work.header;
        EXPECT_EQ(defaults.title, file);
        EXPECT_EQ(defaults.zoom, 50);
        EXPECT_EQ(defaults.author, "");
        EXPECT_TRUE(defaults.updatedDate.isZero());
        EXPECT_FALSE(defaults.createdDate.isZero()) << "today";
        EXPECT_GE(reading->state.work.partCount, 1);
    }
}

TEST(WorkFileReader, ScaleValuesAndTheCutLayoutOfTheCurrentLayoutAreKept) {
    const auto upper = readFixture("v200-upper-s1.dtz");
    // Scale values come from the scale section. This version has no cut layout, so layoutPresent
    // stays false.
    EXPECT_EQ(upper->state.work.scaleValues, (std::array<float, 3>{1, 1.5f, 2}));
    EXPECT_FALSE(upper->state.layout.layoutPresent);

    const auto reading = readFixture("v201s0.dtz");
    const ApplicationState& state = reading->state;
    EXPECT_EQ(state.work.storedTitle, "本棚");
    const LayoutTables& layout = state.layout;
    // Stocks are indexed from 0 and laid parts from 1, as in the layout tables.
    ASSERT_EQ(layout.stockCount, 2);
    EXPECT_EQ(layout.stocks[0].materialName, "シナ合板12mm");
    EXPECT_EQ(layout.stocks[0].width, 910);
    EXPECT_EQ(layout.stocks[1].materialName, "SPF1x4, 端材");
    EXPECT_EQ(layout.stocks[1].rowTop, 120);
    ASSERT_EQ(layout.layoutCount, 1);
    EXPECT_TRUE(layout.layoutPresent);
    const LayoutPart& laid = layout.layoutParts[1];
    EXPECT_EQ(laid.key, "2301020304050001");
    EXPECT_EQ(laid.endAngles[1], 45) << "end-cut angles read as whole degrees";
    EXPECT_EQ(laid.x, 10);
    EXPECT_EQ(laid.y, 120);
    EXPECT_TRUE(laid.turnedOver);
    EXPECT_EQ(laid.length, 600);
    EXPECT_EQ(state.materials.workMaterials.size(), 3u) << "the material list follows the layout";
}

// --- parts tree ---------------------------------------------------------------

TEST(WorkFileReader, NodeRecordsGiveEachNamedPartItsGroup) {
    // A part's group is the name from its node record with a leading underscore.
    const auto upper = readFixture("v200-upper-s1.dtz");
    EXPECT_EQ(upper->part(1).group, "_側板");
    EXPECT_EQ(upper->part(2).group, "_底板");

    const auto japanese = readFixture("v200s1.dtz");
    EXPECT_EQ(japanese->part(1).group, "_未定義");
    EXPECT_EQ(japanese->part(12).group, "_脚") << "n1_12 names part 12";

    const auto english = readFixture("v200s1.dtz", Language::english);
    // Only the default group follows the language; a group named in the file keeps its own name.
    EXPECT_EQ(english->part(1).group, "_Default Group");
    EXPECT_EQ(english->part(12).group, "_脚");
}

// Keys whose number is no part ("n1_1e300" once converted an out-of-range
// number to an index) give no group; the key naming a real part still does.
TEST(WorkFileReader, TreeKeysNamingNoPartAreSkipped) {
    // The fixture's tree keys include numbers that name no part. None of them may stop the read or
    // count as a bad item.
    const auto reading = readFixture("tree-keys-out-of-range.dtz");
    EXPECT_TRUE(reading->result.opened);
    EXPECT_EQ(reading->result.badItems, 0);
    ASSERT_EQ(reading->state.work.partCount, 1);
    EXPECT_EQ(reading->part(1).group, "_legs");
    // Index 0, index 2 past the single part, and the capacity itself each lie outside part 1, so
    // each keeps an empty group.
    for (int index : {0, 2, WorkTables::capacity})
        EXPECT_EQ(reading->part(index).group, "") << index;
}

TEST(WorkFileReader, VersionsWithoutTheirOwnNodesGetOneGroupNodeAndANodePerPart) {
    // The tree starts from its root; a V20x file's node section empties it
    // (its nodes only give parts their groups), and V200b1 generates its
    // nodes after that section.
    enum class Tree { rootGroupAndParts, groupAndParts, empty };
    struct Case {
        const char* file;
        Tree tree;
    };
    // Expected trees: root, default group and one node per part for the legacy and untagged files;
    // default group and parts for v200b1; and nothing for the other V20x files.
    const Case cases[] = {
        {"untagged.dtf", Tree::rootGroupAndParts},
        {"v105.dtf", Tree::rootGroupAndParts},
        {"v108.dtf", Tree::rootGroupAndParts},
        {"v10g.dtf", Tree::rootGroupAndParts},
        {"v200b1.dtz", Tree::groupAndParts},
        {"v200b2.dtz", Tree::empty},
        {"v200b3.dtz", Tree::empty},
        {"v200s1.dtz", Tree::empty},
        {"v201s0.dtz", Tree::empty},
        {"v200-upper-s1.dtz", Tree::empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto reading = readFixture(c.file);
        const auto& nodes = reading->state.partsTree.nodes;
        const auto parts = static_cast<std::size_t>(reading->state.work.partCount);
        ASSERT_GE(parts, 1u);
        switch (c.tree) {
        case Tree::rootGroupAndParts:
            // The root, the group and one node per part; for example, the 7 parts of v10g.dtf give
            // 9 nodes.
            ASSERT_EQ(nodes.size(), parts + 2);
            // The root node has key "r_", text made of the file name plus an underscore, and no
            // parent.
            EXPECT_EQ(nodes.front(),
                      (PartsTreeNode{"r_", std::string(c.file) + "_", "", false, 0}));
            break;
        case Tree::groupAndParts:
            ASSERT_EQ(nodes.size(), parts + 1);
            EXPECT_EQ(nodes.front().key, "g1_未定義");
            break;
        case Tree::empty:
            EXPECT_TRUE(nodes.empty());
            break;
        }
        if (c.tree != Tree::empty) {
            // Where nodes are generated, the parts go into the default group; this is checked on
            // the last part.
            EXPECT_EQ(reading->part(static_cast<int>(parts)).group, "_未定義");
        }
    }

    const auto reading = readFixture("v10g.dtf");
    const auto& nodes = reading->state.partsTree.nodes;
    ASSERT_EQ(nodes.size(), 9u);
    EXPECT_EQ(nodes[1], (PartsTreeNode{"g1_未定義", "_未定義", "r_", true, 0}));
    // A part node's text is its number, the material name in braces, and the length to one
    // decimal. Its parent is the group's key.
    EXPECT_EQ(nodes[2], (PartsTreeNode{"n1_1", "1{ 杉板90x18 } L= 600.0", "g1_未定義", true, 0}));
    EXPECT_EQ(nodes[5].text, "4{ SPF1x4 } L= 250.5");

    const auto english = readFixture("v10g.dtf", Language::english);
    // In English, both the group node's key and the part's group take the English name.
    EXPECT_EQ(english->state.partsTree.nodes[1].key, "g1_Default Group");
    EXPECT_EQ(english->part(1).group, "_Default Group");
}

// --- part records of the V200 and V201 layouts ----------------------------------

TEST(WorkFileReader, BVersionsTakeTheWoodColourAndOthersKeepTheirs) {
    // Each B fixture holds a single part 700 long and one dimension line, and its colour reads as
    // wood. The later versions in the next loop keep the 255 their files give.
    for (const char* file : {"v200b1.dtz", "v200b2.dtz", "v200b3.dtz"}) {
        SCOPED_TRACE(file);
        const auto reading = readFixture(file);
        ASSERT_EQ(reading->state.work.partCount, 1);
        EXPECT_EQ(reading->part(1).colour, woodColour);
        EXPECT_EQ(reading->part(1).length, 700);
        EXPECT_EQ(endOf(reading->part(1)), (Point3{7500, 7850, 7500}));
        EXPECT_EQ(reading->state.dimensions.dimensionCount, 1);
    }
    for (const char* file : {"v200-upper-s1.dtz", "v200s1.dtz", "v201s0.dtz"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(readFixture(file)->part(1).colour, 255);
    }
}

TEST(WorkFileReader, TheCurrentLayoutKeepsItsKeysAndEveryOtherLayoutGetsFreshOnes) {
    const auto current = readFixture("v201s0.dtz");
    // Only the current layout keeps its stored keys: here 230102030405 followed by the part number
    // in four digits.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(current->part(i).key, fmt::format("230102030405{:04}", i));

    for (const char* file :
         {"untagged.dtf", "v105.dtf", "v108.dtf", "v10g.dtf", "v200-upper-s1.dtz", "v200b1.dtz",
          "v200b2.dtz", "v200b3.dtz", "v200s1.dtz"}) {
        SCOPED_TRACE(file);
        // Every other version, legacy or V200, gets a fresh key for each of its parts.
        const auto reading = readFixture(file);
        ASSERT_GE(reading->state.work.partCount, 1);
        for (int i = 1; i <= reading->state.work.partCount; ++i)
            EXPECT_TRUE(isFreshKey(reading->part(i).key, i)) << reading->part(i).key;
    }
}

TEST(WorkFileReader, CurrentLayoutRecordsReadAllThirtyFields) {
    const auto reading = readFixture("v201s0.dtz");
    ASSERT_EQ(reading->result.tag, "V201s0");
    ASSERT_EQ(reading->state.work.partCount, 3);
    const PartRecord& second = reading->part(2);
    EXPECT_EQ(second.material, 1);
    EXPECT_EQ(second.length, 300);
    EXPECT_EQ(second.kind, 2);
    EXPECT_TRUE(second.textured);
    EXPECT_EQ(startOf(second), (Point3{7300, 7000, 7500}));
    EXPECT_EQ(endOf(second), (Point3{7600, 7000, 7500}));
    // Rotations are compared exactly against the values written in the fixture.
    EXPECT_EQ(second.rotX, 0.1f);
    EXPECT_EQ(second.rotZ, 0.2f);
    EXPECT_EQ(second.rotExtra, 1.570796f);
    EXPECT_EQ(second.colour, 16711680);
    EXPECT_EQ(second.endAngles, (std::array<float, 5>{90, 90, 1, 1, 0}));
    EXPECT_EQ(second.width, 250);
    EXPECT_EQ(second.legacyPlacement, 0);
    // Part 3's end offsets have 3 at positions 1 and 4, and its first end angle is 60 instead of
    // the 90 seen on part 2.
    EXPECT_EQ(reading->part(3).endOffsets, (std::array<float, 9>{0, 3, 0, 0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(reading->part(3).endAngles[0], 60);
    EXPECT_FALSE(reading->part(3).textured);
    EXPECT_EQ(reading->part(1).startY, 7200) << "7200.02 snapped to the grid";
    EXPECT_EQ(reading->state.work.currentPart, 1);
}

TEST(WorkFileReader, RotationsThatAKindDoesNotUseAreClearedInTheCurrentLayoutOnly) {
    const auto current = readFixture("v201s0.dtz");
    // Kind 1 clears rotZ but keeps rotY. Kinds 2 and 3 clear rotY, and kind 3 keeps rotX.
    EXPECT_EQ(current->part(1).rotZ, 0) << "kind 1";
    EXPECT_EQ(current->part(1).rotY, 0.5f);
    EXPECT_EQ(current->part(2).rotY, 0) << "kind 2";
    EXPECT_EQ(current->part(3).rotY, 0) << "kind 3";
    EXPECT_EQ(current->part(3).rotX, 1.570796f);

    const auto older = readFixture("v200-upper-s1.dtz");
    // The older layout does not have this clearing: its kind 3 part keeps a rotY of 0.5.
    EXPECT_EQ(older->part(2).kind, 3);
    EXPECT_EQ(older->part(2).rotY, 0.5f);
}

TEST(WorkFileReader, AZeroWidthTakesTheMaterialsStandardWidth) {
    const auto current = readFixture("v201s0.dtz");
    // Part 2 keeps its stored 250. The other widths are the standard widths of their materials,
    // which a stored 0 brings in.
    EXPECT_EQ(current->part(1).width, 89);
    EXPECT_EQ(current->part(2).width, 250);
    EXPECT_EQ(current->part(3).width, 15);
    EXPECT_EQ(readFixture("v200-upper-s1.dtz")->part(1).width, 89);
}

// --- file names and failures ------------------------------------------------------

TEST(WorkFileReader, ANameWithoutExtensionIsLookedForAsDtzAndDtfIsOpenedAsItIs) {
    const auto plain = readFixture("v201s0");
    EXPECT_TRUE(plain->result.opened);
    // The missing extension is filled in as .dtz, and the work file name records the name with it.
    EXPECT_EQ(plain->state.work.workFileName, "v201s0.dtz");
    EXPECT_EQ(plain->state.work.partCount, 3);

    const auto old = readFixture("v10g.dtf");
    EXPECT_TRUE(old->result.opened);
    EXPECT_EQ(old->state.work.workFileName, "v10g.dtf");
    EXPECT_EQ(old->state.work.partCount, 7);
}

TEST(WorkFileReader, AFileThatCannotBeReadGivesOneLineNamingIt) {
    TempFolder folder;
    // A directory named like a work is the second failure case, alongside a file that does not
    // exist.
    std::filesystem::create_directory(folder / "folder.dtz");
    for (const char* name : {"no-such-work.dtz", "folder.dtz"}) {
        SCOPED_TRACE(name);
        const auto reading = readWork(folder.path().string(), name);
        EXPECT_FALSE(reading->result.opened);
        EXPECT_NE(reading->result.error.find(name), std::string::npos);
        // The error names the file and holds no line break, so it fits on one line of a message.
        EXPECT_EQ(reading->result.error.find('\n'), std::string::npos);
        EXPECT_EQ(reading->state.work.partCount, 0);
    }
}

TEST(WorkFileReader, AnUnknownVersionReadsNoPartsAndSaysSo) {
    const auto fixture = readFixture("v9xx.dtz");
    EXPECT_TRUE(fixture->result.opened);
    // The tag is reported without its quotes.
    EXPECT_EQ(fixture->result.tag, "V9xx");
    EXPECT_EQ(fixture->state.work.partCount, 0);
    ASSERT_FALSE(fixture->result.warnings.empty());
    EXPECT_TRUE(
        std::any_of(fixture->result.warnings.begin(), fixture->result.warnings.end(),
                    [](const std::string& w) { return w.find("V9xx") != std::string::npos; }));

    // Huge counts in an unknown file end with the file, not with memory.
    TempFolder folder;
    // The counts of 30000 and 100000 are followed by at most one record each, so every section
    // runs out of lines long before its count is reached.
    folder.write("v999.dtz",
                 "\"V999\"\r\n\"[TitleName]\"\r\n\"x\"\r\n\"[ZairyoKosei]\"\r\n30000\r\n"
                 "[zairyo],100000\r\n[SunposenV2],100000\r\n\"[data]\"\r\n1,2,3\r\n");
    const auto huge = readWork(folder.path().string(), "v999.dtz");
    EXPECT_TRUE(huge->result.opened);
    EXPECT_EQ(huge->state.work.partCount, 0);
    EXPECT_FALSE(huge->result.warnings.empty());
}

TEST(WorkFileReader, DamagedItemsKeepTheirPreviousValuesAndTheRestIsRead) {
    TempFolder folder;
    std::string text = fixtureText("v201s0.dtz");
    // Part 2's length and colour, a material's thickness, a header scroll value.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\"2301020304050002\",1,300,", "\"2301020304050002\",1,3x0,"},
             {"1.570796,16711680,", "1.570796,red,"},
             {"\"SPF1x4\",0,19,", "\"SPF1x4\",0,#19,"},
             {"11,22,33,", "11,twenty-two,33,"},
         }) {
        // Each pattern must occur in the fixture; otherwise the test would pass without damaging
        // anything.
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    { std::ofstream(folder / "damaged.dtz", std::ios::binary) << text; }
    auto reading = prepare(folder.path().string(), "damaged.dtz", Language::japanese);
    // Part 2's length and colour are preset, so the test can tell whether a damaged item keeps its
    // earlier value.
    reading->state.work.parts[2].length = 123;
    reading->state.work.parts[2].colour = 77;
    reading->result = readWorkFile(reading->state.document(), reading->state.shell);

    EXPECT_TRUE(reading->result.opened);
    // One bad item per replacement, four in all.
    EXPECT_EQ(reading->result.badItems, 4);
    EXPECT_FALSE(reading->result.warnings.empty());
    ASSERT_EQ(reading->state.work.partCount, 3);
    const PartRecord& second = reading->part(2);
    EXPECT_EQ(second.length, 123);
    EXPECT_EQ(second.colour, 77);
    EXPECT_EQ(second.kind, 2) << "the items after a damaged one stay in step";
    EXPECT_EQ(second.width, 250);
    EXPECT_EQ(reading->part(3).key, "2301020304050003");
    // The material's damaged thickness keeps the fresh 0, while its width, which comes after it,
    // is still read.
    EXPECT_EQ(reading->state.materials.workMaterials.at(0).thickness, 0);
    EXPECT_EQ(reading->state.materials.workMaterials.at(0).width, 89);
    // scrollSideH keeps the reset value 0, while scrollTopV after it still reads 33.
    EXPECT_EQ(reading->state.work.header.scrollSideH, 0);
    EXPECT_EQ(reading->state.work.header.scrollTopV, 33);
}

TEST(WorkFileReader, ATruncatedFileIsReadAsFarAsItGoesAndWarns) {
    const std::string text = fixtureText("v201s0.dtz");
    // The quoted marker "[data]" with its CRLF is 10 bytes long, so dataEnd is the offset of the
    // first part record.
    const std::size_t dataEnd = text.find("\"[data]\"\r\n") + 10;
    TempFolder folder;
    // A cut in the middle of every line, and at every line end before the parts.
    std::vector<std::size_t> cuts;
    // Walks the text line by line. The fixture must end with CRLF, since otherwise find returns
    // npos for the last line.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        // Half of the "[data]" line reads as an unterminated marker, not as a cut record.
        if (end - start > 1 && end + 2 != dataEnd)
            cuts.push_back(start + (end - start) / 2);
        // Cuts at line ends stop before the part records, while the mid-line cuts above still
        // reach into every part line.
        if (end + 2 < dataEnd)
            cuts.push_back(end + 2);
        start = end + 2;
    }
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE(fmt::format("cut at byte {}", cut));
        { std::ofstream(folder / "cut.dtz", std::ios::binary) << text.substr(0, cut); }
        const auto reading = readWork(folder.path().string(), "cut.dtz");
        EXPECT_TRUE(reading->result.opened);
        // At most the fixture's 3 parts, wherever the cut falls.
        EXPECT_LE(reading->state.work.partCount, 3);
        EXPECT_FALSE(reading->result.warnings.empty());
    }
    const auto whole = readFixture("v201s0.dtz");
    // The uncut fixture reads without warnings, so the warnings seen above come from the cuts.
    EXPECT_TRUE(whole->result.warnings.empty());
}

TEST(WorkFileReader, RandomBytesNeitherCrashNorHang) {
    TempFolder folder;
    // A fixed seed keeps the bytes the same from run to run.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(2000, '\0');
        for (char& c : bytes)
            c = static_cast<char>(byte(random));
        // Even rounds replace the first 10 bytes with a valid 10-byte V201s0 line, so the noise
        // reaches the current-layout reader. Odd rounds put noise into the version line itself.
        if (round % 2 == 0)
            bytes.replace(0, 10, "\"V201s0\"\r\n");
        { std::ofstream(folder / "noise.dtz", std::ios::binary) << bytes; }
        const auto reading = readWork(folder.path().string(), "noise.dtz");
        EXPECT_TRUE(reading->result.opened);
        // Only the outcome's bounds are checked: the read must finish, report the file as opened
        // and stay within the part table.
        EXPECT_LE(reading->state.work.partCount, WorkTables::capacity);
    }
}

// --- capacities ------------------------------------------------------------------

// A current-layout file with the given numbers of records in each table.
std::string currentLayoutText(int stocks, int laid, int dimensions, int parts) {
    // Each record's varying value equals its index: stock row top i × 100, laid part x, dimension
    // value and part length. The last record kept therefore shows whether reading stayed in step.
    std::string text = "\"V201s0\"\r\n\"[TitleName]\"\r\n\"big\"\r\n\"[ZairyoKosei]\"\r\n";
    text += fmt::format("{}\r\n", stocks);
    for (int i = 0; i < stocks; ++i)
        text += fmt::format("19,1820,0,0,\"SPF1x4\",298,{},0,89\r\n", i * 100);
    text += fmt::format("\"[KidoriData]\"\r\n{}\r\n", laid);
    for (int i = 1; i <= laid; ++i)
        text += fmt::format("\"k{}\",19,90,90,0,0,0,0,0,0,0,0,0,0,0,0,#FALSE#,89,89,1,0,0,{},"
                            "#FALSE#,\"SPF1x4\",0,0,0,0,#FALSE#,600,#FALSE#\r\n",
                            i, i);
    text += "[zairyo],1\r\n\"SPF1x4\",0,19,89,1820,298,0,\"0\",\"1\"\r\n\"[scale]\"\r\n1,1,1\r\n";
    text += fmt::format("[SunposenV2],{}\r\n", dimensions);
    for (int i = 1; i <= dimensions; ++i)
        text += fmt::format("1,{},10,0,0,0,0,0,0,\"R\",{},0,0,0,0\r\n", i, i);
    // An empty node list, then the parts, each a current-layout record of thirty items.
    text += "[NodeList],0\r\n\"[data]\"\r\n";
    for (int i = 1; i <= parts; ++i)
        text += fmt::format("\"k{}\",0,{},2,#TRUE#,7000,7000,7000,7000,7000,7600,0,0,0,0,255,"
                            "0,0,0,0,0,0,0,0,0,90,90,0,0,0\r\n",
                            i, i);
    return text;
}

TEST(WorkFileReader, RecordsBeyondATablesCapacityAreDroppedWithAWarning) {
    struct Case {
        const char* what;
        int stocks, laid, dimensions, parts;
        int16_t keptStocks, keptLaid, keptDimensions;
        int keptParts;
    };
    // The capacities here are 901 stocks, 900 laid parts, 1000 dimension lines and 999 parts. The
    // first case fills every table exactly, and each of the others overflows one table.
    const Case cases[] = {
        {"within", 901, 900, 1000, 999, 901, 900, 1000, 999},
        {"parts", 1, 1, 1, 1005, 1, 1, 1, 999},
        {"dimension lines", 1, 1, 1003, 2, 1, 1, 1000, 2},
        {"laid parts", 1, 905, 1, 2, 1, 900, 1, 2},
        {"stocks", 904, 1, 1, 2, 901, 1, 1, 2},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::ofstream(folder / "big.dtz", std::ios::binary)
                << currentLayoutText(c.stocks, c.laid, c.dimensions, c.parts);
        }
        const auto reading = readWork(folder.path().string(), "big.dtz");
        const ApplicationState& state = reading->state;
        EXPECT_EQ(state.layout.stockCount, c.keptStocks);
        EXPECT_EQ(state.layout.layoutCount, c.keptLaid);
        EXPECT_EQ(state.dimensions.dimensionCount, c.keptDimensions);
        ASSERT_EQ(state.work.partCount, c.keptParts);
        // Warnings appear exactly when some record was dropped.
        EXPECT_EQ(reading->result.warnings.empty(), std::string(c.what) == "within")
            << (reading->result.warnings.empty() ? "" : reading->result.warnings.front());
        // The last part kept was read in step with the records before it.
        const PartRecord& last = reading->part(c.keptParts);
        EXPECT_EQ(last.key, fmt::format("k{}", c.keptParts));
        EXPECT_EQ(last.length, c.keptParts);
        // Dimension lines and laid parts are indexed from 1, so the last one kept sits at the kept
        // count.
        EXPECT_EQ(state.dimensions.dimensionLines[static_cast<std::size_t>(c.keptDimensions)].value,
                  c.keptDimensions);
        EXPECT_EQ(state.layout.layoutParts[static_cast<std::size_t>(c.keptLaid)].x, c.keptLaid);
    }
}

} // namespace
} // namespace hozokko
