// Checks of the language files shipped beside the program: they are data,
// edited by hand in their UTF-8 master, and a slip there (a lost quote, a
// missing field, a dropped number) would blank or shift texts on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "base/item_reader.h"

namespace hozokko {
namespace {

const std::filesystem::path dataDir = HOZOKKO_DEFAULT_DATA_DIR;

struct Record {
    int line = 0;
    std::string number; // as written, to see that it is a plain whole number
    std::string japanese;
    std::string other;
};

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every text number the code asks the language table for, found in the
// sources: a numbered text is written {"Japanese", number} (see
// shell/texts.h), the table's own entries are read with languageText.
std::vector<int> numbersInCode() {
    static const std::regex numbered(R"re(\{\s*(?:"(?:[^"\\]|\\.)*"\s*)+,\s*(\d+)\s*\})re");
    static const std::regex direct(R"re(languageText\(\s*\w+\s*,\s*(\d+)\s*\))re");
    std::vector<int> numbers;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(HOZOKKO_SOURCE_DIR "/src")) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h")
            continue;
        const std::string code = fileBytes(entry.path());
        for (const std::regex* pattern : {&numbered, &direct})
            for (std::sregex_iterator it(code.begin(), code.end(), *pattern), end; it != end; ++it)
                numbers.push_back(std::stoi((*it)[1].str()));
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Reads three items per record and insists that each record is exactly one
// line: a missing or extra item shifts the next record off its line.
std::vector<Record> readRecords(const std::filesystem::path& path) {
    std::vector<Record> records;
    auto reader = ItemReader::open(path);
    if (!reader) {
        ADD_FAILURE() << "cannot open " << path;
        return records;
    }
    while (!reader->atEnd()) {
        Record record;
        record.line = reader->lineNumber();
        const ReadStatus status = reader->readAll(record.number, record.japanese, record.other);
        EXPECT_EQ(status, ReadStatus::ok) << "record on line " << record.line;
        if (status != ReadStatus::ok)
            break;
        if (!reader->atEnd()) {
            EXPECT_EQ(reader->lineNumber(), record.line + 1)
                << "record on line " << record.line << " has not exactly three items";
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::optional<int> plainNumber(const std::string& text) {
    if (text.empty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

TEST(ShippedLanguageFile, LinesEndWithCrLf) {
    for (const char* name : {"Language.txt", "LanguageJP.txt"}) {
        const std::string bytes = fileBytes(dataDir / name);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes.back(), '\n') << name;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << ": bare line feed at " << i;
            }
            if (bytes[i] == '\r') {
                EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n')
                    << name << ": bare carriage return at " << i;
            }
        }
    }
}

TEST(ShippedLanguageFile, WholeRecordsWithUniqueAscendingNumbers) {
    const auto records = readRecords(dataDir / "Language.txt");
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().other, "EN") << "the first record names the language";

    int previous = -1;
    for (const Record& record : records) {
        const auto number = plainNumber(record.number);
        ASSERT_TRUE(number) << "line " << record.line << ": number \"" << record.number << '"';
        EXPECT_GT(*number, previous) << "line " << record.line << ": not ascending or repeated";
        previous = *number;
        EXPECT_FALSE(record.other.empty()) << "text " << *number << " has no English";
        EXPECT_FALSE(record.japanese.empty()) << "text " << *number << " has no Japanese";
        // A "JP" in the third item would switch the program to Japanese and
        // stop reading there.
        EXPECT_NE(record.other, "JP") << "text " << *number;
    }
}

TEST(ShippedLanguageFile, HoldsEveryNumberInUse) {
    std::vector<int> present;
    for (const Record& record : readRecords(dataDir / "Language.txt"))
        if (const auto number = plainNumber(record.number))
            present.push_back(*number);
    const std::vector<int> wanted = numbersInCode();
    // The windows, messages and printouts use well over a few texts; finding
    // none means the pattern no longer matches how the code writes them.
    EXPECT_GT(wanted.size(), 30u);
    for (const int number : wanted)
        EXPECT_NE(std::find(present.begin(), present.end(), number), present.end())
            << "text " << number << " is used by the code but missing from Language.txt";
}

TEST(ShippedLanguageFile, JapaneseFileIsTheSingleJpRecord) {
    auto reader = ItemReader::open(dataDir / "LanguageJP.txt");
    ASSERT_TRUE(reader);
    std::string first, second;
    EXPECT_EQ(reader->readAll(first, second), ReadStatus::ok);
    EXPECT_EQ(first, "JP");
    EXPECT_EQ(second, "JP");
    EXPECT_TRUE(reader->atEnd());
}

} // namespace
} // namespace hozokko
