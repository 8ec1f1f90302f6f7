// Work file writers of the current and the first edition's layouts.
#include "work/work_file_writer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/item_reader.h"
#include "base/number_format.h"
#include "work/layout_record_io.h"
#include "work/material_lines.h"
#include "work/work_document.h"

namespace hozokko {

namespace {

// Centre of the coordinate space the parts are stored in; writeWorkV1 subtracts it so positions
// are measured from the first edition's origin.
constexpr float worldCentre = 7500.0f;

// A deleted material keeps its slot in the table and is recognised only by carrying this marker
// name.
bool isDeletedMaterial(const MaterialRecord& material) {
    return material.name == deletedMaterialName;
}

// Each written material gets its table index as its number, so parts that refer to materials by
// index still match after deleted slots are skipped; with slot 1 deleted, for example, the lines
// carry numbers 0 and 2.
void writeMaterials(ItemWriter& writer, const MaterialTables& tables, bool oldLayout) {
    writer.writeBare("[zairyo]");
    writer.write(static_cast<int16_t>(tables.materialCount()));
    writer.endLine();
    for (int i = 0; i < tables.materialCount(); ++i) {
        // Copied because its number is overwritten while the tables are const.
        MaterialRecord material = tables.workMaterials[static_cast<std::size_t>(i)];
        if (isDeletedMaterial(material))
            continue;
        material.number = static_cast<int16_t>(i);
        if (oldLayout)
            writeOldMaterialLine(writer, material);
        else
            writeMaterialLine(writer, material);
    }
}

// Dimension slots are 1-based and slot 0 is never written. A line whose value is 0 is empty and is
// left out of both the count and the loop, so the count equals the lines written, and each line
// keeps its slot index.
void writeDimensionLines(ItemWriter& writer, const DimensionTables& dimensions) {
    const auto& lines = dimensions.dimensionLines;
    // The count is clamped so both ranges stay within slots 1 to capacity.
    const int last = std::min<int>(dimensions.dimensionCount, DimensionTables::capacity);
    const auto shown = std::count_if(lines.begin() + 1, lines.begin() + 1 + last,
                                     [](const DimensionLine& line) { return line.value != 0; });
    writer.writeBare("[SunposenV2]");
    writer.write(static_cast<int32_t>(shown));
    writer.endLine();
    for (int i = 1; i <= last; ++i) {
        const DimensionLine& line = lines[static_cast<std::size_t>(i)];
        if (line.value == 0)
            continue;
        writer.writeLine(line.view, static_cast<int32_t>(i), line.fontSize, line.labelX,
                         line.labelY, line.pointX1, line.pointX2, line.pointY1, line.pointY2,
                         line.kind, line.value, line.lineX1, line.lineX2, line.lineY1, line.lineY2);
    }
}

// The header fields take one line and each note follows on its own line; no note count is written.
void writeHeader(ItemWriter& writer, const WorkHeader& header) {
    writer.writeLine(header.title, header.createdDate, header.updatedDate, header.author,
                     header.scrollTopH, header.scrollSideH, header.scrollTopV, header.scrollFrontV,
                     header.zoom);
    for (const std::string& note : header.notes)
        writer.writeLine(note);
}

// Nodes are numbered from 1 in table order. A node's parent is written as the parent's text, not
// its key, and keys beginning with "r_" get an empty parent text.
void writeTree(ItemWriter& writer, const PartsTree& tree) {
    writer.writeBare("[NodeList]");
    writer.write(static_cast<int16_t>(tree.nodes.size()));
    writer.endLine();
    int16_t index = 0;
    for (const PartsTreeNode& node : tree.nodes) {
        ++index;
        const std::string parentText =
            node.key.starts_with("r_") ? std::string() : tree.textOf(node.parentKey);
        writer.writeLine(index, parentText, node.key, node.text, node.checked, node.image);
    }
}

// One line per part in this fixed field order: every end offset but only the first four end
// angles.
void writePartV2(ItemWriter& writer, const PartRecord& part) {
    writer.write(part.key);
    writer.write(part.material);
    writer.write(part.length);
    writer.write(part.kind);
    writer.write(part.textured);
    for (float value : {part.startX, part.startY, part.startZ, part.endX, part.endY, part.endZ,
                        part.rotX, part.rotY, part.rotZ, part.rotExtra})
        writer.write(value);
    writer.write(part.colour);
    for (float offset : part.endOffsets)
        writer.write(offset);
    for (std::size_t i = 0; i < 4; ++i)
        writer.write(part.endAngles[i]);
    writer.write(part.width);
    writer.endLine();
}

// Which axis a part's centre line runs along, as the first edition's
// placement code: 1 X, 5 Z, 3 Y for parts lying flat (rotExtra 0), and 4, 2,
// 6 for the same axes turned on edge. A part parallel to no axis takes the
// axis of its longest extent, so the export never depends on the order of
// the parts.
int16_t placementCode(const PartRecord& part) {
    // Extents under 1 mm count as zero, so a part from (0,0,0) to (600,0,0.5) runs along X and
    // gets code 1. A diagonal one from (0,0,0) to (300,400,0) fails dx >= dy and dz >= dy and so
    // takes Y: 3 lying flat, 6 on edge.
    const float dx = std::fabs(part.endX - part.startX);
    const float dy = std::fabs(part.endY - part.startY);
    const float dz = std::fabs(part.endZ - part.startZ);
    enum Axis { alongX, alongY, alongZ };
    Axis axis;
    if (dz < 1 && dy < 1)
        axis = alongX;
    else if (dx < 1 && dy < 1)
        axis = alongZ;
    else if (dx < 1 && dz < 1)
        axis = alongY;
    else if (dx >= dy && dx >= dz)
        axis = alongX;
    else if (dz >= dy)
        axis = alongZ;
    else
        axis = alongY;
    const bool onEdge = part.rotExtra != 0;
    switch (axis) {
    case alongX:
        return onEdge ? 4 : 1;
    case alongZ:
        return onEdge ? 2 : 5;
    case alongY:
        return onEdge ? 6 : 3;
    }
    // Reached only if the switch above returns nothing, which its three cases prevent.
    return 1;
}

// Sheet parts whose width differs from the sheet's get a material of their
// own width; one such material serves every part of that width and thickness.
void addCutSheetMaterials(WorkDocument& document) {
    auto& materials = document.materials.workMaterials;
    // Materials from this index on are the ones added here. Parts whose material is already an
    // added one are skipped, and reuse is searched only among the added ones.
    const std::size_t firstAdded = materials.size();
    for (int i = 1; i <= document.work.partCount; ++i) {
        PartRecord& part = document.work.parts[static_cast<std::size_t>(i)];
        if (part.deleted != 0 || part.material < 0 ||
            static_cast<std::size_t>(part.material) >= firstAdded)
            continue;
        const MaterialRecord sheet = materials[static_cast<std::size_t>(part.material)];
        const auto freePlacement = parseItemNumber(sheet.freePlacement);
        // Only a free-placement value that parses to 1 marks sheet material; parts with an
        // unparsable value or the sheet's own width keep their material.
        if (!freePlacement || *freePlacement != 1 || part.width == sheet.width)
            continue;
        std::size_t found = materials.size();
        for (std::size_t m = firstAdded; m < materials.size(); ++m)
            if (materials[m].width == part.width && materials[m].thickness == sheet.thickness)
                found = m;
        if (found == materials.size()) {
            MaterialRecord added;
            // The index the material takes once pushed. A sheet 18 thick and a part 300 wide give
            // "合板18.0mm" of width 300, and a later 300-wide part of an 18-thick sheet reuses it.
            added.number = static_cast<int16_t>(found);
            added.name = "合板" + formatNumber(sheet.thickness, "##.0") + "mm";
            added.thickness = sheet.thickness;
            added.length = sheet.length;
            added.width = part.width;
            added.unitPrice = 0;
            added.colour = sheet.colour;
            added.groupType = sheet.groupType;
            added.freePlacement = sheet.freePlacement;
            materials.push_back(added);
        }
        // Changes only the document copy that writeWorkV1 holds.
        part.material = static_cast<int16_t>(found);
    }
}

} // namespace

// Blocks follow the tag and title in this order, and "[data]" comes last before the part records.
// Parts are taken from slot 1 up to the count clamped to capacity, and deleted ones are skipped.
void writeWorkV2(ItemWriter& writer, const WorkDocument& document) {
    const WorkTables& work = document.work;
    writer.writeLine(std::string("V201s0"));
    writer.writeLine(std::string("[TitleName]"));
    writer.writeLine(work.workTitle);
    writeStockBlock(writer, document.layout);
    writeLayoutBlock(writer, document.layout);
    writeMaterials(writer, document.materials, false);
    writer.writeLine(std::string("[scale]"));
    writer.writeLine(work.scaleValues[0], work.scaleValues[1], work.scaleValues[2]);
    writeDimensionLines(writer, document.dimensions);
    writeHeader(writer, work.header);
    writeTree(writer, document.partsTree);
    writer.writeLine(std::string("[data]"));
    for (int i = 1; i <= std::min(work.partCount, WorkTables::capacity); ++i) {
        const PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        if (part.deleted == 0)
            writePartV2(writer, part);
    }
}

// The document is taken by value so the added materials and reassigned parts stay out of the
// caller's work.
void writeWorkV1(ItemWriter& writer, WorkDocument document) {
    writer.writeLine(std::string("V10G"));
    // Runs before the materials are written so the added ones appear in the list the parts now
    // refer to.
    addCutSheetMaterials(document);
    writeMaterials(writer, document.materials, true);
    // The first edition gets an empty dimension block with a count of 0.
    writer.writeBare("[Sunposen]");
    writer.write(int16_t{0});
    writer.endLine();

    // The first edition keeps works near its origin: shift so the largest
    // coordinate of the opened work lies 100 mm inside the origin's side.
    const WorkTables& work = document.work;
    // Maxima start at 0, so negative coordinates never lower them. They come from the parts as
    // opened (baseParts, openedPartCount), not the current parts.
    float maxX = 0, maxY = 0, maxZ = 0;
    for (int i = 1; i <= std::min(work.openedPartCount, WorkTables::capacity); ++i) {
        const PartRecord& base = work.baseParts[static_cast<std::size_t>(i)];
        if (base.deleted != 0)
            continue;
        maxX = std::max({maxX, base.startX, base.endX});
        maxY = std::max({maxY, base.startY, base.endY});
        maxZ = std::max({maxZ, base.startZ, base.endZ});
    }
    // With maxX 8000 the offset is 7500 - 8100 = -600, and a part whose lowest X is 8000 is
    // written at 8000 - 7500 - 600 = -100.
    const float offsetX = worldCentre - (100 + maxX);
    const float offsetY = worldCentre - (100 + maxY);
    const float offsetZ = worldCentre - (100 + maxZ);

    writer.writeLine(std::string("[data]"));
    for (int i = 1; i <= std::min(work.partCount, WorkTables::capacity); ++i) {
        const PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        if (part.deleted != 0)
            continue;
        // The smaller of start and end is the part's low end on each axis before the centre-line
        // shift below.
        float x = std::min(part.startX, part.endX) - worldCentre + offsetX;
        float y = std::min(part.startY, part.endY) - worldCentre + offsetY;
        float z = std::min(part.startZ, part.endZ) - worldCentre + offsetZ;
        const int16_t code = placementCode(part);
        const float w = part.width;
        float t = 0;
        // Thickness stays 0 when the part's material index lies outside the table.
        if (part.material >= 0 && part.material < document.materials.materialCount())
            t = document.materials.workMaterials[static_cast<std::size_t>(part.material)].thickness;
        // From the centre line back to the part's corner.
        switch (code) {
        // Half the width and half the thickness are taken off because the centre line runs through
        // the middle of the cross-section; code 1 with width 90 and thickness 18 moves z by -45
        // and y by -9.
        case 1:
            z -= w / 2, y -= t / 2;
            break;
        case 2:
            x -= w / 2, y -= t / 2;
            break;
        case 3:
            z -= w / 2, x -= t / 2;
            break;
        case 4:
            y -= w / 2, z -= t / 2;
            break;
        case 5:
            y -= w / 2, x -= t / 2;
            break;
        case 6:
            x -= w / 2, z -= t / 2;
            break;
        default:
            break;
        }
        // The record holds material, length, code, texture flag, corner and end offsets; width and
        // angles are not written.
        writer.write(part.material);
        writer.write(part.length);
        writer.write(code);
        writer.write(part.textured);
        writer.write(x);
        writer.write(y);
        writer.write(z);
        for (float offset : part.endOffsets)
            writer.write(offset);
        writer.endLine();
    }
}

} // namespace hozokko
