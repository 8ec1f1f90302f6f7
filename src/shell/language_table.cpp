// Reading of the language table.
#include "shell/language_table.h"

#include <system_error>

#include "base/item_reader.h"
#include "base/rounding.h"

namespace hozokko {

namespace {

constexpr const char* incompleteFileMessage =
    "A file required for this program was not found. Please update the latest version.";

void storeEntry(std::vector<std::string>& column, std::size_t index, std::string text) {
    if (column.size() <= index)
        column.resize(index + 1);
    column[index] = std::move(text);
}

LanguageLoadOutcome loaded() {
    return {LanguageLoadResult::loaded, {}};
}
LanguageLoadOutcome endWithoutMessage() {
    return {LanguageLoadResult::endWithoutMessage, {}};
}

// A record cut short by the end of the file: a leading "JP" still means the
// Japanese file; anything else is a damaged file.
LanguageLoadOutcome incompleteRecord(LanguageTable& table, const std::string& firstField) {
    if (firstField == "JP") {
        selectJapanese(table);
        return loaded();
    }
    return {LanguageLoadResult::endWithMessage, incompleteFileMessage};
}

} // namespace

void selectJapanese(LanguageTable& table) {
    table.languageCode = "JP";
    table.languageColumn = 0;
    storeEntry(table.languageTable[0], 0, "JP");
}

LanguageLoadOutcome loadLanguageTable(LanguageTable& table, const std::filesystem::path& file) {
    table = LanguageTable{};
    table.languageColumn = 1;

    std::error_code error;
    if (std::filesystem::status(file, error).type() == std::filesystem::file_type::not_found)
        return {LanguageLoadResult::missingFile, {}};
    auto reader = ItemReader::open(file);
    if (!reader)
        return endWithoutMessage();

    bool firstRecord = true;
    for (;;) {
        std::string numberText, text0, text1;
        ReadStatus status = reader->read(numberText);
        if (status == ReadStatus::endOfFile)
            return loaded();
        if (status == ReadStatus::ok)
            status = reader->read(text0);
        if (status == ReadStatus::ok)
            status = reader->read(text1);
        if (status == ReadStatus::endOfFile)
            return incompleteRecord(table, numberText);
        // Text that is not CP932 cannot be shown; the file is unusable.
        if (status == ReadStatus::badField)
            return endWithoutMessage();

        if (text1 == "JP") {
            selectJapanese(table);
            return loaded();
        }
        if (firstRecord)
            table.languageCode = text1;
        firstRecord = false;

        // A number that is not a whole 16-bit value, or a negative one, names
        // no entry of the table: treated like any other read error.
        const auto number = parseItemNumber(numberText);
        const auto index = number ? tryCInt(*number) : std::nullopt;
        if (!index || *index < 0)
            return endWithoutMessage();
        storeEntry(table.languageTable[0], static_cast<std::size_t>(*index), std::move(text0));
        storeEntry(table.languageTable[1], static_cast<std::size_t>(*index), std::move(text1));
    }
}

std::string languageText(const LanguageTable& table, int number) {
    const auto& column = table.languageTable[table.languageColumn == 0 ? 0 : 1];
    if (number < 0 || static_cast<std::size_t>(number) >= column.size())
        return {};
    return column[static_cast<std::size_t>(number)];
}

} // namespace hozokko
