// Reading and writing the lines a MaterialRecord is stored in.
#include "work/material_lines.h"

namespace hozokko {

ReadStatus readMaterialLine(ItemReader& reader, MaterialRecord& record, int16_t position) {
    const ReadStatus status =
        reader.readAll(record.name, record.number, record.thickness, record.width, record.length,
                       record.unitPrice, record.colour, record.freePlacement, record.groupType);
    // The stored number is read only to keep the items in step. The record then takes the caller's
    // position, so its number is its place in the list.
    record.number = position;
    return status;
}

void writeMaterialLine(ItemWriter& writer, const MaterialRecord& record) {
    writer.writeLine(record.name, record.number, record.thickness, record.width, record.length,
                     record.unitPrice, record.colour, record.freePlacement, record.groupType);
}

// The missing colour, free placement and group are set after reading, whatever the status.
ReadStatus readOldMaterialLine(ItemReader& reader, MaterialRecord& record, int16_t position) {
    const ReadStatus status = reader.readAll(record.name, record.number, record.thickness,
                                             record.width, record.length, record.unitPrice);
    record.number = position;
    record.colour = 0;
    record.freePlacement = "0";
    record.groupType = otherGroup;
    return status;
}

void writeOldMaterialLine(ItemWriter& writer, const MaterialRecord& record) {
    writer.writeLine(record.name, record.number, record.thickness, record.width, record.length,
                     record.unitPrice);
}

// The master line has no number item, so record.number is left as it was.
ReadStatus readMasterLine(ItemReader& reader, MaterialRecord& record) {
    return reader.readAll(record.freePlacement, record.name, record.groupType, record.thickness,
                          record.width, record.length, record.unitPrice, record.colour,
                          record.masterFactor);
}

void writeMasterLine(ItemWriter& writer, const MaterialRecord& record) {
    writer.writeLine(record.freePlacement, record.name, record.groupType, record.thickness,
                     record.width, record.length, record.unitPrice, record.colour,
                     record.masterFactor);
}

bool isKeptMasterEntry(const MaterialRecord& record) {
    // The group is compared as text. "1" and "10" pass, while "0", "" and "-1" fail, since '-'
    // sorts below '0'.
    return record.groupType > std::string("0") && !record.name.empty();
}

} // namespace hozokko
