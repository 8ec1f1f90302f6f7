// Loading, creating, migrating and writing the material master.
#include "cutlayout/material_master.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/item_reader.h"
#include "base/item_writer.h"
#include "base/paths.h"
#include "work/material_lines.h"

namespace hozokko {

namespace {

// The file names start with a backslash and are joined to a folder by joinPath.
constexpr const char* masterFileName = "\\NewZairyo.dat";
constexpr const char* oldMasterFileName = "\\Zairyo.dat";
constexpr const char* japaneseTemplateName = "\\Zairyo.tbl";
constexpr const char* otherTemplateName = "\\ZairyoEN.tbl";
// A current master must start with this item. A file that opens but starts with anything else is
// reported as notCurrentFormat and nothing is loaded from it.
constexpr const char* masterTag = "[V2R200]";
// An old Zairyo.dat that starts with this item has nine-item lines. Without it, the file is read
// from its very start as six-item lines.
constexpr const char* oldMasterTag = "[V2R100]";
// Every material taken over from the old file gets this masterFactor.
constexpr float migratedMasterFactor = 0.6f;

// missing means the file could not be opened. notCurrentFormat means it opened but its first item
// was not masterTag. loaded means the tag matched and the blocks were read.
enum class MasterFileState { missing, notCurrentFormat, loaded };

// Sizes are capped at the table capacity before they are narrowed, so a larger table is written as
// only its first capacity entries.
int16_t countOf(std::size_t size) {
    return static_cast<int16_t>(std::min<std::size_t>(size, MaterialTables::capacity));
}

std::vector<GroupType> readGroupTypes(ItemReader& reader, int16_t count) {
    std::vector<GroupType> groups;
    // The loop stops at count or at the end of the file, whichever comes first, so a count larger
    // than the data yields fewer groups.
    for (int16_t k = 0; k < count && !reader.atEnd(); ++k) {
        GroupType group;
        reader.readAll(group.id, group.name);
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<ModelEntry> readModelEntries(ItemReader& reader, int16_t count) {
    std::vector<ModelEntry> entries;
    for (int16_t k = 0; k < count && !reader.atEnd(); ++k) {
        ModelEntry entry;
        reader.readAll(entry.first, entry.second);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// An entry that is not kept leaves its index to the next line.
std::vector<MaterialRecord> readMasterEntries(ItemReader& reader, int16_t count) {
    std::vector<MaterialRecord> master;
    // Besides stopping at the end of the file, the loop reads at most count lines. Lines of a
    // longer block are left to be read as if they were the next header.
    for (int16_t k = 0; k < count && !reader.atEnd(); ++k) {
        MaterialRecord record;
        readMasterLine(reader, record);
        // An entry's number is the count of entries kept before it. With entries 0 and 2 kept and
        // entry 1 dropped, the kept entries get numbers 0 and 1.
        record.number = countOf(master.size());
        if (isKeptMasterEntry(record))
            master.push_back(std::move(record));
    }
    return master;
}

MasterFileState readMasterFile(MaterialTables& tables, const std::filesystem::path& file) {
    auto reader = ItemReader::open(file);
    if (!reader)
        return MasterFileState::missing;
    std::string tag;
    reader->read(tag);
    // The tables keep whatever they held before when the tag does not match.
    if (tag != masterTag)
        return MasterFileState::notCurrentFormat;

    // Each block is a header and a count; blocks this program does not use
    // ("[User Group Type]" among them) contribute nothing.
    while (!reader->atEnd()) {
        std::string header;
        int16_t count = 0;
        // A header without a count ends the reading. Blocks already read stay loaded, and the file
        // still counts as loaded.
        if (reader->read(header) == ReadStatus::endOfFile ||
            reader->read(count) == ReadStatus::endOfFile)
            break;
        // Each known block replaces its whole table, so a repeated header keeps only the last
        // block of that kind.
        if (header == "[Group Type]")
            tables.groupTypes = readGroupTypes(*reader, count);
        else if (header == "[Parts Data]")
            tables.materialMaster = readMasterEntries(*reader, count);
        else if (header == "[3DModel]")
            tables.modelEntries = readModelEntries(*reader, count);
    }
    return MasterFileState::loaded;
}

} // namespace

MasterLoadResult loadMaterialMaster(MaterialTables& tables, const std::string& materialDataPath,
                                    const std::string& programFolder, const LanguageTable& language,
                                    Dialogs& dialogs) {
    const std::filesystem::path masterFile =
        toFilesystemPath(joinPath(materialDataPath, masterFileName));
    // Only a master that cannot be opened leads to creation. A master in another format stays
    // untouched on disk, and the caller is told.
    MasterFileState state = readMasterFile(tables, masterFile);
    if (state == MasterFileState::loaded)
        return MasterLoadResult::loaded;
    if (state == MasterFileState::notCurrentFormat)
        return MasterLoadResult::notCurrentFormat;

    const char* templateName = otherTemplateName;
    // With the Japanese interface, the user is told that the old materials go to "other" before
    // Zairyo.tbl is copied. Any other interface copies ZairyoEN.tbl without a message.
    if (language.isJapanese()) {
        dialogs.showMessage("旧バージョンの材料データは「その他」の項目に移されます。\r"
                            "新しい材料データを準備します。",
                            {}, MessageIcon::information);
        templateName = japaneseTemplateName;
    }
    std::error_code error;
    // The overwrite option lets the copy replace a file by that name that could not be opened. The
    // error_code overload turns a failed copy into a returned result instead of an exception.
    std::filesystem::copy_file(toFilesystemPath(joinPath(programFolder, templateName)), masterFile,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return MasterLoadResult::templateCopyFailed;

    // A template that cannot be read as a master still becomes the master:
    // the old materials and the (empty) tables are written over it.
    readMasterFile(tables, masterFile);
    // The old materials are merged before writing, so the master written to disk already includes
    // them.
    migrateOldMaterials(tables, materialDataPath);
    writeMaterialMaster(tables, materialDataPath);
    return MasterLoadResult::created;
}

MasterLoadResult readMaterialMaster(MaterialTables& tables, const std::string& materialDataPath,
                                    const std::string& programFolder,
                                    const LanguageTable& language) {
    const MasterFileState state =
        readMasterFile(tables, toFilesystemPath(joinPath(materialDataPath, masterFileName)));
    if (state == MasterFileState::loaded)
        return MasterLoadResult::loaded;
    if (state == MasterFileState::notCurrentFormat)
        return MasterLoadResult::notCurrentFormat;
    // The template is read from the program folder directly, not copied, so nothing on disk
    // changes.
    const char* templateName = language.isJapanese() ? japaneseTemplateName : otherTemplateName;
    // Only a template that cannot be opened stops here. A template in another format leaves the
    // tables as they were, and the old materials are still merged into them.
    if (readMasterFile(tables, toFilesystemPath(joinPath(programFolder, templateName))) ==
        MasterFileState::missing)
        return MasterLoadResult::templateCopyFailed;
    migrateOldMaterials(tables, materialDataPath);
    return MasterLoadResult::created;
}

void migrateOldMaterials(MaterialTables& tables, const std::string& materialDataPath) {
    auto reader = ItemReader::open(toFilesystemPath(joinPath(materialDataPath, oldMasterFileName)));
    if (!reader)
        return;
    std::string tag;
    reader->read(tag);
    // The tag alone picks the line format. Without it the reader rewinds, so the item just read as
    // a tag is read again as the first line's data.
    const bool nineItemLines = tag == oldMasterTag;
    if (!nineItemLines)
        reader->rewind();

    // Lines without a name give their index to the next line; a line cut
    // short by the end of the file is dropped.
    std::vector<MaterialRecord> materials;
    // Reading stops once capacity named materials have been kept; any further lines are ignored.
    while (!reader->atEnd() && materials.size() < MaterialTables::capacity) {
        MaterialRecord record;
        const int16_t position = countOf(materials.size());
        const ReadStatus status = nineItemLines ? readMaterialLine(*reader, record, position)
                                                : readOldMaterialLine(*reader, record, position);
        // A line cut short by the end of the file is dropped together with everything after it.
        if (status == ReadStatus::endOfFile)
            break;
        if (!record.name.empty())
            materials.push_back(std::move(record));
    }

    // Old materials are appended after the master's existing entries, each numbered by its
    // position. They are placed in otherGroup with colour 0 and the migrated factor. Nine-item
    // lines keep their free placement, while six-item lines get "0".
    for (const MaterialRecord& old : materials) {
        if (tables.materialMaster.size() >= MaterialTables::capacity)
            break;
        MaterialRecord entry{.number = countOf(tables.materialMaster.size()),
                             .width = old.width,
                             .thickness = old.thickness,
                             .length = old.length,
                             .unitPrice = old.unitPrice,
                             .name = old.name,
                             .freePlacement = nineItemLines ? old.freePlacement : "0",
                             .colour = 0,
                             .masterFactor = migratedMasterFactor,
                             .groupType = otherGroup};
        // The same filter as readMasterEntries, so a migrated entry is kept only if a reread
        // master would keep it.
        if (isKeptMasterEntry(entry))
            tables.materialMaster.push_back(std::move(entry));
    }
    // The work's materials receive every named old material, including any that no longer fit into
    // the master or were filtered out of it.
    tables.workMaterials = std::move(materials);
}

std::error_code writeMaterialMasterFile(const MaterialTables& tables,
                                        const std::filesystem::path& file) {
    // The blocks are always written as group types, an empty user group block, 3D models and then
    // parts. readMasterFile accepts them in any order.
    ItemWriter writer;
    writer.writeLine(masterTag);
    const int16_t groupCount = countOf(tables.groupTypes.size());
    writer.writeLine("[Group Type]", groupCount);
    for (int16_t k = 0; k < groupCount; ++k)
        writer.writeLine(tables.groupTypes[k].id, tables.groupTypes[k].name);
    // A count of 0 means a reader reads no entries for this block.
    writer.writeLine("[User Group Type]", int16_t{0});
    const int16_t modelCount = countOf(tables.modelEntries.size());
    writer.writeLine("[3DModel]", modelCount);
    for (int16_t k = 0; k < modelCount; ++k)
        writer.writeLine(tables.modelEntries[k].first, tables.modelEntries[k].second);
    const int16_t entryCount = countOf(tables.materialMaster.size());
    writer.writeLine("[Parts Data]", entryCount);
    for (int16_t k = 0; k < entryCount; ++k)
        writeMasterLine(writer, tables.materialMaster[k]);
    // The whole file is built in memory and saved in one step, and the save's error is returned.
    return writer.saveTo(file);
}

std::error_code writeMaterialMaster(const MaterialTables& tables,
                                    const std::string& materialDataPath) {
    return writeMaterialMasterFile(tables,
                                   toFilesystemPath(joinPath(materialDataPath, masterFileName)));
}

} // namespace hozokko
