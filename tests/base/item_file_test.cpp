/*
 * Checks the item file format used for saved works. ItemWriter turns values into comma-separated
 * items, one record per CR LF line, with text in quotes and booleans and dates between # signs.
 * ItemReader reads the items back one at a time, across commas and line ends alike, and the round
 * trip also passes through the CP932 conversion. The reader tests fix its status rules: a field
 * that does not fit its target gives badField and leaves the target unchanged, reading past the
 * data gives endOfFile, and readAll reports the worst status of its reads. A save must replace a
 * file whole or not at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "base/item_reader.h"
#include "base/item_writer.h"
#include "base/text_encoding.h"

namespace hozokko {
namespace {

// The expected texts show the rules. Single keeps seven significant digits, so 1.5707964 becomes
// 1.570796 and 12345678 needs the E form 1.234568E+07, where double keeps all eight digits. Values
// as small as 1E-06 or as large as 1E+15 switch to the E form with a signed two-digit exponent. No
// trailing zeros are written.
TEST(ItemWriter, NumbersInThePlainFormsOfSingleAndDouble) {
    struct Case {
        double value;
        const char* single;
        const char* dbl;
    };
    const Case cases[] = {
        {19, "19", "19"},
        {38.5, "38.5", "38.5"},
        {0.6, "0.6", "0.6"},
        {-1000, "-1000", "-1000"},
        {0, "0", "0"},
        {1e-6, "1E-06", "1E-06"},
        {0.00001, "0.00001", "0.00001"},
        {12.35, "12.35", "12.35"},
        {1.5707964, "1.570796", "1.5707964"},
        {7500.05, "7500.05", "7500.05"},
        {12345678, "1.234568E+07", "12345678"},
        {1e15, "1E+15", "1E+15"},
        {-2.5e-7, "-2.5E-07", "-2.5E-07"},
        {0.1, "0.1", "0.1"},
    };
    for (const Case& c : cases) {
        // The value goes through float first, so the single column is what the nearest float
        // prints; 0.1 still comes out as 0.1 and not as its float expansion.
        EXPECT_EQ(formatSingle(static_cast<float>(c.value)), c.single) << c.value;
        EXPECT_EQ(formatDouble(c.value), c.dbl) << c.value;
    }
}

TEST(ItemWriter, RecordsAreCommaSeparatedLinesWithCrLf) {
    ItemWriter writer;
    // Strings come out quoted and numbers bare, and whole floats such as 38.0f are written as 38
    // with no decimal point.
    writer.writeLine(std::string("2x4"), int16_t{5}, 38.0f, 89.0f, 1820.0f, 0.0, int32_t{0},
                     std::string("0"), std::string("5"));
    // writeBare puts its text without quotes. write then adds a further item to the same record
    // after a comma, until endLine closes the record with CR LF.
    writer.writeBare("[zairyo]");
    writer.write(int16_t{12});
    writer.endLine();
    // Booleans become #TRUE# and #FALSE#. A date without a time of day is written as the date
    // alone, and one with a time adds it as hh:mm:ss with leading zeros.
    writer.writeLine(true, false, DateTime{2026, 12, 13}, DateTime{2026, 12, 13, 9, 30, 5});
    EXPECT_EQ(writer.text(), "\"2x4\",5,38,89,1820,0,0,\"0\",\"5\"\r\n"
                             "[zairyo],12\r\n"
                             "#TRUE#,#FALSE#,#2026-12-13#,#2026-12-13 09:30:05#\r\n");
}

TEST(ItemFile, EveryKindOfItemRoundTripsThroughCp932) {
    ItemWriter writer;
    // The name mixes kanji, a comma that must stay inside the quotes, and full-width and
    // half-width signs, so each has to survive both the quoting and the CP932 round trip.
    const std::string name = "合板12.0mm, 赤松 ＠ﾟ～";
    const DateTime stamp{2026, 1, 2, 3, 4, 5};
    // Each value sits at an edge: the smallest int16_t, a float that needs the E form, a float
    // with more digits than single keeps, a double with fifteen significant digits, and a
    // DateTime{} that must come back as a zero date.
    writer.writeLine(name, int16_t{-32768}, int32_t{6797796}, 1e-6f, 1.5707964f, 123456.789012345,
                     true, stamp, DateTime{});
    // An empty string is the first item of the second record.
    writer.writeLine(std::string(), std::string("last"));

    // Read back from CP932 bytes, as a saved file holds them, rather than from the writer's UTF-8
    // text.
    const std::string bytes = utf8ToCp932(writer.text());
    EXPECT_NE(bytes.find("\x8d\x87\x94\xc2"), std::string::npos) << "合板 in CP932";

    ItemReader reader(bytes);
    // empty starts as x and zero as a real date, so the asserts below show that reading overwrote
    // them.
    std::string text, empty = "x", last;
    int16_t small = 0;
    int32_t large = 0;
    float tiny = 0, angle = 0;
    double precise = 0;
    bool flag = false;
    DateTime date, zero{2000, 1, 1};
    EXPECT_EQ(reader.readAll(text, small, large, tiny, angle, precise, flag, date, zero),
              ReadStatus::ok);
    EXPECT_EQ(text, name);
    EXPECT_EQ(small, -32768);
    EXPECT_EQ(large, 6797796);
    EXPECT_FLOAT_EQ(tiny, 1e-6f);
    // The float was written with seven digits, so it comes back as 1.570796 and not as the
    // 1.5707964 that was given.
    EXPECT_FLOAT_EQ(angle, 1.570796f);
    EXPECT_DOUBLE_EQ(precise, 123456.789012345);
    EXPECT_TRUE(flag);
    EXPECT_EQ(date, stamp);
    EXPECT_TRUE(zero.isZero());
    EXPECT_EQ(reader.readAll(empty, last), ReadStatus::ok);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(last, "last");
    EXPECT_TRUE(reader.atEnd());
    // At the end, read gives endOfFile and leaves its target as it was.
    EXPECT_EQ(reader.read(last), ReadStatus::endOfFile);
    EXPECT_EQ(last, "last");
}

TEST(ItemReader, ItemsRunAcrossCommasAndLineEnds) {
    // Marker with a trailing comma and its count on the next line, unquoted
    // text, blanks around numbers, LF-only and CR LF line ends, a quoted item
    // holding commas, and a quoted item spanning a line end.
    ItemReader reader("[zairyo],\r\n 12 ,  3.5\n\"a,b\",\"two\r\nlines\"\r\n\r\n");
    std::string marker, quoted, spanning;
    int16_t count = 0;
    float value = 0;
    // A trailing comma before a line end makes no empty item, so 12 is the next item read. The
    // blank line after the last record adds no item either, so atEnd is true after five reads.
    EXPECT_EQ(reader.readAll(marker, count, value, quoted, spanning), ReadStatus::ok);
    EXPECT_EQ(marker, "[zairyo]");
    EXPECT_EQ(count, 12);
    EXPECT_FLOAT_EQ(value, 3.5f);
    EXPECT_EQ(quoted, "a,b");
    // The quoted item keeps its CR LF as part of the text.
    EXPECT_EQ(spanning, "two\r\nlines");
    EXPECT_TRUE(reader.atEnd());
}

TEST(ItemReader, WholeNumbersRoundHalvesToEven) {
    ItemReader reader("3.5,2.5,-2.5,1E+02,#TRUE#");
    int16_t a = 0, b = 0, c = 0, d = 0, e = 0;
    EXPECT_EQ(reader.readAll(a, b, c, d, e), ReadStatus::ok);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, -2);
    EXPECT_EQ(d, 100);
    EXPECT_EQ(e, -1);
}

TEST(ItemReader, ABadFieldKeepsItsTargetAndReadingGoesOn) {
    // Text where a number belongs, an out-of-range integer, a bad date, a
    // bad boolean and a string with bytes that are not CP932.
    ItemReader reader("abc,70000,#2026-13-45#,maybe,\"\x81\x7f\",9\r\n");
    float number = 7;
    int16_t small = 8;
    DateTime date{2001, 2, 3};
    bool flag = true;
    std::string text = "kept";
    int16_t after = 0;
    // Each failing read still moves past its item, which is why the last read finds the 9 and not
    // one of the bad fields.
    EXPECT_EQ(reader.read(number), ReadStatus::badField);
    // 70000 lies outside the int16_t range of -32768 to 32767, so it is refused rather than
    // wrapped or clamped.
    EXPECT_EQ(reader.read(small), ReadStatus::badField);
    EXPECT_EQ(reader.read(date), ReadStatus::badField);
    EXPECT_EQ(reader.read(flag), ReadStatus::badField);
    EXPECT_EQ(reader.read(text), ReadStatus::badField);
    EXPECT_EQ(reader.read(after), ReadStatus::ok);
    EXPECT_FLOAT_EQ(number, 7);
    EXPECT_EQ(small, 8);
    EXPECT_EQ(date, (DateTime{2001, 2, 3}));
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(after, 9);
}

TEST(ItemReader, ReadAllReportsTheWorstOutcome) {
    ItemReader reader("1,x,3");
    int16_t a = 0, b = 5, c = 0, d = 6;
    // readAll keeps going after a bad field: c still gets 3 though b failed, and the call returns
    // badField.
    EXPECT_EQ(reader.readAll(a, b, c), ReadStatus::badField);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 3);
    // With nothing left, readAll returns endOfFile and leaves d at 6.
    EXPECT_EQ(reader.readAll(d), ReadStatus::endOfFile);
    EXPECT_EQ(d, 6);
}

TEST(ItemReader, TruncatedFileEndsInsideARecord) {
    ItemReader reader("\"name\",1,2.5,\"unterminated");
    std::string name, tail;
    int16_t one = 0;
    float value = 0, missing = 4;
    // A quoted item cut off by the end of the data still yields its text with ok; only the read
    // after it reports endOfFile.
    EXPECT_EQ(reader.readAll(name, one, value, tail), ReadStatus::ok);
    EXPECT_EQ(tail, "unterminated");
    EXPECT_EQ(reader.read(missing), ReadStatus::endOfFile);
    EXPECT_FLOAT_EQ(missing, 4);
}

TEST(ItemReader, RandomBytesNeverCrashOrHang) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        // Each round uses a string of 0 to 399 random bytes.
        std::string bytes(static_cast<std::size_t>(random() % 400), '\0');
        for (char& c : bytes)
            c = static_cast<char>(byte(random));
        ItemReader reader(bytes);
        std::string text;
        float number = 0;
        DateTime date;
        bool flag = false;
        int guard = 0;
        // The guard caps the loop at 10000 rounds, so a reader that stops advancing fails the
        // check below instead of hanging the test. Statuses are ignored, because any outcome is
        // fine as long as reading moves forward.
        while (!reader.atEnd() && guard++ < 10000) {
            reader.readAll(text, number, date, flag);
        }
        EXPECT_LT(guard, 10000);
    }
}

// Each empty line is an empty item; asking atEnd before each one must not
// rescan the lines ahead, or a long run of them takes minutes.
TEST(ItemReader, ALongRunOfEmptyLinesReadsInOnePass) {
    std::string bytes;
    for (int i = 0; i < 256 * 1024; ++i)
        bytes += "\r\n";
    // 256 * 1024 CR LF pairs, each one an empty item, then one quoted item. The blank line after
    // that item ends the data and adds nothing.
    ItemReader reader(bytes + "\"last\"\r\n\r\n");
    int emptyItems = 0;
    std::string item;
    while (!reader.atEnd()) {
        ASSERT_EQ(reader.read(item), ReadStatus::ok);
        if (item.empty())
            ++emptyItems;
    }
    EXPECT_EQ(emptyItems, 256 * 1024);
    EXPECT_EQ(item, "last");
    EXPECT_EQ(reader.read(item), ReadStatus::endOfFile);
}

// saveTo returns false when it succeeds and true when it fails, as the ASSERT_FALSE after each
// good save and the EXPECT_TRUE for a missing folder show.
TEST(ItemFile, SaveReplacesTheFileOnlyWhenWrittenWhole) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "hozokko-item-file-test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "work.dtz";

    ItemWriter first;
    first.writeLine(std::string("初版"));
    ASSERT_FALSE(first.saveTo(path));
    ItemWriter second;
    second.writeLine(std::string("第二版"));
    ASSERT_FALSE(second.saveTo(path));

    auto reader = ItemReader::open(path);
    ASSERT_TRUE(reader);
    std::string text;
    EXPECT_EQ(reader->read(text), ReadStatus::ok);
    EXPECT_EQ(text, "第二版");
    // A single entry in the folder shows that the second save replaced the first file and left no
    // extra file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    // A save into a folder that does not exist fails and leaves nothing.
    EXPECT_TRUE(second.saveTo(folder / "missing" / "work.dtz"));
    EXPECT_FALSE(ItemReader::open(folder / "absent.dtz"));
    // open gives a result that tests false for a missing path and for a folder, and true only when
    // there is a file to read.
    EXPECT_FALSE(ItemReader::open(folder)) << "a folder is no file";
    fs::remove_all(folder);
}

TEST(TextEncoding, CharactersWithoutACp932FormBecomeQuestionMarks) {
    std::size_t replaced = 0;
    // utf8ToCp932 writes one ? for each character with no CP932 form and counts them through the
    // optional pointer. cp932ToUtf8 gives a result that tests false when the bytes are not valid
    // CP932.
    EXPECT_EQ(utf8ToCp932("a\xF0\x9F\x98\x80"
                          "b",
                          &replaced),
              "a?b");
    EXPECT_EQ(replaced, 1u);
    EXPECT_EQ(cp932ToUtf8("\xb6\xc5"), "ｶﾅ");
    EXPECT_FALSE(cp932ToUtf8("\x81"));
}

} // namespace
} // namespace hozokko
