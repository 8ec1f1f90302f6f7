// Fuzzes the reading of the settings file app.sys, rewrites of a damaged or
// older file included.
#include <cstddef>
#include <cstdint>

#include "platform/scripted_dialogs.h"
#include "scratch_files.h"
#include "shell/language_table.h"
#include "shell/settings.h"

using namespace hozokko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto file = fuzzing::writeScratchFile("system/app.sys", fuzzing::bytesOf(data, size));
    AppSettings settings;
    settings.systemDataPath = file.parent_path().string();
    settings.materialDataPath = settings.systemDataPath;
    LanguageTable japanese;
    selectJapanese(japanese);
    ScriptedDialogs dialogs;
    readSettings(settings, fuzzing::scratchFolder().string(), japanese, dialogs);
    return 0;
}
