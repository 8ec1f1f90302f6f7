// Fuzzes the reading of the language table Language.txt.
#include <cstddef>
#include <cstdint>

#include "scratch_files.h"
#include "shell/language_table.h"

using namespace hozokko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The input becomes Language.txt in the scratch folder. After the load, looking up text 1
    // reads from whatever table was built.
    const auto file = fuzzing::writeScratchFile("Language.txt", fuzzing::bytesOf(data, size));
    LanguageTable table;
    loadLanguageTable(table, file);
    languageText(table, 1);
    return 0;
}
