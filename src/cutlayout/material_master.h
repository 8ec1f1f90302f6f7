// The material master NewZairyo.dat: loading it (creating it from the
// shipped template when it is missing), taking over the materials of the old
// Zairyo.dat, and writing it back.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/dialogs.h"
#include "shell/shell_state.h"
#include "work/material_record.h"

namespace hozokko {

enum class MasterLoadResult {
    loaded,             // read from the existing master
    created,            // made from the template, old materials taken over, written
    notCurrentFormat,   // the master does not start with "[V2R200]": nothing loaded
    templateCopyFailed, // no master and the template could not be copied: nothing loaded
};

// Loads `materialDataPath`\NewZairyo.dat into the master, group and model
// tables. A missing master is first copied from the program folder's
// Zairyo.tbl (Japanese interface, after telling the user) or ZairyoEN.tbl.
MasterLoadResult loadMaterialMaster(MaterialTables& tables, const std::string& materialDataPath,
                                    const std::string& programFolder, const LanguageTable& language,
                                    Dialogs& dialogs);

// The tables loadMaterialMaster would load, with nothing written and nobody
// asked: the existing master, else the language's template with the old
// materials taken over (`created` then means "made in memory only").
MasterLoadResult readMaterialMaster(MaterialTables& tables, const std::string& materialDataPath,
                                    const std::string& programFolder,
                                    const LanguageTable& language);

// Reads `materialDataPath`\Zairyo.dat (headerless six-item lines or
// "[V2R100]" and nine-item lines) into the work's materials and appends
// them to the master in the group "other". A missing file changes nothing.
void migrateOldMaterials(MaterialTables& tables, const std::string& materialDataPath);

// Writes `materialDataPath`\NewZairyo.dat from the tables.
std::error_code writeMaterialMaster(const MaterialTables& tables,
                                    const std::string& materialDataPath);

// The same file format at any path; the shipped templates are written with it.
std::error_code writeMaterialMasterFile(const MaterialTables& tables,
                                        const std::filesystem::path& file);

} // namespace hozokko
