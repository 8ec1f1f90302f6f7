// Fuzzes the material readers: the input is read as the material master
// NewZairyo.dat, as the shipped template a missing master is made from, and
// as the old Zairyo.dat whose materials are taken over.
#include <cstddef>
#include <cstdint>

#include "cutlayout/material_master.h"
#include "platform/scripted_dialogs.h"
#include "scratch_files.h"
#include "shell/language_table.h"

using namespace hozokko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzing::bytesOf(data, size);
    const std::string folder = fuzzing::scratchFolder().string();
    ScriptedDialogs dialogs;
    LanguageTable english;
    english.languageCode = "EN";
    english.languageColumn = 1;

    // The master itself.
    fuzzing::writeScratchFile("NewZairyo.dat", bytes);
    fuzzing::removeScratchFile("Zairyo.dat");
    MaterialTables master;
    loadMaterialMaster(master, folder, folder, english, dialogs);

    // No master: the template becomes it, and the old materials come along.
    fuzzing::removeScratchFile("NewZairyo.dat");
    fuzzing::writeScratchFile("ZairyoEN.tbl", bytes);
    fuzzing::writeScratchFile("Zairyo.dat", bytes);
    MaterialTables created;
    loadMaterialMaster(created, folder, folder, english, dialogs);
    return 0;
}
