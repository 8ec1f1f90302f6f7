// Reading and writing of app.sys.
#include "shell/settings.h"

#include <optional>

#include "base/item_reader.h"
#include "base/item_writer.h"
#include "base/paths.h"
#include "shell/language_table.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

constexpr const char* systemPathKey = "#system path"; // read only: older files
constexpr const char* systemDataPathKey = "#system data path";
constexpr const char* userDataPathKey = "#user data path";
constexpr const char* materialDataPathKey = "#zairyo data path";
constexpr const char* textureOnKey = "#texture_on";

constexpr LanguageText migrationQuestion{
    "旧バージョンのデータをMyDocumentフォルダの下に移行します。", 167};
constexpr LanguageText migrationTitle{"", 113};

// A damaged file is rewritten and read again; a complete file written by us
// reads to its end, so a second damaged read means the rewrite did not land.
constexpr int maxRewrites = 2;

std::string* fieldForKey(AppSettings& settings, const std::string& item) {
    if (item == systemPathKey)
        return &settings.currentWorkFolder;
    if (item == systemDataPathKey)
        return &settings.systemDataPath;
    if (item == userDataPathKey)
        return &settings.userDataPath;
    if (item == materialDataPathKey)
        return &settings.materialDataPath;
    return nullptr;
}

enum class KeysRead { complete, endedInsideValues };

// Applies every key of the file from the reader's position on. Items that
// are no key are skipped; a count or value that does not convert keeps the
// field as it was.
KeysRead readKeys(ItemReader& reader, AppSettings& settings) {
    for (;;) {
        std::string item;
        const ReadStatus status = reader.read(item);
        if (status == ReadStatus::endOfFile)
            return KeysRead::complete;
        if (status != ReadStatus::ok)
            continue;
        if (item == textureOnKey) {
            if (reader.read(settings.textureOn) == ReadStatus::endOfFile)
                return KeysRead::endedInsideValues;
            continue;
        }
        std::string* field = fieldForKey(settings, item);
        if (!field)
            continue;
        int32_t count = 0;
        if (reader.read(count) == ReadStatus::endOfFile)
            return KeysRead::endedInsideValues;
        // With several values the last one read wins.
        for (int32_t i = 0; i < count; ++i)
            if (reader.read(*field) == ReadStatus::endOfFile)
                return KeysRead::endedInsideValues;
    }
}

void finishReading(AppSettings& settings, std::string_view documentsFolder) {
    if (settings.userDataPath.empty())
        settings.userDataPath = defaultUserDataPath(documentsFolder);
    settings.userDataPath = normalizeSeparators(settings.userDataPath);
    settings.systemDataPath = normalizeSeparators(settings.systemDataPath);
    settings.materialDataPath = normalizeSeparators(settings.materialDataPath);
    settings.currentWorkFolder = settings.userDataPath;
}

std::error_code writeSettingsTo(const std::filesystem::path& file, AppSettings& settings,
                                std::string_view documentsFolder) {
    if (settings.userDataPath.empty())
        settings.userDataPath = defaultUserDataPath(documentsFolder);

    // Keys and counts stand bare on their lines, the paths are quoted.
    ItemWriter writer;
    const auto writePathKey = [&writer](const char* key, const std::string& value) {
        writer.writeBare(key);
        writer.endLine();
        writer.writeBare("1");
        writer.endLine();
        writer.writeLine(value);
    };
    writePathKey(systemDataPathKey, settings.systemDataPath);
    writePathKey(userDataPathKey, settings.userDataPath);
    writePathKey(materialDataPathKey, settings.materialDataPath);
    writer.writeBare(textureOnKey);
    writer.endLine();
    writer.writeLine(settings.textureOn);
    return writer.saveTo(file);
}

// Writes the current values over `file`, the one being read (never where a
// damaged "#system data path" points), and opens it again from the start.
// The new file replaces the old one only once it is whole.
std::optional<ItemReader> rewrite(const std::filesystem::path& file, AppSettings& settings,
                                  std::string_view documentsFolder) {
    if (writeSettingsTo(file, settings, documentsFolder))
        return std::nullopt;
    return ItemReader::open(file);
}

bool askMigration(const LanguageTable& language, Dialogs& dialogs) {
    const std::string title = text(language, migrationTitle);
    const std::string question = text(language, migrationQuestion);
    return dialogs.showMessage(question, title, MessageIcon::question, MessageButtons::yesNo) ==
           DialogAnswer::yes;
}

} // namespace

std::filesystem::path settingsFilePath(const AppSettings& settings) {
    return toFilesystemPath(joinPath(settings.systemDataPath, "app.sys"));
}

std::string defaultUserDataPath(std::string_view documentsFolder) {
    return joinPath(documentsFolder, "\\hozokkoV2\\data");
}

std::error_code writeSettings(AppSettings& settings, std::string_view documentsFolder) {
    return writeSettingsTo(settingsFilePath(settings), settings, documentsFolder);
}

SettingsReadOutcome readSettings(AppSettings& settings, std::string_view documentsFolder,
                                 const LanguageTable& language, Dialogs& dialogs) {
    SettingsReadOutcome outcome;
    const std::filesystem::path file = settingsFilePath(settings);
    std::optional<ItemReader> reader = ItemReader::open(file);

    if (!reader) {
        std::error_code error;
        if (std::filesystem::exists(file, error) || error)
            return outcome; // there but unreadable: the settings stay as they are
        outcome.migrationAsked = true;
        outcome.migrationRequested = askMigration(language, dialogs);
        // Moving the older version's data is left to the caller, which sees
        // the answer; either way the file now starts from the current values.
        reader = rewrite(file, settings, documentsFolder);
        if (!reader)
            return outcome;
    } else {
        // The first item tells the layouts apart. It is consumed here, so in
        // a file of the current layout the first key ("#system data path")
        // is not applied: the data folder stays the one this file was found in.
        std::string first;
        if (reader->read(first) == ReadStatus::ok)
            settings.currentWorkFolder = first;
        if (!first.starts_with('#')) {
            reader = rewrite(file, settings, documentsFolder);
            if (!reader)
                return outcome;
        }
    }

    // A file that ends inside a key's values is made whole again from the
    // values read so far and read anew. When that rewrite cannot be made the
    // reading ends with what it has rather than going round forever.
    bool complete = true;
    for (int rewrites = 0; readKeys(*reader, settings) == KeysRead::endedInsideValues;) {
        reader = ++rewrites > maxRewrites ? std::nullopt : rewrite(file, settings, documentsFolder);
        if (!reader) {
            complete = false;
            break;
        }
    }
    finishReading(settings, documentsFolder);
    outcome.completed = complete;
    return outcome;
}

} // namespace hozokko
