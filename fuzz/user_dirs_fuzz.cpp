// Fuzzes the reading of user-dirs.dirs, where the documents folder is named.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/system.h"
#include "scratch_files.h"

using namespace hozokko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The file goes under config/, the folder the lookup below returns for XDG_CONFIG_HOME. HOME
    // is the scratch folder, and every other variable reads as an empty string.
    fuzzing::writeScratchFile("config/user-dirs.dirs", fuzzing::bytesOf(data, size));
    const std::string home = fuzzing::scratchFolder().string();
    locateDocumentsFolder([&](const std::string& name) -> std::string {
        if (name == "HOME")
            return home;
        if (name == "XDG_CONFIG_HOME")
            return home + "/config";
        return {};
    });
    return 0;
}
