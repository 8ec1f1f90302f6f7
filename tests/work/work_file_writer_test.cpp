// Tests of the work file writers: a current-layout save read back gives the
// same work, and the first edition's export converts materials and corners so
// that reading it back gives the same centre lines.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "application/application_state.h"
#include "base/item_writer.h"
#include "platform/scripted_dialogs.h"
#include "shell/language_table.h"
#include "shell/temp_folder.h"
#include "work/work_file_reader.h"
#include "work/work_file_writer.h"
#include "work/work_tables.h"

namespace hozokko {
namespace {

using testing::TempFolder;

// Used as rotExtra in the cases below to mark a part turned on edge, while zero marks it lying
// flat.
constexpr float halfPi = 1.5707964f;

// dialogs is declared before state because state is constructed from it, and members are
// initialised in declaration order.
struct Work {
    ScriptedDialogs dialogs;
    ApplicationState state{dialogs};

    // Every Work starts in Japanese with a work titled 本棚, which the current-layout save writes as
    // its title section.
    Work() {
        selectJapanese(state.shell.language);
        state.work.workFileName = "本棚.dtz";
        state.work.workTitle = "本棚";
    }

    // Parts are addressed by their 1-based number: addPart fills slot 1 first, and slot 0 is never
    // written here.
    PartRecord& part(int index) { return state.work.parts[static_cast<std::size_t>(index)]; }

    // Each call appends at the next number and overwrites the record's number with it. It copies
    // the result into baseParts at the same slot and raises openedPartCount, so every added part
    // counts as part of the opened work. Later edits through part() leave baseParts untouched.
    void addPart(const PartRecord& record) {
        const int index = ++state.work.partCount;
        part(index) = record;
        part(index).number = static_cast<int16_t>(index);
        state.work.baseParts[static_cast<std::size_t>(index)] = part(index);
        state.work.openedPartCount = index;
    }
};

// Writes the file and reads it back into a fresh work.
std::unique_ptr<Work> readBack(const TempFolder& folder, const std::string& fileName,
                               const ItemWriter& writer) {
    // Passes when saveTo returns false. The file is then read into a separate Work, so only the
    // file carries state across.
    EXPECT_FALSE(writer.saveTo(folder / fileName));
    auto work = std::make_unique<Work>();
    // The reader finds the file through the current work folder and workFileName, so both must be
    // set before readWorkFile.
    work->state.shell.settings.currentWorkFolder = folder.path().string();
    work->state.work.workFileName = fileName;
    work->state.work.workTitle = fileName;
    resetWorkHeader(work->state.work);
    const WorkReadResult result = readWorkFile(work->state.document(), work->state.shell);
    EXPECT_TRUE(result.opened) << result.error;
    // gtest evaluates the streamed message only when the expectation fails, so front() is only
    // called on a non-empty list.
    EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
    return work;
}

// The thirty values a current-layout part record stores.
auto storedFields(const PartRecord& p) {
    // Gathered into one tuple so a single EXPECT_EQ compares them all. number, deleted, group and
    // the fifth end angle are left out; number and group are checked on their own.
    return std::tuple(p.key, p.material, p.length, p.kind, p.textured, p.startX, p.startY, p.startZ,
                      p.endX, p.endY, p.endZ, p.rotX, p.rotY, p.rotZ, p.rotExtra, p.colour,
                      p.endOffsets, p.endAngles[0], p.endAngles[1], p.endAngles[2], p.endAngles[3],
                      p.width);
}

// number is not set here, so callers that compare whole records set it themselves.
MaterialRecord material(std::string name, float thickness, float width, float length, double price,
                        int32_t colour, std::string freePlacement, std::string group) {
    MaterialRecord record;
    record.name = std::move(name);
    record.thickness = thickness;
    record.width = width;
    record.length = length;
    record.unitPrice = price;
    record.colour = colour;
    record.freePlacement = std::move(freePlacement);
    record.groupType = std::move(group);
    return record;
}

// A part whose every stored field differs from the others' and from the
// defaults, within what the reader keeps: coordinates on the 0.05-mm grid,
// and no rotation that the part's kind does not use.
PartRecord distinctPart(int i) {
    PartRecord part;
    // The last four digits are 10 + i, zero-padded, so part 1's key ends in 0011 and no two keys
    // match.
    part.key = fmt::format("240102030405{:04}", 10 + i);
    part.material = static_cast<int16_t>(i % 3);
    part.length = 100 + 10.5f * i;
    // kind runs 2, 3, 1, 2 for i = 1 to 4, so all three kinds appear; material runs 1, 2, 0, 1 the
    // same way.
    part.kind = 1 + i % 3;
    part.textured = i % 2 == 0;
    // Fractions such as .05, .5, .25 and .95 lie on the 0.05-mm grid, so the reader should give
    // these values back unchanged.
    part.startX = 7000.05f + i;
    part.startY = 7100.5f + i;
    part.startZ = 7200.25f + i;
    part.endX = 7300.75f + i;
    part.endY = 7400.1f + i;
    part.endZ = 7500.95f + i;
    part.rotX = 0.125f * i;
    // Only kind 1 gets a Y rotation and only the other kinds a Z rotation, so no part carries a
    // rotation its kind does not use.
    part.rotY = part.kind == 1 ? 0.25f : 0;
    part.rotZ = part.kind == 1 ? 0 : 0.375f;
    part.rotExtra = 0.5f + i;
    part.colour = 0x102030 + i;
    for (std::size_t k = 0; k < part.endOffsets.size(); ++k)
        part.endOffsets[k] = 1.5f * static_cast<float>(k) + static_cast<float>(i);
    part.endAngles = {45.0f + i, 90.0f - i, 1, 0, 0};
    part.width = 50.5f + i;
    return part;
}

// Returns the comma-split fields of every line after the quoted [data] line, up to the end of the
// text, or nothing when that line is absent. Fields are split at every comma, quoted or not, which
// suits the numeric part lines checked here.
std::vector<std::vector<std::string>> dataLines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    const std::string marker = "\"[data]\"\r\n";
    std::size_t at = text.find(marker);
    if (at == std::string::npos)
        return lines;
    at += marker.size();
    // Each pass takes one CRLF-ended line and steps past its two-byte terminator.
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        std::vector<std::string> fields;
        std::stringstream line(text.substr(at, end - at));
        for (std::string field; std::getline(line, field, ',');)
            fields.push_back(field);
        lines.push_back(fields);
        at = end + 2;
    }
    return lines;
}

