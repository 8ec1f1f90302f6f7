/*
 * Tests the rule file of a work, kept beside the system data path at ruleFilePath(data path, work
 * file name). readResizeRules fills each part's three direction rules from it, and
 * writeResizeRules writes them back. The fixture points systemDataPath at a fresh temporary folder
 * and writes test files in CP932 from UTF-8 text. The file's first item, a tag, chooses its
 * layout: "[H1.0.2]" holds keyed items after "[No.]" part numbers, while "[H1.0.1]" and "[H1.0.0]"
 * hold comma lines of fixed fields. A missing file is first written from the current tables and
 * then read, and readWorkName takes the name either from the file or from the work file name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "application/application_state.h"
#include "base/item_reader.h"
#include "base/text_encoding.h"
#include "platform/scripted_dialogs.h"
#include "rules/resize_rule_file.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;

class ResizeRuleFile : public ::testing::Test {
protected:
    // The folder is removed first so that a leftover of an earlier run with the same seed and test
    // name cannot feed old files to the reader.
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("hozokko-rules-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // Every reader and writer below finds the rule file under this path, so all files stay
        // inside the test folder.
        state.shell.settings.systemDataPath = folder.string();
        state.work.workFileName = "本棚.dtz";
    }
    void TearDown() override { fs::remove_all(folder); }

    // The test text is UTF-8; the file receives CP932 bytes, the encoding these tests write rule
    // files in.
    void writeRuleFile(const std::string& utf8) {
        const fs::path path = ruleFilePath(folder.string(), state.work.workFileName);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << utf8ToCp932(utf8);
    }

    // Parts are indexed by part number, with part 0 the slot before any number, and rules by the
    // direction constants ruleW, ruleH and ruleD.
    const ResizeRule& rule(int part, int direction) const {
        return state.work.parts[static_cast<std::size_t>(part)]
            .rules[static_cast<std::size_t>(direction)];
    }

    fs::path folder;
    ScriptedDialogs dialogs;
    // Declared after dialogs because members are built in declaration order, and state is given
    // dialogs when it is built.
    ApplicationState state{dialogs};
};

TEST_F(ResizeRuleFile, KeyedLayoutFollowsPartNumbersAndKeysBeforeTheFirstNumberGoToPartZero) {
    state.work.workName = "kept";
    // Trace: "[W][Xmove]" 7 comes before any "[No.]" and lands in part 0. "[No.]" 3 sends Length
    // 50 and RptIntrval 12.5 to part 3. The "unknown" item is passed over, and the following
    // "[No.]" 1 takes Wide -100.
    writeRuleFile("\"[H1.0.2]\"\r\n\"[W][Xmove]\"\r\n7\r\n"
                  "\"[No.]\"\r\n3\r\n\"[H][Length]\"\r\n50\r\n\"[D][RptIntrval]\"\r\n12.5\r\n"
                  "\"unknown\"\r\n\"[No.]\"\r\n1\r\n\"[W][Wide]\"\r\n-100\r\n"
                  "\"[No.]\"\r\n5000\r\n\"[W][Length]\"\r\n1\r\n");
    readResizeRules(state.work, state.shell.settings.systemDataPath);
    EXPECT_FLOAT_EQ(rule(0, ruleW).Xmove, 7);
    EXPECT_FLOAT_EQ(rule(3, ruleH).Length, 50);
    EXPECT_FLOAT_EQ(rule(3, ruleD).RptIntrval, 12.5);
    EXPECT_FLOAT_EQ(rule(1, ruleW).Wide, -100);
    // The file holds no "[Name.]" item.
    EXPECT_EQ(state.work.workName, "kept") << "no name in the file leaves the name alone";
}

// 256K empty lines before the rules once took minutes; they read in one pass.
TEST_F(ResizeRuleFile, RulesAfterALongRunOfEmptyLinesAreRead) {
    std::string text = "\"[H1.0.2]\"\r\n";
    for (int i = 0; i < 256 * 1024; ++i)
        text += "\r\n";
    // 262144 CRLF lines separate the tag from the name and the rules; the test checks that the
    // values after them still arrive.
    writeRuleFile(text + "\"[Name.]\"\r\n\"far\"\r\n\"[No.]\"\r\n2\r\n\"[W][Length]\"\r\n40\r\n");
    readResizeRules(state.work, state.shell.settings.systemDataPath);
    EXPECT_EQ(state.work.workName, "far");
    EXPECT_FLOAT_EQ(rule(2, ruleW).Length, 40);
}

TEST_F(ResizeRuleFile, ARuleFileThatCannotBeOpenedIsLeftAsItIsAndReported) {
    // A folder in the file's place cannot be opened, even by root.
    const fs::path path = ruleFilePath(folder.string(), state.work.workFileName);
    // Creating path/inside makes the rule file's own path a directory.
    fs::create_directories(path / "inside");
    state.work.parts[1].rules[ruleW].Length = 40;
    EXPECT_FALSE(readResizeRules(state.work, state.shell.settings.systemDataPath));
    EXPECT_TRUE(fs::is_directory(path / "inside")) << "nothing written in its place";
    EXPECT_FLOAT_EQ(rule(1, ruleW).Length, 40) << "the tables are left as they were";

    // With the directory gone the file is simply missing, so the read succeeds by writing it from
    // the tables.
    fs::remove_all(path);
    EXPECT_TRUE(readResizeRules(state.work, state.shell.settings.systemDataPath));
    EXPECT_TRUE(fs::is_regular_file(path)) << "a missing file is written from the tables";
}

TEST_F(ResizeRuleFile, OlderLayoutsFillOnlyTheirFields) {
    struct Case {
        const char* tag;
        int fields; // per direction, in file order from Length
    };
    for (const Case c : {Case{"[H1.0.1]", 5}, Case{"[H1.0.0]", 4}}) {
        // Every part is reset before each layout so values read in the first case cannot satisfy
        // the second.
        state.work.parts.assign(state.work.parts.size(), PartRecord{});
        std::string text = std::string("\"") + c.tag + "\"\r\n";
        for (int part = 1; part <= 2; ++part) {
            for (int i = 0; i < 3 * c.fields; ++i)
                text += std::to_string(part * 100 + i) + ",";
            // Each line holds one part: 3 x fields numbers, W then H then D, each from Length,
            // followed by six 9s that no field may take.
            text += "9,9,9,9,9,9\r\n";
        }
        writeRuleFile(text);
        readResizeRules(state.work, state.shell.settings.systemDataPath);
        for (int part = 1; part <= 2; ++part) {
            for (int d = 0; d < 3; ++d) {
                // Trace for "[H1.0.1]", part 1: W reads 100 to 104 and H starts at 100 + 1 * 5 =
                // 105. Under "[H1.0.0]" there are four fields, so H starts at 104 and Wide stays
                // 0.
                const float base = static_cast<float>(part * 100 + d * c.fields);
                EXPECT_FLOAT_EQ(rule(part, d).Length, base) << c.tag;
                EXPECT_FLOAT_EQ(rule(part, d).Xmove, base + 1) << c.tag;
                EXPECT_FLOAT_EQ(rule(part, d).Ymove, base + 2) << c.tag;
                EXPECT_FLOAT_EQ(rule(part, d).Zmove, base + 3) << c.tag;
                EXPECT_FLOAT_EQ(rule(part, d).Wide, c.fields == 5 ? base + 4 : 0) << c.tag;
                EXPECT_FLOAT_EQ(rule(part, d).Wmin, 0) << c.tag;
                EXPECT_FLOAT_EQ(rule(part, d).RptIntrval, 0) << c.tag;
            }
        }
        // Only two lines were written, so part 3 keeps its defaults.
        EXPECT_EQ(rule(3, ruleW), ResizeRule{}) << c.tag;
    }
}

TEST_F(ResizeRuleFile, UnknownTagReadsNothing) {
    state.work.parts[1].rules[ruleW].Xmove = 42;
    writeRuleFile("\"[H9.9.9]\"\r\n\"[No.]\"\r\n1\r\n\"[W][Xmove]\"\r\n7\r\n");
    readResizeRules(state.work, state.shell.settings.systemDataPath);
    // A tag of no known layout leaves the tables as they were.
    EXPECT_FLOAT_EQ(rule(1, ruleW).Xmove, 42);
}

TEST_F(ResizeRuleFile, WrittenRulesReadBackExactly) {
    state.work.partCount = 5;
    state.work.workName = "小さな本棚, 改";
    for (int part = 1; part <= 5; ++part) {
        for (auto& r : state.work.parts[static_cast<std::size_t>(part)].rules) {
            float* fields[] = {&r.Xmove, &r.Ymove, &r.Zmove, &r.Length,   &r.Wide,
                               &r.Lmin,  &r.Lmax,  &r.Wmin,  &r.Wmax,     &r.RptNo,
                               &r.RptX,  &r.RptY,  &r.RptZ,  &r.RptCount, &r.RptIntrval};
            // Values on the 0.05-mm grid, signs alternating, and one tiny value.
            int step = part * 1000;
            for (float* field : fields) {
                *field = static_cast<float>((step % 2 ? -0.05 : 0.05) * step);
                step += 37;
            }
            // Overwrites the last field with a value far below the 0.05 grid, to check that small
            // values survive the write as well.
            r.RptIntrval = 1e-6f;
        }
    }
    ASSERT_TRUE(
        writeResizeRules(state.work, state.shell.settings.systemDataPath, state.work.workFileName));

    // The written values are copied before the tables and the name are cleared, so the read-back
    // is compared against what was saved.
    const auto written = state.work.parts;
    state.work.parts.assign(state.work.parts.size(), PartRecord{});
    state.work.workName.clear();
    readResizeRules(state.work, state.shell.settings.systemDataPath);
    for (int part = 1; part <= 5; ++part)
        EXPECT_EQ(state.work.parts[static_cast<std::size_t>(part)].rules,
                  written[static_cast<std::size_t>(part)].rules)
            << part;
    EXPECT_EQ(state.work.workName, "小さな本棚, 改");

    // The file lists Length first in each direction.
    auto reader = ItemReader::open(ruleFilePath(folder.string(), state.work.workFileName));
    ASSERT_TRUE(reader);
    std::string items[6];
    // The first six items are the tag, "[Name.]", the name, "[No.]", the part number and the first
    // rule key.
    reader->readAll(items[0], items[1], items[2], items[3], items[4], items[5]);
    EXPECT_EQ(items[0], "[H1.0.2]");
    EXPECT_EQ(items[1], "[Name.]");
    EXPECT_EQ(items[3], "[No.]");
    EXPECT_EQ(items[5], "[W][Length]");
}

TEST_F(ResizeRuleFile, MissingFileIsWrittenFromTheCurrentTablesThenRead) {
    state.work.partCount = 1;
    state.work.parts[1].rules[ruleH].Ymove = 100;
    // The file does not exist yet, so the tables are written out and read back in. Ymove 100
    // survives the round trip.
    readResizeRules(state.work, state.shell.settings.systemDataPath);
    EXPECT_TRUE(fs::exists(ruleFilePath(folder.string(), state.work.workFileName)));
    EXPECT_FLOAT_EQ(rule(1, ruleH).Ymove, 100);
}

TEST_F(ResizeRuleFile, WorkNameFromTheFileOrTheFileName) {
    struct Case {
        const char* fileName;
        const char* ruleText; // nullptr: no rule file yet
        const char* expected;
    };
    const Case cases[] = {
        {"本棚.dtz", nullptr, "本棚"},
        {"abc", nullptr, ""},
        {"ab.d", nullptr, ""},
        {"箱.dtz", "\"[H1.0.2]\"\r\n\"[No.]\"\r\n0\r\n\"[Name.]\"\r\n\"道具箱\"\r\n", "道具箱"},
        {"箱2.dtz", "\"[H1.0.1]\"\r\n\"[Name.]\"\r\n\"x\"\r\n", "箱2"},
        {"箱3.dtz",
         "\"[H1.0.2]\"\r\n\"[No.]\"\r\n1\r\n\"[W][Length]\"\r\n1\r\n\"[Name.]\"\r\n\"late\"\r\n",
         "箱3"},
    };
    for (const Case& c : cases) {
        state.work.workFileName = c.fileName;
        if (c.ruleText)
            writeRuleFile(c.ruleText);
        EXPECT_EQ(readWorkName(state.shell.settings.systemDataPath, c.fileName), c.expected)
            << c.fileName;
        // Every call leaves a rule file behind, including the calls where none existed before.
        EXPECT_TRUE(fs::exists(ruleFilePath(folder.string(), c.fileName))) << c.fileName;
    }
}

TEST_F(ResizeRuleFile, ASavedWorkWithRepeatCopiesKeepsItsOpenedPartCount) {
    WorkTables& work = state.work;
    work.workName = "本棚";
    work.partCount = 8;
    work.parts[1].rules[ruleH].RptNo = 3;
    // Pairs of opened count and expected saved count. 6 of 8 parts is saved; opened equal to
    // partCount (8) and 0 are both read back as 0.
    for (const auto& [opened, written] : {std::pair{6, 6}, std::pair{8, 0}, std::pair{0, 0}}) {
        work.openedPartCount = opened;
        ASSERT_TRUE(writeResizeRules(work, folder.string(), "保存.dtz"));
        const fs::path path = ruleFilePath(folder.string(), "保存.dtz");
        EXPECT_EQ(readSavedOpenedPartCount(path), written) << opened;
        // The name and the rules read as from any rule file.
        EXPECT_EQ(readWorkName(folder.string(), "保存.dtz"), "本棚") << opened;
        // Fresh tables show that the saved file reads on its own, with the repeat count RptNo
        // intact.
        WorkTables read;
        ASSERT_TRUE(readResizeRulesFile(read, path));
        EXPECT_EQ(read.parts[1].rules[ruleH].RptNo, 3) << opened;
    }
    // A missing file gives 0.
    EXPECT_EQ(readSavedOpenedPartCount(folder / "missing._"), 0);
}

} // namespace
} // namespace hozokko
