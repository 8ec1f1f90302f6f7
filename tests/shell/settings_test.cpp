// Reading and writing of the settings file app.sys.
#include <gtest/gtest.h>

#include "platform/scripted_dialogs.h"
#include "shell/language_table.h"
#include "shell/settings.h"
#include "temp_folder.h"

namespace hozokko {
namespace {

using testing::TempFolder;

// Both the system and material data paths point at a fresh hozokkoV2 folder under a temporary
// documents folder, so app.sys is read and written there; messages come from the Japanese table
// and are answered by the scripted dialogs.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        documents = temp.path().string();
        std::filesystem::create_directories(temp / "hozokkoV2");
        settings.systemDataPath = documents + "/hozokkoV2";
        settings.materialDataPath = documents + "/hozokkoV2";
        selectJapanese(japanese);
    }

    // These go through TempFolder, so the test handles UTF-8 text while the file on disk holds
    // CP932 bytes.
    std::string file() const { return temp.read("hozokkoV2/app.sys"); }
    void writeFile(std::string_view text) { temp.write("hozokkoV2/app.sys", text); }
    SettingsReadOutcome read() { return readSettings(settings, documents, japanese, dialogs); }

    // Builds the exact current layout: each key on a "#" line, then a count of values, then that
    // many quoted values, with CRLF line ends; texture_on takes a bare number and the system path
    // is always settings.systemDataPath.
    std::string layoutOf(const std::string& user, const std::string& material, int texture) {
        return "#system data path\r\n1\r\n\"" + settings.systemDataPath + "\"\r\n" +
               "#user data path\r\n1\r\n\"" + user + "\"\r\n" + "#zairyo data path\r\n1\r\n\"" +
               material + "\"\r\n" + "#texture_on\r\n" + std::to_string(texture) + "\r\n";
    }

    TempFolder temp;
    std::string documents;
    AppSettings settings;
    LanguageTable japanese;
    ScriptedDialogs dialogs;
};

TEST_F(Settings, WrittenLayoutReadsBack) {
    settings.textureOn = 1;
    // A false return from writeSettings counts as success here; writing also fills userDataPath
    // with documents + "/hozokkoV2/data".
    ASSERT_FALSE(writeSettings(settings, documents));
    const std::string user = documents + "/hozokkoV2/data";
    EXPECT_EQ(settings.userDataPath, user);
    EXPECT_EQ(file(), layoutOf(user, settings.materialDataPath, 1));

    // userDataPath and textureOn are cleared before reading, so matching values prove they came
    // from the file; migrationAsked stays false because the file exists.
    AppSettings before = settings;
    settings.userDataPath.clear();
    settings.textureOn = 0;
    const auto outcome = read();
    EXPECT_TRUE(outcome.completed);
    EXPECT_FALSE(outcome.migrationAsked);
    EXPECT_EQ(settings.userDataPath, user);
    EXPECT_EQ(settings.textureOn, 1);
    EXPECT_EQ(settings.currentWorkFolder, user);
    EXPECT_EQ(settings.systemDataPath, before.systemDataPath);
}

// A file without "#" keys is an older layout: it is accepted without any message, the in-memory
// user path is kept, and the file is rewritten in the current layout.
TEST_F(Settings, OlderLayoutIsReplacedByTheCurrentOne) {
    settings.userDataPath = "/home/u/works";
    writeFile("\"C:\\old\\hozokko\\data\"\r\n\"x\",3\r\n");
    const auto outcome = read();
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(file(), layoutOf("/home/u/works", settings.materialDataPath, 0));
    EXPECT_EQ(settings.currentWorkFolder, "/home/u/works");
    EXPECT_TRUE(dialogs.messages.empty());
}

// A count of 2 is followed by two values and the later one is kept; the unknown item and the
// unknown "#system path" key are skipped.
TEST_F(Settings, LastOfSeveralValuesWinsAndTheFirstKeyIsTheLayoutMark) {
    writeFile("#system data path\r\n1\r\n\"/elsewhere\"\r\n"
              "#user data path\r\n2\r\n\"/first\"\r\n\"/second\"\r\n"
              "unknown item,\"/zz\"\r\n"
              "#zairyo data path\r\n1\r\n\"/materials\"\r\n"
              "#system path\r\n1\r\n\"/ignored\"\r\n"
              "#texture_on\r\n1\r\n");
    const std::string systemDataPath = settings.systemDataPath;
    EXPECT_TRUE(read().completed);
    EXPECT_EQ(settings.userDataPath, "/second");
    EXPECT_EQ(settings.materialDataPath, "/materials");
    EXPECT_EQ(settings.textureOn, 1);
    EXPECT_EQ(settings.currentWorkFolder, "/second");
    // The first item only marks the layout: the file stays where it was found.
    EXPECT_EQ(settings.systemDataPath, systemDataPath);
}