// --- current layout -----------------------------------------------------------

TEST(WorkFileWriter, ACurrentLayoutSaveReadsBackAsTheSameWork) {
    Work work;
    ApplicationState& state = work.state;
    // Commas inside the material name, author, notes and stock name check that text fields come
    // back whole rather than split on reading.
    state.materials.workMaterials = {
        material("SPF1x4", 19, 89, 1820, 298.5, 0x112233, "0", "1"),
        material("シナ合板12mm", 12, 910, 1820, 1980, 0xFF, "1", "3"),
        material("丸棒, 15mm", 15, 15, 910, 120, 0x00FF00, "0", "4"),
    };
    // Numbers are set to each material's index so the whole-record comparison with the read-back
    // list can match.
    for (int i = 0; i < 3; ++i)
        state.materials.workMaterials[static_cast<std::size_t>(i)].number = static_cast<int16_t>(i);
    for (int i = 1; i <= 4; ++i)
        work.addPart(distinctPart(i));
    // A deleted part in the middle: the reader should get parts 1, 2 and 4, renumbered 1 to 3.
    work.part(3).deleted = -1;

    state.work.scaleValues = {1, 1.25f, 0.5f};
    WorkHeader& header = state.work.header;
    // The created date carries a time of day and the updated date only a day, so both forms are
    // written and read back.
    header.createdDate = {2023, 4, 5, 13, 45, 10};
    header.updatedDate = {2024, 2, 29};
    header.author = "山田, 太郎";
    header.scrollTopH = 11;
    header.scrollSideH = -22;
    header.scrollTopV = 33;
    header.scrollFrontV = 44;
    header.zoom = 75;
    for (std::size_t n = 0; n < header.notes.size(); ++n)
        header.notes[n] = fmt::format("メモ{}, 続き", n);
    header.title = "本棚 A型";

    auto& lines = state.dimensions.dimensionLines;
    // Dimension lines are used from slot 1.
    for (int i = 1; i <= 3; ++i) {
        DimensionLine& line = lines[static_cast<std::size_t>(i)];
        line.view = static_cast<int16_t>(i);
        line.lineX1 = 7000.5f + i, line.lineY1 = 7001.5f + i;
        line.lineX2 = 7002.5f + i, line.lineY2 = 7003.5f + i;
        line.pointX1 = 7004 + i, line.pointY1 = 7005 + i;
        line.pointX2 = 7006 + i, line.pointY2 = 7007 + i;
        line.value = 100.5f * i;
        line.labelX = 10 + i, line.labelY = 20 + i;
        line.kind = i == 1 ? "R" : "T";
        line.fontSize = static_cast<int16_t>(8 + i);
    }
    lines[2].value = 0; // deleted: not written
    state.dimensions.dimensionCount = 3;

    LayoutTables& layout = state.layout;
    layout.stockCount = 2;
    layout.stocks[0] = {1820, 910, 1, 0, 0, 12, 0, "シナ合板12mm", 1, 0, 1980, 0, 0, 0};
    layout.stocks[1] = {1820, 89, 2, 120, 0, 19, 0, "SPF1x4, 端材", 0, 0, 298, 0, 0, 0};
    layout.layoutCount = 2;
    // Layout parts are numbered from 1, while their stock field indexes the 0-based stocks array,
    // so part i lies on stock i - 1.
    for (int i = 1; i <= 2; ++i) {
        LayoutPart& laid = layout.layoutParts[static_cast<std::size_t>(i)];
        laid.key = distinctPart(i).key;
        laid.spareValue = 3;
        laid.y = 120.5f * i;
        laid.x = 10.25f * i;
        laid.width = 89;
        laid.length = 600 + i;
        laid.thickness = 19;
        laid.stock = static_cast<int16_t>(i - 1);
        laid.warning = i == 2;
        laid.materialName = "SPF1x4";
        laid.typeNumber = static_cast<int16_t>(i);
        laid.endOffsets = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        laid.endAngles = {45, 90, 1, 0, 7};
        laid.initialWidth = 89;
        laid.spareFlag = 1;
        laid.rotated = static_cast<int16_t>(i - 1);
        laid.mirrored = i == 1;
        laid.turnedOver = i == 2;
        laid.sharedCut = i == 1;
    }
    layout.layoutPresent = true;

    // Under the group node, n1_1 and n1_2 give the first two parts the group _側板 on reading.
    state.partsTree.reset(state.work.workTitle);
    state.partsTree.add("r_", "g1_側板", "_側板", true);
    state.partsTree.add("g1_側板", "n1_1", "1{ SPF1x4 } L= 110.5", true);
    state.partsTree.add("g1_側板", "n1_2", "2{ シナ合板12mm } L= 121.0", false);

    ItemWriter writer;
    writeWorkV2(writer, state.document());
    // The text opens with the version tag V201s0, then the title section holding workTitle, not
    // header.title.
    EXPECT_TRUE(writer.text().starts_with("\"V201s0\"\r\n\"[TitleName]\"\r\n\"本棚\"\r\n"));
    // After a count of 2, the first dimension line is written as index 1, view 1, font size 9.
    EXPECT_NE(writer.text().find("[SunposenV2],2\r\n1,1,9,"), std::string::npos);
    // The third line keeps index 3 (view 3, font size 11) although the second is skipped, so
    // indices are not closed up in the file.
    EXPECT_NE(writer.text().find("\r\n3,3,11,"), std::string::npos)
        << "only lines with a value, each with its own index";
    // Four nodes: the root r_, whose text is the work title plus an underscore, then the three
    // nodes added above.
    EXPECT_NE(writer.text().find("[NodeList],4\r\n1,\"\",\"r_\",\"本棚_\""), std::string::npos);

    TempFolder folder;
    const auto back = readBack(folder, "roundtrip.dtz", writer);
    const ApplicationState& read = back->state;

    ASSERT_EQ(read.work.partCount, 3) << "the deleted part is left out";
    // Maps each read-back position to the part it came from once the deleted part 3 is dropped.
    const int written[] = {1, 2, 4};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(fmt::format("part {}", k));
        const PartRecord& part = back->part(k);
        EXPECT_EQ(storedFields(part), storedFields(work.part(written[k - 1])));
        // Read-back parts are numbered by position, not by their original number.
        EXPECT_EQ(part.number, k);
    }
    EXPECT_EQ(back->part(1).group, "_側板");
    EXPECT_EQ(back->part(2).group, "_側板");

    EXPECT_EQ(read.materials.workMaterials, state.materials.workMaterials);
    EXPECT_EQ(read.work.scaleValues, state.work.scaleValues);
    EXPECT_EQ(read.work.header, state.work.header);
    // storedTitle comes from the title section, which held 本棚.
    EXPECT_EQ(read.work.storedTitle, "本棚");

    ASSERT_EQ(read.dimensions.dimensionCount, 2);
    EXPECT_EQ(read.dimensions.dimensionLines[1], lines[1]);
    EXPECT_EQ(read.dimensions.dimensionLines[2], lines[3]);

    ASSERT_EQ(read.layout.stockCount, 2);
    EXPECT_EQ(read.layout.stocks[0], layout.stocks[0]);
    EXPECT_EQ(read.layout.stocks[1], layout.stocks[1]);
    ASSERT_EQ(read.layout.layoutCount, 2);
    EXPECT_TRUE(read.layout.layoutPresent);
    for (std::size_t i = 1; i <= 2; ++i)
        EXPECT_EQ(read.layout.layoutParts[i], layout.layoutParts[i]) << i;
}

