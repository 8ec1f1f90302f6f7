// The process-wide state of the application shell: the texts of the chosen
// language, the folders and switches of the settings file, the part colour
// palette and the start-up values derived from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hozokko {

struct LanguageTable {
    // languageTable[column][number]; column 0 Japanese, column 1 the other language.
    std::array<std::vector<std::string>, 2> languageTable;
    std::string languageCode; // "JP" for Japanese; empty until loaded
    int16_t languageColumn = 1;

    bool isJapanese() const { return languageCode == "JP"; }
};

struct AppSettings {
    std::string systemDataPath;
    std::string userDataPath;
    std::string materialDataPath;
    std::string currentWorkFolder;
    int16_t textureOn = 0;
};

struct ColourPalette {
    static constexpr int lastEntry = 200;
    std::array<uint32_t, lastEntry + 1> paletteColour{};
    std::array<uint32_t, lastEntry + 1> paletteContrast{};
};

struct ShellState {
    LanguageTable language;
    AppSettings settings;
    ColourPalette palette;
    std::string browserCommand;
    // The program's web site (HOZOKKO_WEB_SITE); empty hides the link to it.
    std::string webSite;
    std::string appTitle;
    std::string uiFontName;
    std::string uiFontNameProportional;
    // Folder of the shipped data (Language.txt, the material templates).
    std::string programFolder;
    // The user's documents folder as found at start-up; empty when the
    // system could not name it. The program's folders are derived from it.
    std::string documentsFolder;
    // Which drawing area the mouse last moved over (see the wheel zoom).
    int16_t mouseOverArea = 0;
};

} // namespace hozokko