TEST_F(Settings, MissingUserDataPathTakesTheDefault) {
    writeFile("#zairyo data path\r\n1\r\n\"/materials\"\r\n#texture_on\r\n0\r\n");
    settings.userDataPath.clear();
    EXPECT_TRUE(read().completed);
    EXPECT_EQ(settings.userDataPath, documents + "/hozokkoV2/data");
    EXPECT_EQ(settings.currentWorkFolder, settings.userDataPath);
}

// Runs of separators collapse to one and backslashes turn into slashes: the C++ literal puts
// \\srv\\materials on disk, which is read as /srv/materials, and a trailing separator survives
// once.
TEST_F(Settings, DoubledSeparatorsAreReduced) {
    writeFile("#texture_on\r\n0\r\n"
              "#user data path\r\n1\r\n\"/home//u///works//\"\r\n"
              "#zairyo data path\r\n1\r\n\"\\\\srv\\\\materials\"\r\n");
    EXPECT_TRUE(read().completed);
    EXPECT_EQ(settings.userDataPath, "/home/u/works/");
    EXPECT_EQ(settings.materialDataPath, "/srv/materials");
}

TEST_F(Settings, FileEndingInsideAKeysValuesIsWrittenWholeAgain) {
    for (const char* tail :
         {"#zairyo data path\r\n2\r\n\"/m\"\r\n", "#zairyo data path\r\n", "#texture_on\r\n"}) {
        SCOPED_TRACE(tail);
        writeFile(std::string("#system data path\r\n1\r\n\"/s\"\r\n"
                              "#user data path\r\n1\r\n\"/u\"\r\n") +
                  tail);
        // Reset on every pass, because a previous pass may have read /m into it.
        settings.materialDataPath = documents + "/hozokkoV2";
        const auto outcome = read();
        EXPECT_TRUE(outcome.completed);
        // The material path is /m only when the cut tail still holds that value; otherwise the
        // value set before reading is written back.
        const std::string material =
            std::string(tail).find("\"/m\"") != std::string::npos ? "/m" : documents + "/hozokkoV2";
        EXPECT_EQ(settings.userDataPath, "/u");
        EXPECT_EQ(settings.materialDataPath, material);
        EXPECT_EQ(file(), layoutOf("/u", material, 0));
    }
}

// A damaged file that names another data folder is mended where it was read:
// the rewrite neither lands in the folder it names (an empty name would be
// the root) nor leaves the damaged file behind.
TEST_F(Settings, DamagedFileIsRewrittenWhereItWasRead) {
    // The folder named by the second system path really exists, so a write there could succeed.
    // The zairyo count of 3 followed by one value is the damage.
    const std::string elsewhere = documents + "/elsewhere";
    std::filesystem::create_directories(elsewhere);
    writeFile("#system data path\r\n1\r\n\"" + settings.systemDataPath +
              "\"\r\n#user data path\r\n1\r\n\"/u\"\r\n#system data path\r\n1\r\n\"" + elsewhere +
              "\"\r\n#zairyo data path\r\n3\r\n\"/m\"\r\n");
    const auto outcome = read();
    EXPECT_TRUE(outcome.completed);
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "/app.sys"));
    EXPECT_EQ(file(), layoutOf("/u", "/m", 0));
}

TEST_F(Settings, MissingFileAsksAboutMovingOlderDataThenWritesIt) {
    // The file is removed on each pass so that reading asks the question again; the answer decides
    // migrationRequested, and the file is written either way.
    for (DialogAnswer answer : {DialogAnswer::no, DialogAnswer::yes}) {
        std::filesystem::remove(temp / "hozokkoV2/app.sys");
        dialogs.messageAnswers = {answer};
        settings.userDataPath.clear();
        const auto outcome = read();
        EXPECT_TRUE(outcome.migrationAsked);
        EXPECT_EQ(outcome.migrationRequested, answer == DialogAnswer::yes);
        EXPECT_TRUE(outcome.completed);
        EXPECT_EQ(file(), layoutOf(documents + "/hozokkoV2/data", settings.materialDataPath, 0));
    }
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text,
              "旧バージョンのデータをMyDocumentフォルダの下に移行します。");
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::yesNo);

    // Texts 113 and 167 of this English table give the title and the text of the same question,
    // which is shown as the third message.
    TempFolder languageFolder;
    LanguageTable english;
    loadLanguageTable(english, languageFolder.write("Language.txt",
                                                    "0,\"\",\"EN\"\r\n113,\"\",\"Moving data\"\r\n"
                                                    "167,\"\",\"Data will be moved.\"\r\n"));
    std::filesystem::remove(temp / "hozokkoV2/app.sys");
    readSettings(settings, documents, english, dialogs);
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[2].text, "Data will be moved.");
    EXPECT_EQ(dialogs.messages[2].title, "Moving data");
}

TEST_F(Settings, UnreadableFileLeavesTheSettingsAlone) {
    // A folder named app.sys cannot be read as a file, so reading reports an incomplete read,
    // changes no setting and shows no message.
    std::filesystem::create_directory(temp / "hozokkoV2/app.sys");
    settings.userDataPath = "/kept";
    const auto outcome = read();
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(settings.userDataPath, "/kept");
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
} // namespace hozokko