// --- first edition's layout -----------------------------------------------------

TEST(WorkFileWriter, ACurrentLayoutWorkIsSavedWithAnEmptyPartsTree) {
    // Reading a V20x work empties the tree (its nodes only give parts their
    // groups), so saving it again writes no nodes, not a root node.
    TempFolder folder;
    std::filesystem::copy_file(std::filesystem::path(HOZOKKO_TEST_DATA_DIR) / "work/v201s0.dtz",
                               folder / "v201s0.dtz");
    Work work;
    work.state.shell.settings.currentWorkFolder = folder.path().string();
    work.state.work.workFileName = "v201s0.dtz";
    work.state.work.workTitle = "v201s0.dtz";
    ASSERT_TRUE(readWorkFile(work.state.document(), work.state.shell).opened);
    EXPECT_TRUE(work.state.partsTree.nodes.empty());

    ItemWriter writer;
    writeWorkV2(writer, work.state.document());
    EXPECT_NE(writer.text().find("[NodeList],0\r\n"), std::string::npos);
    EXPECT_EQ(writer.text().find("\"r_\""), std::string::npos);
}

TEST(WorkFileWriter, SheetPartsCutToAnotherWidthGetAMaterialOfThatWidth) {
    Work work;
    auto& materials = work.state.materials.workMaterials;
    materials = {
        material("SPF1x4", 19, 89, 1820, 298, 0, "0", "1"),
        material("合板18mm", 18, 910, 1820, 3980, 0, "1", "3"),
        material("合板12mm", 12, 910, 1820, 2980, 0, "1", "3"),
    };
    // exportedMaterial is the index each part's material should hold after the export.
    struct Case {
        int16_t material;
        float width;
        int16_t exportedMaterial;
    };
    // Only sheets cut away from 910 get new materials, appended after the three given. 250 of 18
    // mm becomes 3 and 300 becomes 4. 250 of 12 mm becomes 5, because thickness also keeps them
    // apart.
    const Case cases[] = {
        {1, 250, 3}, // shelf board of 18-mm plywood cut to 250: a new material
        {1, 250, 3}, // a second one of the same width shares it
        {1, 910, 1}, // the sheet's own width
        {0, 50, 0},  // lumber keeps its material whatever its width
        {1, 300, 4}, // another width, another material
        {2, 250, 5}, // the same width of another thickness
    };
    for (const Case& c : cases) {
        PartRecord part;
        part.material = c.material;
        part.width = c.width;
        part.length = 600;
        // Every part is a 600-mm run along X matching its length; only material and width vary
        // between cases.
        part.startX = 7000, part.endX = 7600;
        work.addPart(part);
    }

    ItemWriter writer;
    // The export changes the work itself: parts are repointed and new materials appended, which
    // the checks below read from the work rather than the text.
    writeWorkV1(writer, work.state.document());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(work.part(static_cast<int>(i + 1)).material, cases[i].exportedMaterial) << i;
    ASSERT_EQ(materials.size(), 6u);
    // The new name ends in the thickness with one decimal, and the material takes the source's
    // thickness and length with a unit price of 0.
    EXPECT_EQ(materials[3].name, "合板18.0mm");
    EXPECT_EQ(materials[3].width, 250);
    EXPECT_EQ(materials[3].thickness, 18);
    EXPECT_EQ(materials[3].length, 1820);
    EXPECT_EQ(materials[3].unitPrice, 0);
    EXPECT_EQ(materials[4].width, 300);
    EXPECT_EQ(materials[5].name, "合板12.0mm");
    EXPECT_EQ(materials[5].thickness, 12);
    // Version tag V10G, then [zairyo] with count 6 and one line per material: quoted name, number,
    // thickness, width, length and price.
    EXPECT_TRUE(
        writer.text().starts_with("\"V10G\"\r\n[zairyo],6\r\n\"SPF1x4\",0,19,89,1820,298\r\n"));
    EXPECT_NE(writer.text().find("\r\n\"合板18.0mm\",3,18,250,1820,0\r\n"), std::string::npos);
    // The last material line is followed directly by an empty [Sunposen] section, so dimension
    // lines are not exported in this layout.
    EXPECT_NE(writer.text().find("\r\n\"合板12.0mm\",5,12,250,1820,0\r\n[Sunposen],0\r\n"),
              std::string::npos)
        << "six values per material, then no old dimension lines";
    const auto lines = dataLines(writer.text());
    ASSERT_EQ(lines.size(), 6u);
    // Field 0 of a part line is its material, so the second part also writes material 3.
    EXPECT_EQ(lines[1][0], "3");

    ItemWriter again;
    // Run again on the already converted work.
    writeWorkV1(again, work.state.document());
    EXPECT_EQ(materials.size(), 6u) << "a second export adds nothing";
}

