// The language table and the choice of the language file.
#include <gtest/gtest.h>

#include <map>

#include "shell/language_choice.h"
#include "shell/language_table.h"
#include "shell/texts.h"
#include "temp_folder.h"

namespace hozokko {
namespace {

using testing::TempFolder;

// Pairs the load's outcome with the table it filled.
struct Loaded {
    LanguageLoadOutcome outcome;
    LanguageTable table;
};

// Writes the text to Language.txt in a fresh folder and loads it; the code is preset to "stale" so
// each test sees whether the loader set it.
Loaded loadText(std::string_view text) {
    TempFolder folder;
    Loaded loaded;
    loaded.table.languageCode = "stale";
    loaded.outcome = loadLanguageTable(loaded.table, folder.write("Language.txt", text));
    return loaded;
}

TEST(LanguageTable, SingleJapaneseRecordChoosesJapaneseWithAnEmptyTable) {
    // A file holding only the record "JP","JP" chooses JP, column 0, one entry in column 0 and
    // none in column 1.
    const auto [outcome, table] = loadText("\"JP\",\"JP\"\r\n");
    EXPECT_EQ(outcome.result, LanguageLoadResult::loaded);
    EXPECT_EQ(table.languageCode, "JP");
    EXPECT_EQ(table.languageColumn, 0);
    ASSERT_EQ(table.languageTable[0].size(), 1u);
    EXPECT_EQ(table.languageTable[0][0], "JP");
    EXPECT_TRUE(table.languageTable[1].empty());
    // languageText reads the chosen column, here column 0, where entry 0 is "JP".
    EXPECT_EQ(languageText(table, 0), "JP");
}

TEST(LanguageTable, OtherLanguageStoresEveryRecordInBothColumns) {
    // Records may run across line ends: items are read one at a time.
    const auto [outcome, table] =
        loadText("0,\"日本語\",\"EN\"\r\n"
                 "113,\"確認\",\"Confirm\"\r\n"
                 "167,\r\n\"移行します。\",\r\n\"Move, then go on.\"\r\n");
    EXPECT_EQ(outcome.result, LanguageLoadResult::loaded);
    // The first record's third item gives the code EN and column 1; each later record holds an id,
    // the column 0 text and the column 1 text.
    EXPECT_EQ(table.languageCode, "EN");
    EXPECT_EQ(table.languageColumn, 1);
    EXPECT_EQ(languageText(table, 113), "Confirm");
    // Record 167 spans three lines and still fills both columns, and the comma inside the quotes
    // stays part of the text.
    EXPECT_EQ(languageText(table, 167), "Move, then go on.");
    EXPECT_EQ(table.languageTable[0][167], "移行します。");
    EXPECT_EQ(table.languageTable[0][0], "日本語");
    // An id with no record, one past the table and a negative one all give an empty text.
    EXPECT_EQ(languageText(table, 114), "");
    EXPECT_EQ(languageText(table, 5000), "");
    EXPECT_EQ(languageText(table, -1), "");

    // text takes the table entry for the id, "Confirm" here; after selectJapanese it falls back to
    // the literal it was given.
    EXPECT_EQ(text(table, LanguageText{"はい", 113}), "Confirm");
    LanguageTable japanese;
    selectJapanese(japanese);
    EXPECT_EQ(text(japanese, LanguageText{"はい", 113}), "はい");
}

TEST(LanguageTable, JapaneseRecordInTheMiddleStopsReading) {
    const auto [outcome, table] = loadText("0,\"a\",\"EN\"\r\n"
                                           "5,\"five\",\"FIVE\"\r\n"
                                           "6,\"x\",\"JP\"\r\n"
                                           "7,\"seven\",\"SEVEN\"\r\n");
    EXPECT_EQ(outcome.result, LanguageLoadResult::loaded);
    // The third item "JP" of record 6 switches to JP and column 0 and stops reading: record 6
    // stores nothing, record 7 is never read, and entry 0 becomes "JP".
    EXPECT_EQ(table.languageCode, "JP");
    EXPECT_EQ(table.languageColumn, 0);
    EXPECT_EQ(languageText(table, 0), "JP");
    EXPECT_EQ(languageText(table, 5), "five");
    EXPECT_EQ(table.languageTable[1][5], "FIVE");
    EXPECT_EQ(languageText(table, 6), "");
    EXPECT_EQ(languageText(table, 7), "");
}

TEST(LanguageTable, NumbersRoundToTheNearestEvenWhole) {
    const auto [outcome, table] = loadText("0,\"\",\"EN\"\r\n3.5,\"j\",\"four\"\r\n"
                                           "2.5,\"j\",\"two\"\r\n");
    ASSERT_EQ(outcome.result, LanguageLoadResult::loaded);
    // Ids round half to even: 3.5 goes to 4 and 2.5 to 2, so nothing lands on 3.
    EXPECT_EQ(languageText(table, 4), "four");
    EXPECT_EQ(languageText(table, 2), "two");
    EXPECT_EQ(languageText(table, 3), "");
}

TEST(LanguageTable, FileEndingInsideARecord) {
    struct Case {
        const char* text;
        LanguageLoadResult result;
        const char* languageCode;
    };
    // A record cut short after its id or its first text ends with a message and keeps EN; a lone
    // "JP" item, after a record or alone, still loads JP.
    const Case cases[] = {
        {"0,\"a\",\"EN\"\r\n1,\"b\"\r\n", LanguageLoadResult::endWithMessage, "EN"},
        {"0,\"a\",\"EN\"\r\n1\r\n", LanguageLoadResult::endWithMessage, "EN"},
        {"0,\"a\",\"EN\"\r\n\"JP\"\r\n", LanguageLoadResult::loaded, "JP"},
        {"\"JP\",\"JP\"", LanguageLoadResult::loaded, "JP"},
        {"\"JP\"", LanguageLoadResult::loaded, "JP"},
    };
    for (const Case& c : cases) {
        const auto [outcome, table] = loadText(c.text);
        EXPECT_EQ(outcome.result, c.result) << c.text;
        EXPECT_EQ(table.languageCode, c.languageCode) << c.text;
        if (c.result == LanguageLoadResult::endWithMessage)
            EXPECT_EQ(outcome.message, "A file required for this program was not found. "
                                       "Please update the latest version.");
        else
            EXPECT_EQ(languageText(table, 0), "JP") << c.text;
    }
}

TEST(LanguageTable, MissingFileChoosesNothing) {
    TempFolder folder;
    LanguageTable table;
    table.languageCode = "EN";
    table.languageColumn = 0;
    const auto outcome = loadLanguageTable(table, folder / "Language.txt");
    EXPECT_EQ(outcome.result, LanguageLoadResult::missingFile);
    // A missing file clears the code, sets column 1 and reports missingFile.
    EXPECT_EQ(table.languageCode, "");
    EXPECT_EQ(table.languageColumn, 1);
    EXPECT_EQ(languageText(table, 0), "");
}

TEST(LanguageTable, OtherReadErrorsEndWithoutAMessage) {
    // A non-numeric id, a negative id and the id 40000 each end the load without a message.
    for (const char* text :
         {"0,\"a\",\"EN\"\r\nabc,\"b\",\"B\"\r\n", "0,\"a\",\"EN\"\r\n-3,\"b\",\"B\"\r\n",
          "0,\"a\",\"EN\"\r\n40000,\"b\",\"B\"\r\n"}) {
        const auto [outcome, table] = loadText(text);
        EXPECT_EQ(outcome.result, LanguageLoadResult::endWithoutMessage) << text;
        EXPECT_TRUE(outcome.message.empty());
    }
    TempFolder folder;
    // A folder in place of the file also ends without a message.
    std::filesystem::create_directory(folder / "Language.txt");
    LanguageTable table;
    EXPECT_EQ(loadLanguageTable(table, folder / "Language.txt").result,
              LanguageLoadResult::endWithoutMessage);
}

TEST(LanguageChoice, CommandLineValues) {
    // An empty value is automatic; only lower-case "ja" and "en" are known, so "fr" and "JA" give
    // nullopt.
    EXPECT_EQ(parseLanguageChoice(""), LanguageChoice::automatic);
    EXPECT_EQ(parseLanguageChoice("ja"), LanguageChoice::japanese);
    EXPECT_EQ(parseLanguageChoice("en"), LanguageChoice::english);
    EXPECT_EQ(parseLanguageChoice("fr"), std::nullopt);
    EXPECT_EQ(parseLanguageChoice("JA"), std::nullopt);
}

TEST(LanguageChoice, LocaleTakesTheFirstVariableThatIsSet) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        LanguageChoice expected;
    };
    // The first non-empty of the three values decides: in these cases one starting with "ja" gives
    // Japanese, and anything else, "C" and all-empty included, gives English.
    const Case cases[] = {
        {"", "", "ja_JP.UTF-8", LanguageChoice::japanese},
        {"", "", "en_US.UTF-8", LanguageChoice::english},
        {"", "", "", LanguageChoice::english},
        {"C", "", "ja_JP.UTF-8", LanguageChoice::english},
        {"ja_JP.eucJP", "en_GB", "en_GB", LanguageChoice::japanese},
        {"", "ja", "en_US", LanguageChoice::japanese},
        {"", "de_DE", "ja_JP", LanguageChoice::english},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
}

TEST(LanguageChoice, FileForEachChoice) {
    const std::filesystem::path folder = "/opt/hozokko/data";
    std::map<std::string, std::string> variables{{"LANG", "ja_JP.UTF-8"}};
    // Names missing from the map read as empty through the map's operator[], so here only LANG has
    // a value.
    const EnvironmentLookup lookup = [&variables](const std::string& name) {
        return variables[name];
    };
    // Japanese and English pick their files directly; automatic follows LANG, ja_JP first and
    // en_US after.
    EXPECT_EQ(languageFileFor(folder, LanguageChoice::japanese, lookup), folder / "LanguageJP.txt");
    EXPECT_EQ(languageFileFor(folder, LanguageChoice::english, lookup), folder / "Language.txt");
    EXPECT_EQ(languageFileFor(folder, LanguageChoice::automatic, lookup),
              folder / "LanguageJP.txt");
    variables["LANG"] = "en_US.UTF-8";
    EXPECT_EQ(languageFileFor(folder, LanguageChoice::automatic, lookup), folder / "Language.txt");
}

} // namespace
} // namespace hozokko
