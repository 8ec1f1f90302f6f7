// Fuzzes the resize-rule reader in its three layouts, and the reading of a
// work's display name from the same file.
#include <cstddef>
#include <cstdint>

#include "rules/resize_rule_file.h"
#include "scratch_files.h"
#include "work/work_tables.h"

using namespace hozokko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto system = fuzzing::scratchFolder() / "system";
    const auto file = ruleFilePath(system.string(), "ZZ_work.dtz");
    fuzzing::writeScratchFile(file.lexically_relative(fuzzing::scratchFolder()).string(),
                              fuzzing::bytesOf(data, size));

    WorkTables work;
    readResizeRulesFile(work, file);
    readWorkName(system.string(), "ZZ_work.dtz");
    return 0;
}