TEST(WorkFileWriter, AnExportReadsBackWithTheSameCentreLines) {
    Work work;
    work.state.materials.workMaterials = {
        material("SPF2x4", 38, 89, 1820, 498, 0, "0", "1"),
        material("合板18mm", 18, 910, 1820, 3980, 0, "1", "3"),
    };
    struct Case {
        Point3 start, end;
        float rotExtra;
        int16_t material;
        float width;
        double kind; // as the first edition's placement gives it back
    };
    // In these cases, kind comes back as 3 for the two parts running along Z and 2 for the rest,
    // whether flat or on edge.
    const Case cases[] = {
        {{7000, 7100, 7200}, {7600, 7100, 7200}, 0, 0, 89, 2},               // X, flat
        {{7300, 7150, 7000}, {7300, 7150, 7450.5f}, halfPi, 0, 89, 3},       // Z, on edge
        {{7250.5f, 7000, 7300}, {7250.5f, 7900, 7300}, 0, 0, 89, 2},         // Y, flat
        {{7100, 7400, 7350}, {7500, 7400, 7350}, halfPi, 0, 89, 2},          // X, on edge
        {{7450, 7250, 7100}, {7450, 7250, 7800}, 0, 1, 250, 3},              // Z, flat, cut sheet
        {{7700.25f, 7000, 7600}, {7700.25f, 7720, 7600}, halfPi, 1, 910, 2}, // Y, on edge
    };
    for (const Case& c : cases) {
        PartRecord part;
        part.material = c.material;
        part.width = c.width;
        part.startX = c.start.x, part.startY = c.start.y, part.startZ = c.start.z;
        part.endX = c.end.x, part.endY = c.end.y, part.endZ = c.end.z;
        // The sum of the axis extents equals the run along the one axis for these axis-parallel
        // parts, e.g. 450.5 for the second case.
        part.length = std::abs(c.end.x - c.start.x) + std::abs(c.end.y - c.start.y) +
                      std::abs(c.end.z - c.start.z);
        part.rotExtra = c.rotExtra;
        // textured and an end offset are set so the checks below see them survive the export.
        part.textured = c.material == 0;
        part.endOffsets[3] = 12.5f;
        work.addPart(part);
    }

    ItemWriter writer;
    // The export repoints the cut-sheet part to a new material, so original below is read after it
    // and holds the converted material.
    writeWorkV1(writer, work.state.document());
    TempFolder folder;
    // readBack also requires the exported file to open with no warnings.
    const auto back = readBack(folder, "export.dtf", writer);
    ASSERT_EQ(back->state.work.partCount, static_cast<int>(std::size(cases)));

    // Reading centres the work; the shift is the same for every point.
    const PartRecord& first = back->part(1);
    // The shift is taken from part 1's start; every point of every part must then move by that
    // same amount, within 0.002 mm.
    const Point3 shift{first.startX - cases[0].start.x, first.startY - cases[0].start.y,
                       first.startZ - cases[0].start.z};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const PartRecord& part = back->part(static_cast<int>(k + 1));
        const PartRecord& original = work.part(static_cast<int>(k + 1));
        SCOPED_TRACE(fmt::format("part {}", k + 1));
        EXPECT_NEAR(part.startX, c.start.x + shift.x, 0.002);
        EXPECT_NEAR(part.startY, c.start.y + shift.y, 0.002);
        EXPECT_NEAR(part.startZ, c.start.z + shift.z, 0.002);
        EXPECT_NEAR(part.endX, c.end.x + shift.x, 0.002);
        EXPECT_NEAR(part.endY, c.end.y + shift.y, 0.002);
        EXPECT_NEAR(part.endZ, c.end.z + shift.z, 0.002);
        EXPECT_EQ(part.rotExtra, c.rotExtra);
        EXPECT_EQ(part.kind, c.kind);
        // The fifth part comes back 250 wide because its new material is 250 wide.
        EXPECT_EQ(part.width, c.width) << "the material's width";
        EXPECT_EQ(part.material, original.material);
        EXPECT_EQ(part.length, original.length);
        EXPECT_EQ(part.textured, original.textured);
        EXPECT_EQ(part.endOffsets, original.endOffsets);
    }
}

