// The text lines a MaterialRecord is stored in: the nine-item material line
// of work files and the old master, its six-item first-version form, and the
// master line of NewZairyo.dat with its own item order.
#pragma once

#include <cstdint>

#include "base/item_reader.h"
#include "base/item_writer.h"
#include "work/material_record.h"

namespace hozokko {

// name, number, thickness, width, length, unitPrice, colour, freePlacement,
// groupType. The stored number is not trusted: the record takes `position`.
ReadStatus readMaterialLine(ItemReader& reader, MaterialRecord& record, int16_t position);
void writeMaterialLine(ItemWriter& writer, const MaterialRecord& record);

// The first six items only. The record gets colour 0 (unset), free
// placement "0" and the group "other"; a work reader then gives unset
// colours the wood colour.
ReadStatus readOldMaterialLine(ItemReader& reader, MaterialRecord& record, int16_t position);
void writeOldMaterialLine(ItemWriter& writer, const MaterialRecord& record);

// freePlacement, name, groupType, thickness, width, length, unitPrice,
// colour, masterFactor.
ReadStatus readMasterLine(ItemReader& reader, MaterialRecord& record);
void writeMasterLine(ItemWriter& writer, const MaterialRecord& record);

// A master entry is kept only when its group compares above "0" as text and
// it has a name; any other entry gives its index to the next one.
bool isKeptMasterEntry(const MaterialRecord& record);

} // namespace hozokko
