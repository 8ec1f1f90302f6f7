// Work file reader for every version tag. Sections and records are read
// item by item; a damaged item leaves its field as it was and reading goes
// on, and every table is filled only up to its capacity.
#include "work/work_file_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "base/item_reader.h"
#include "base/number_format.h"
#include "base/paths.h"
#include "shell/language_table.h"
#include "work/layout_record_io.h"
#include "work/material_lines.h"
#include "work/work_document.h"
#include "work/work_geometry.h"
#include "work/work_tables.h"

namespace hozokko {

namespace {

// A quarter turn as a float, used as the rotation angle in the legacy placement table.
constexpr float halfPi = 1.5707964f;
// Legacy parts start with this small rotation on each axis; placement codes 1..6 then overwrite it
// from the placements table.
constexpr float noRotation = 1e-6f;
// Legacy works are shifted so that the centre of their centre lines lands at (7500, 7500, 7500).
constexpr float worldCentre = 7500.0f;
// A stored group name that localisedGroup turns into the English name when the interface is not
// Japanese.
constexpr const char* japaneseDefaultGroup = "_未定義";
constexpr const char* englishDefaultGroup = "_Default Group";

enum class Layout {
    untagged, // oldest: seven items per part
    legacy,   // V105, V108, V10G: sixteen items, converted on load
    v200,     // V200S1, V200s1, V200b1..b3: 29 items
    v201,     // V201s0: 30 items with the part key
    unknown,  // a "V" tag of no known layout: no part records are read
};

// Tags match exactly. For example, "V200B1" with an upper-case B maps to unknown, and any first
// item starting with "V" that is not listed does the same.
Layout layoutOf(std::string_view tag) {
    if (tag.empty())
        return Layout::untagged;
    if (tag == "V105" || tag == "V108" || tag == "V10G")
        return Layout::legacy;
    if (tag == "V200S1" || tag == "V200s1" || tag == "V200b1" || tag == "V200b2" || tag == "V200b3")
        return Layout::v200;
    if (tag == "V201s0")
        return Layout::v201;
    return Layout::unknown;
}

bool isBVersion(std::string_view tag) {
    return tag == "V200b1" || tag == "V200b2" || tag == "V200b3";
}

// The tags compare as plain code-unit strings: "V10G" sorts after "V108" and
// every upper-case "V200S1" before the lower-case tags.
bool tagAtLeast(std::string_view tag, std::string_view other) {
    // tagAtLeast("V201s0", "V200s1") is true because '1' > '0' at index 3. tagAtLeast("V200S1",
    // "V200s1") is false because 'S' < 's', which is why callers test "V200S1" on its own.
    return tag >= other;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    const std::string_view tail = text.substr(text.size() - suffix.size());
    // Only the text is lowered, so the suffix must be given in lower case. For example,
    // "CHAIR.DTZ" matches ".dtz".
    return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// Counts damaged items while reading on.
class SectionReader {
public:
    SectionReader(ItemReader& reader, WorkReadResult& result) : reader_(reader), result_(result) {}

    // Every item is read and noted on its own, so two damaged items of one
    // record count as two.
    template <typename... Targets> void operator()(Targets&... targets) {
        (note(reader_.read(targets)), ...);
    }

    // Counts a damaged item, and remembers that the file ended while an item
    // was still wanted: a record or section was cut off.
    ReadStatus note(ReadStatus status) {
        if (status == ReadStatus::badField)
            ++result_.badItems;
        if (status == ReadStatus::endOfFile)
            endedInsideRecord_ = true;
        return status;
    }

    ItemReader& items() { return reader_; }
    bool atEnd() const { return reader_.atEnd(); }
    bool endedInsideRecord() const { return endedInsideRecord_; }

private:
    ItemReader& reader_;
    WorkReadResult& result_;
    bool endedInsideRecord_ = false;
};

// The tag is copied from the result. nodeListMarkerRead tells readTreeSection that the dimension
// section has already read the node count into nodeCount.
struct ReadContext {
    WorkDocument& document;
    const ShellState& shell;
    SectionReader& read;
    WorkReadResult& result;
    std::string tag;
    bool nodeListMarkerRead = false;
    int16_t nodeCount = 0;
};

// The index is a position in workMaterials, counted from 0 as readMaterialSection fills it. A
// negative index or one past the end gives nullptr.
const MaterialRecord* materialOf(const WorkDocument& document, int16_t index) {
    const auto& materials = document.materials.workMaterials;
    if (index < 0 || static_cast<std::size_t>(index) >= materials.size())
        return nullptr;
    return &materials[static_cast<std::size_t>(index)];
}

float thicknessOf(const WorkDocument& document, int16_t material) {
    const MaterialRecord* record = materialOf(document, material);
    return record ? record->thickness : 0.0f;
}

void warnDropped(WorkReadResult& result, const LayoutBlockReport& report, const char* what) {
    if (report.droppedCount > 0)
        result.warnings.push_back(fmt::format("{} of {} {} were beyond the table and dropped",
                                              report.droppedCount, report.storedCount, what));
    if (report.truncated)
        result.warnings.push_back(fmt::format("the file ends inside the {}", what));
}

// Title, stock pieces and laid parts of the cut layout.
void readLayoutSection(ReadContext& context) {
    std::string marker;
    // The marker item is discarded and the title kept. The two blocks below read straight from the
    // ItemReader, so their damaged items are not counted in badItems; their losses come back
    // through the LayoutBlockReport instead.
    context.read(marker, context.document.work.storedTitle);
    auto& layout = context.document.layout;
    warnDropped(context.result, readStockBlock(context.read.items(), layout), "stock pieces");
    warnDropped(context.result, readLayoutBlock(context.read.items(), layout), "laid parts");
}

void readMaterialSection(ReadContext& context) {
    std::string marker;
    int32_t count = 0;
    context.read(marker, count);
    // Tags below "V200s1" in string order use the six-item lines. That covers "V108", "V10G",
    // "V200S1" ('S' < 's') and "V200b1".."V200b3" ('b' < 's'), while "V200s1" and "V201s0" use
    // nine items.
    const bool shortLayout = !tagAtLeast(context.tag, "V200s1");
    auto& materials = context.document.materials.workMaterials;
    materials.clear();
    // A negative count reads nothing, and the loop also stops when the file ends before the count
    // is reached.
    for (int32_t i = 0; i < count && !context.read.atEnd(); ++i) {
        // Positions are 16-bit, so at most 32768 records (positions 0..32767) are kept.
        if (i > INT16_MAX) {
            context.result.warnings.push_back("more materials than the table holds were dropped");
            break;
        }
        MaterialRecord record;
        const auto position = static_cast<int16_t>(i);
        context.read.note(shortLayout ? readOldMaterialLine(context.read.items(), record, position)
                                      : readMaterialLine(context.read.items(), record, position));
        // Short lines get the wood colour instead of the 0 that readOldMaterialLine sets. Full
        // lines get it only when their stored colour is 0.
        if (shortLayout) {
            record.colour = woodColour;
            record.freePlacement = "0";
            record.groupType = otherGroup;
        } else if (record.colour == 0) {
            record.colour = woodColour;
        }
        materials.push_back(std::move(record));
    }
}

void readScaleSection(ReadContext& context) {
    std::string marker;
    auto& scale = context.document.work.scaleValues;
    context.read(marker, scale[0], scale[1], scale[2]);
}

void readDimensionLine(SectionReader& read, DimensionLine& line) {
    int32_t storedIndex = 0; // the index is implied by the position
    // The stored order is not the field order: the points come as X1, X2, Y1, Y2, and the line
    // ends come the same way.
    read(line.view, storedIndex, line.fontSize, line.labelX, line.labelY, line.pointX1,
         line.pointX2, line.pointY1, line.pointY2, line.kind, line.value, line.lineX1, line.lineX2,
         line.lineY1, line.lineY2);
}

void readHeaderAfterTitle(ReadContext& context) {
    WorkHeader& header = context.document.work.header;
    context.read(header.createdDate, header.updatedDate, header.author, header.scrollTopH,
                 header.scrollSideH, header.scrollTopV, header.scrollFrontV, header.zoom);
    for (std::string& note : header.notes)
        context.read(note);
}

void readNodeCount(ReadContext& context) {
    context.read(context.nodeCount);
    context.nodeListMarkerRead = true;
}

void readDimensionSection(ReadContext& context) {
    std::string marker;
    int32_t count = 0;
    context.read(marker, count);
    auto& dimensions = context.document.dimensions;
    // Each first-edition line has 15 items, all skipped. For every tag except "V10G", a marker and
    // the node count then follow the lines.
    if (marker == "[Sunposen]") {
        // Dimension lines of the first edition cannot be shown; skip them.
        for (int32_t i = 0; i < count && !context.read.atEnd(); ++i)
            for (int item = 0; item < 15; ++item)
                context.read.items().skip();
        dimensions.dimensionCount = 0;
        if (context.tag != "V10G") {
            context.read(marker);
            readNodeCount(context);
        }
        return;
    }
    if (marker != "[SunposenV2]") {
        context.result.warnings.push_back(
            fmt::format("unknown dimension section \"{}\" was skipped", marker));
        return;
    }
    int32_t kept = 0;
    // Lines go to slots 1..1000. Lines past that are still read, so the items after the section
    // stay in step.
    for (int32_t i = 1; i <= count && !context.read.atEnd(); ++i) {
        DimensionLine line;
        readDimensionLine(context.read, line);
        if (i <= DimensionTables::capacity) {
            dimensions.dimensionLines[static_cast<std::size_t>(i)] = line;
            kept = i;
        }
    }
    if (count > DimensionTables::capacity)
        context.result.warnings.push_back(
            fmt::format("{} of {} dimension lines were beyond the table and dropped",
                        count - DimensionTables::capacity, count));
    // kept is the last slot filled. For example, a count of 1200 gives 1000 lines and a warning
    // that 200 of 1200 were dropped.
    dimensions.dimensionCount = static_cast<int16_t>(kept);

    const std::string_view tag = context.tag;
    // This covers "V200s1", "V201s0", "V200b3" and "V200S1". The next item is either "[NodeList]",
    // directly followed by the count, or the header title, followed by the header, a marker and
    // the count.
    if (tagAtLeast(tag, "V200s1") || tag == "V200b3" || tag == "V200S1") {
        std::string next;
        context.read(next);
        if (next == "[NodeList]") {
            readNodeCount(context);
            return;
        }
        context.document.work.header.title = next;
        readHeaderAfterTitle(context);
        context.read(marker);
        readNodeCount(context);
    }
}

std::string localisedGroup(const LanguageTable& language, const std::string& text) {
    if (!language.isJapanese() && text == japaneseDefaultGroup)
        return englishDefaultGroup;
    return text;
}

void readTreeSection(ReadContext& context) {
    WorkDocument& document = context.document;
    // The stored nodes only give parts their groups; the tree itself is
    // emptied, not rebuilt from them.
    document.partsTree.nodes.clear();
    // When no earlier section has read the node list marker and count, they are read here.
    if (!context.nodeListMarkerRead) {
        std::string marker;
        context.read(marker);
        readNodeCount(context);
    }
    for (int16_t i = 0; i < context.nodeCount && !context.read.atEnd(); ++i) {
        int16_t index = 0;
        std::string parent, key, text, image;
        bool checked = false;
        context.read(index, parent, key, text, checked, image);
        parent = localisedGroup(context.shell.language, parent);
        text = localisedGroup(context.shell.language, text);
        // Only part nodes whose key starts with "n1" are used. The first three characters ("n1_")
        // are cut off to get the part number, and root and group nodes are skipped.
        if (key.starts_with("r_") || !key.starts_with("n1") || key.size() < 3)
            continue;
        const std::string digits = key.substr(3);
        const auto number = parseItemNumber(digits);
        // Compared as a number first: a key such as "n1_1e300" names no part.
        if (!number || digits.empty() || !(*number >= 0 && *number <= WorkTables::capacity))
            continue;
        // The part's group is the node's stored parent item after localising. For example, a node
        // "n1_12" with parent "_未定義" gives part 12 the group "_Default Group" when the interface
        // is not Japanese.
        document.work.parts[static_cast<std::size_t>(*number)].group = parent;
    }
}

// One record of the V105/V108/V10G layouts: a corner position and a
// placement code that says along which axis the part runs and how it lies.
void readLegacyPart(ReadContext& context, PartRecord& part) {
    WorkDocument& document = context.document;
    part.colour = woodColour;
    // The same seven items as an untagged part; the nine end offsets follow further down.
    context.read(part.material, part.length, part.legacyPlacement, part.textured, part.oldX,
                 part.oldY, part.oldZ);
    part.rotX = part.rotY = part.rotZ = noRotation;
    part.endAngles = {90, 90, 0, 0, 0};

    const float w = partWidth(part, document.materials);
    const float t = thicknessOf(document, part.material);
    const float l = part.length;
    // The start is the snapped corner. The two cross axes move by half the width and half the
    // thickness, so the centre line runs through the middle of the part, and the end moves along
    // the run axis by the length. Before snapping, placement 1 with corner (0,0,0), w 90, t 30 and
    // l 600 gives a start of (0,15,45) and an end of (600,15,45).
    float sx = snapToGrid(part.oldX), sy = snapToGrid(part.oldY), sz = snapToGrid(part.oldZ);
    float ex = sx, ey = sy, ez = sz;
    const auto add = [](float& coordinate, float amount) {
        coordinate = snapToGrid(coordinate + amount);
    };
    switch (part.legacyPlacement) {
    case 1:
        add(sz, w / 2), add(sy, t / 2), add(ez, w / 2), add(ey, t / 2);
        ex = snapToGrid(sx + l);
        break;
    case 2:
        add(sx, w / 2), add(sy, t / 2), add(ex, w / 2), add(ey, t / 2);
        ez = snapToGrid(sz + l);
        break;
    case 3:
        add(sx, t / 2), add(sz, w / 2), add(ex, t / 2), add(ez, w / 2);
        ey = snapToGrid(sy + l);
        break;
    case 4:
        add(sz, t / 2), add(sy, w / 2), add(ez, t / 2), add(ey, w / 2);
        // ex still equals sx here, so this matches the other cases.
        ex = snapToGrid(ex + l);
        break;
    case 5:
        add(sx, t / 2), add(sy, w / 2), add(ex, t / 2), add(ey, w / 2);
        ez = snapToGrid(sz + l);
        break;
    case 6:
        add(sx, w / 2), add(sz, t / 2), add(ex, w / 2), add(ez, t / 2);
        ey = snapToGrid(sy + l);
        break;
    default:
        break;
    }
    part.startX = sx, part.startY = sy, part.startZ = sz;
    part.endX = ex, part.endY = ey, part.endZ = ez;

    // These end angles replace the ones set before the geometry, and they are the ones the part
    // keeps.
    part.endAngles = {90, 90, 1, 1, 0};
    for (float& offset : part.endOffsets)
        context.read(offset);

    struct Placement {
        float rotX, rotY, rotZ, rotExtra;
        double kind;
    };
    // The table is indexed by placement code minus 1. Codes outside 1..6 keep the small start
    // rotation, a rotExtra of zero and the kind left as it was.
    static constexpr std::array<Placement, 6> placements = {{
        {0, 0, halfPi, 0, 2},
        {halfPi, 0, 0, halfPi, 3},
        {0, 0, 0, 0, 2},
        {0, 0, halfPi, halfPi, 2},
        {halfPi, 0, 0, 0, 3},
        {0, 0, 0, halfPi, 2},
    }};
    if (part.legacyPlacement >= 1 && part.legacyPlacement <= 6) {
        const Placement& p = placements[static_cast<std::size_t>(part.legacyPlacement - 1)];
        part.rotX = p.rotX, part.rotY = p.rotY, part.rotZ = p.rotZ, part.rotExtra = p.rotExtra;
        part.kind = p.kind;
    }
}

// The 29 items shared by the V200 and V201 layouts (V201 has the key first).
void readCurrentPart(ReadContext& context, PartRecord& part) {
    // 15 items, then 9 offsets, then 4 angles, then the width: 29 items in all. endAngles[4] is
    // not read.
    context.read(part.material, part.length, part.kind, part.textured, part.startX, part.startY,
                 part.startZ, part.endX, part.endY, part.endZ, part.rotX, part.rotY, part.rotZ,
                 part.rotExtra, part.colour);
    for (float& offset : part.endOffsets)
        context.read(offset);
    for (std::size_t i = 0; i < 4; ++i)
        context.read(part.endAngles[i]);
    context.read(part.width);
}

// Tags whose files carry their own tree records get no generated nodes.
bool generatesTreeNodes(std::string_view tag) {
    return !(tag == "V201s0" || tag == "V200b2" || tag == "V200b3" || tag == "V200S1" ||
             tag == "V200s1");
}

void addGeneratedTreeNodes(ReadContext& context, int index) {
    WorkDocument& document = context.document;
    PartRecord& part = document.work.parts[static_cast<std::size_t>(index)];
    const std::string& groupName = document.work.defaultGroupName;
    const std::string groupKey = "g1_" + groupName;
    // The group node is added only with the first part, under the root key "r_". Every part node
    // then hangs under it.
    if (index == 1)
        document.partsTree.add("r_", groupKey, "_" + groupName, true);
    const MaterialRecord* material = materialOf(document, part.material);
    // The node text is the part index, the material name in braces (empty when the material index
    // is out of range) and the length after "L=".
    const std::string text = formatNumber(index, "##0") + "{ " +
                             (material ? material->name : std::string()) +
                             " } L=" + formatNumber(part.length, " ####.0");
    document.partsTree.add(groupKey, "n1_" + std::to_string(index), text, true);
    part.group = "_" + groupName;
}

void readPartRecords(ReadContext& context, Layout layout) {
    WorkTables& work = context.document.work;
    if (layout == Layout::unknown) {
        context.result.warnings.push_back(
            fmt::format("unknown version \"{}\": no parts were read", context.tag));
        return;
    }
    while (!context.read.atEnd()) {
        // Slots 1..999 are filled; at capacity a warning is given and the rest of the file is left
        // unread.
        if (work.currentPart >= WorkTables::capacity) {
            context.result.warnings.push_back(fmt::format(
                "the work has more than {} parts; the rest were dropped", WorkTables::capacity));
            break;
        }
        // currentPart is the slot being filled. readWorkFile starts it at 0, so the first part
        // lands in slot 1.
        ++work.currentPart;
        PartRecord& part = work.parts[static_cast<std::size_t>(work.currentPart)];
        switch (layout) {
        case Layout::v201:
            context.read(part.key);
            readCurrentPart(context, part);
            // A kind-1 part has its Z rotation cleared, and a kind-2 or kind-3 part its Y
            // rotation.
            if (part.kind == 1)
                part.rotZ = 0;
            if (part.kind == 2 || part.kind == 3)
                part.rotY = 0;
            part.legacyPlacement = 0;
            break;
        case Layout::v200:
            readCurrentPart(context, part);
            if (isBVersion(context.tag))
                part.colour = woodColour;
            part.legacyPlacement = 0;
            break;
        case Layout::legacy:
            readLegacyPart(context, part);
            break;
        case Layout::untagged:
            context.read(part.material, part.length, part.legacyPlacement, part.textured, part.oldX,
                         part.oldY, part.oldZ);
            part.colour = woodColour;
            break;
        case Layout::unknown:
            break;
        }
        // The stored flags are ignored: every part starts undeleted, unselected and with mark -1.
        part.deleted = 0;
        part.selected = 0;
        part.currentMark = -1;
        part.number = static_cast<int16_t>(work.currentPart);
        // partCount follows each record, so a record cut off by the end of the file still counts
        // as a part.
        work.partCount = work.currentPart;
        if (generatesTreeNodes(context.tag))
            addGeneratedTreeNodes(context, work.currentPart);
    }
}

void snapCentreLines(WorkTables& work) {
    for (int i = 1; i <= work.partCount; ++i) {
        PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        for (float* value : {&part.startX, &part.startY, &part.startZ, &part.endX, &part.endY,
                             &part.endZ, &part.length})
            *value = snapToGrid(*value);
    }
}

} // namespace

WorkReadResult readWorkFile(WorkDocument document, const ShellState& shell,
                            const WorkReadHooks& hooks) {
    WorkReadResult result;
    WorkTables& work = document.work;
    // The tree starts as the root alone. readTreeSection empties it again, root included, for tags
    // starting with "V20".
    document.partsTree.reset(work.workTitle);
    work.partCount = 0;
    work.currentPart = 0;

    // A name without either extension gets ".dtz", so "chair" becomes "chair.dtz", while
    // "chair.DTF" is kept. The changed name stays in workFileName.
    if (!endsWithIgnoringCase(work.workFileName, ".dtz") &&
        !endsWithIgnoringCase(work.workFileName, ".dtf"))
        work.workFileName += ".dtz";
    const auto path =
        toFilesystemPath(joinPath(shell.settings.currentWorkFolder, work.workFileName));
    auto items = ItemReader::open(path);
    if (!items) {
        result.error = fmt::format("{}: the work file cannot be opened", path.string());
        return result;
    }
    result.opened = true;
    // With an empty file, partCount stays 0, currentPart becomes 1, and the other tables keep what
    // they held.
    if (items->atEnd()) {
        result.warnings.push_back("the work file is empty");
        work.currentPart = 1;
        return result;
    }

    SectionReader read(*items, result);
    std::string first;
    read(first);
    // A first item starting with "V" is the version tag. Otherwise the reader rewinds and the file
    // is read as untagged, with an empty tag.
    if (first.starts_with("V")) {
        result.tag = first;
    } else {
        items->rewind();
    }
    ReadContext context{document, shell, read, result, result.tag};
    const std::string_view tag = result.tag;
    const Layout layout = layoutOf(tag);

    // Sections come in file order, chosen by string comparison. "V105" reads only parts. "V108"
    // adds materials and the header reset, and "V10G" adds dimensions as well. "V201s0" reads
    // every section.
    if (tagAtLeast(tag, "V201s0"))
        readLayoutSection(context);
    if (tagAtLeast(tag, "V108"))
        readMaterialSection(context);
    if (tagAtLeast(tag, "V200s1") || isBVersion(tag) || tag == "V200S1")
        readScaleSection(context);
    // The header is reset before the dimension section, which may then fill the title and header
    // from the file.
    if (tagAtLeast(tag, "V108"))
        resetWorkHeader(work);
    if (tagAtLeast(tag, "V10G"))
        readDimensionSection(context);
    if (tag.starts_with("V20"))
        readTreeSection(context);
    // The data marker sits just before the part records.
    read(result.dataMarker);
    readPartRecords(context, layout);

    // Only V201 files store keys; every other layout gets generated keys.
    if (layout != Layout::v201)
        for (int i = 1; i <= work.partCount; ++i)
            work.parts[static_cast<std::size_t>(i)].key = makePartKey(i);
    for (int i = 1; i <= work.partCount; ++i) {
        PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        // A part stored with width 0 takes its material's width when the material index is valid.
        if (part.width == 0) {
            if (const MaterialRecord* material = materialOf(document, part.material))
                part.width = material->width;
        }
    }
    // Each hook is optional and is skipped when empty. restartEngine runs after all parts and
    // widths are in place and before the snapping.
    if (hooks.restartEngine)
        hooks.restartEngine();
    snapCentreLines(work);

    // Legacy parts are snapped again, then shifted so that the centre of their centre lines lands
    // at worldCentre. The corners are then recomputed by the hook.
    if (layout == Layout::legacy) {
        snapCentreLines(work);
        const Point3 centre = centreOfCentreLines(work);
        shiftCentreLines(work,
                         {worldCentre - centre.x, worldCentre - centre.y, worldCentre - centre.z});
        if (hooks.recomputeCorners)
            hooks.recomputeCorners();
    }
    if (read.endedInsideRecord())
        result.warnings.push_back("the file ends inside a record; the items missing from it "
                                  "kept their previous values");
    if (result.badItems > 0)
        result.warnings.push_back(fmt::format(
            "{} damaged items were skipped and kept their previous values", result.badItems));
    // Whatever was read, the current part is 1 on return.
    work.currentPart = 1;
    return result;
}

} // namespace hozokko