TEST(WorkFileWriter, ExportedCornersAreShiftedByTheOpenedWorksLargestCoordinate) {
    Work work;
    // Thickness 38 and width 89 give the half sizes 19 and 44.5 used in the corners below.
    work.state.materials.workMaterials = {material("SPF2x4", 38, 89, 1820, 498, 0, "0", "1")};
    PartRecord along;
    along.width = 89;
    along.length = 400;
    // The opened work reaches 7700, 7650 and 7800; the resized work is elsewhere.
    along.startX = 7300, along.startY = 7650, along.startZ = 7800;
    along.endX = 7700, along.endY = 7650, along.endZ = 7800;
    work.addPart(along);
    // Only parts is moved; baseParts keeps the first position, so the largest coordinates still
    // come from X 7700, Y 7650 and Z 7800.
    work.part(1).startX = 7100, work.part(1).endX = 7500;
    work.part(1).startY = work.part(1).endY = 7200;
    work.part(1).startZ = work.part(1).endZ = 7300;

    PartRecord upward = along; // along Y, written from its end, which is the lower point
    upward.startX = upward.endX = 7000;
    upward.startY = 7600, upward.endY = 7100;
    upward.startZ = upward.endZ = 7000;
    work.addPart(upward);

    PartRecord deleted = upward; // deleted parts count for nothing and are not written
    deleted.startX = deleted.endX = 9000;
    deleted.startY = 9000;
    deleted.startZ = deleted.endZ = 9000;
    deleted.deleted = -1;
    work.addPart(deleted);
    ASSERT_EQ(work.state.work.openedPartCount, 3);

    // A repeat copy is written, but only the opened parts set the shift.
    work.state.work.baseParts[4] = deleted;
    work.state.work.baseParts[4].deleted = 0;
    work.state.work.partCount = 4;
    // Part 4 repeats part 1 100 higher in Z, so only its Z corner differs, by 100.
    work.part(4) = work.part(1);
    work.part(4).startZ = work.part(4).endZ = 7400;

    ItemWriter writer;
    writeWorkV1(writer, work.state.document());
    const auto lines = dataLines(writer.text());
    // Three lines: parts 1, 2 and 4, with the deleted part 3 skipped.
    ASSERT_EQ(lines.size(), 3u);
    // Part 1 runs along X, so X gets no half size: 7100 - 100 - 7700 = -700. Y is 7200 - 100 -
    // 7650 - 19 = -569, and Z is 7300 - 100 - 7800 - 44.5 = -644.5.
    struct Expected {
        const char* code;
        const char *x, *y, *z;
    };
    // corner = smaller end - 7500 + (7500 - (100 + largest)) - the half sizes.
    const Expected expected[] = {
        {"1", "-700", "-569", "-644.5"}, // Y - T/2, Z - W/2
        {"3", "-819", "-650", "-944.5"}, // X - T/2, Z - W/2
        {"1", "-700", "-569", "-544.5"},
    };
    // Part 2 runs along Y from 7100, so Y is 7100 - 100 - 7650 = -650. X is 7000 - 100 - 7700 - 19
    // = -819, and Z is 7000 - 100 - 7800 - 44.5 = -944.5.
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Each part line has 16 fields: field 1 is the length, field 2 the placement code and
        // fields 4 to 6 the corner.
        ASSERT_EQ(lines[k].size(), 16u);
        EXPECT_EQ(lines[k][1], "400");
        EXPECT_EQ(lines[k][2], expected[k].code);
        EXPECT_EQ(lines[k][4], expected[k].x);
        EXPECT_EQ(lines[k][5], expected[k].y);
        EXPECT_EQ(lines[k][6], expected[k].z);
    }
}

