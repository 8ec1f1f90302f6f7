// The resize-rule file of a work: the W, H and D rules of every part and the
// work's display name, kept in the program's data folder under the work's
// file name with "._" appended.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace hozokko {

struct WorkTables;

// systemDataPath/data/def/<work file name>._
std::filesystem::path ruleFilePath(const std::string& systemDataPath,
                                   const std::string& workFileName);

// Fills the rules of the parts and `workName` from the rule file of the open
// work (`workFileName`). A missing file is first written from the current
// tables. Unreadable items are skipped; absent fields keep their values.
// False, with nothing read or written, when the file is there but cannot be
// opened.
bool readResizeRules(WorkTables& work, const std::string& systemDataPath);

// Reads the rules and `workName` from a rule file named directly; false
// when the file cannot be opened (nothing is written then).
bool readResizeRulesFile(WorkTables& work, const std::filesystem::path& path);

// Writes the current rules and `workName` for the work file `fileName` in
// the current layout; while repeat copies follow the opened parts, also how
// many parts come before them, so a work saved with its copies reopens
// resizing as before. Returns false when the file could not be written.
bool writeResizeRules(const WorkTables& work, const std::string& systemDataPath,
                      const std::string& fileName);

// From the rule file of a work saved with repeat copies: how many of its
// parts come before the copies; 0 when the file says nothing of it.
int32_t readSavedOpenedPartCount(const std::filesystem::path& path);

// The display name stored in a work's rule file; the file name without its
// extension when none is stored. A missing file is written first.
std::string readWorkName(const std::string& systemDataPath, const std::string& fileName);

} // namespace hozokko
