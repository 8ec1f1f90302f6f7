// A program state over a temporary data folder, in Japanese or in the
// shipped English, with recorded dialogs: what the browser and download
// tests start from.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "application/application_state.h"
#include "platform/scripted_dialogs.h"
#include "shell/language_table.h"
#include "shell/temp_folder.h"

namespace hozokko::testing {

struct SampleFixture {
    explicit SampleFixture(bool english = false) {
        if (english)
            loadLanguageTable(state.shell.language,
                              std::filesystem::path(HOZOKKO_DEFAULT_DATA_DIR) / "Language.txt");
        else
            selectJapanese(state.shell.language);
        state.shell.settings.systemDataPath = temp.path().string();
    }

    // The sample folder: systemDataPath/data/def.
    std::filesystem::path samples() const { return temp / "data/def"; }

    static std::string bytesOf(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    TempFolder temp;
    ScriptedDialogs dialogs;
    ApplicationState state{dialogs};
};

} // namespace hozokko::testing