TEST(WorkFileWriter, ThePlacementCodeFollowsTheAxisTheCentreLineRunsAlong) {
    struct Case {
        Point3 delta;
        float rotExtra;
        const char* code;
    };
    // Flat parts along X, Y and Z get 1, 3 and 5; on edge they get 4, 6 and 2. A drift of 0.9 mm
    // on the other axes still counts as along X.
    const Case cases[] = {
        {{600, 0, 0}, 0, "1"},
        {{0, 0, 600}, 0, "5"},
        {{0, 600, 0}, 0, "3"},
        {{600, 0, 0}, halfPi, "4"},
        {{0, 0, 600}, halfPi, "2"},
        {{0, 600, 0}, halfPi, "6"},
        {{600, 0.9f, 0.9f}, 0, "1"}, // within 1 mm of the axis
        // Parallel to no axis: the axis of the longest extent.
        {{300, 100, 0}, 0, "1"},
        {{100, 50, 400}, halfPi, "2"},
        {{10, 500, 20}, 0, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {} {} {}", c.delta.x, c.delta.y, c.delta.z, c.rotExtra));
        // A fresh Work per case, so each export holds exactly one part line.
        Work work;
        work.state.materials.workMaterials = {material("SPF2x4", 38, 89, 1820, 498, 0, "0", "1")};
        PartRecord part;
        part.width = 89;
        part.startX = part.startY = part.startZ = 7000;
        part.endX = 7000 + c.delta.x, part.endY = 7000 + c.delta.y, part.endZ = 7000 + c.delta.z;
        part.rotExtra = c.rotExtra;
        work.addPart(part);
        ItemWriter writer;
        writeWorkV1(writer, work.state.document());
        const auto lines = dataLines(writer.text());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0][2], c.code);
    }
}

} // namespace
} // namespace hozokko
