// The start-up steps of the shell on a fresh and on a used machine.
#include <gtest/gtest.h>

#include <map>

#include "application/startup.h"
#include "platform/scripted_dialogs.h"
#include "shell/temp_folder.h"

namespace hozokko {
namespace {

using testing::TempFolder;

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        // All paths live inside the temporary folder, which keeps home, the documents folder and
        // the program folder apart from the real machine.
        home = (temp / "home").string();
        documents = home + "/Documents";
        std::filesystem::create_directories(documents);
        // A language file of two rows with three fields each; the damaged-file test rewrites it.
        temp.write("program/Language.txt", "0,\"日本語\",\"EN\"\r\n113,\"確認\",\"Confirm\"\r\n");
        temp.write("program/LanguageJP.txt", "\"JP\",\"JP\"\r\n");
        // The English material template with one group and one part; the fresh-machine test
        // expects a one-entry material master from it.
        temp.write("program/ZairyoEN.tbl", "\"[V2R200]\"\r\n\"[Group Type]\",1\r\n1,\"SPF\"\r\n"
                                           "\"[Parts Data]\",1\r\n"
                                           "\"0\",\"1x4\",\"1\",19,89,1820,398,0,1\r\n");
        variables = {{"HOME", home},
                     {"LANG", "en_US.UTF-8"},
                     {"BROWSER", "\"/opt/web browser/browser\" --new-window"}};
        environment.programFolder = (temp / "program").string();
        // map::operator[] inserts an empty value for a name not set, so any other variable reads
        // as empty.
        environment.variable = [this](const std::string& name) { return variables[name]; };
    }

    TempFolder temp;
    std::string home;
    std::string documents;
    std::map<std::string, std::string> variables;
    StartupEnvironment environment;
    ScriptedDialogs dialogs;
    // The application state reports through the scripted dialogs, so every message shown is kept
    // in dialogs.messages.
    ApplicationState app{dialogs};
};

TEST_F(Startup, FreshMachineGetsItsFoldersAndSettingsWithoutQuestions) {
    // No app.sys exists yet, so start-up must create the folders and settings without asking
    // anything.
    const auto outcome = runStartup(app, environment);
    const ShellState& shell = app.shell;
    EXPECT_FALSE(outcome.endProgram);
    EXPECT_EQ(outcome.language.result, LanguageLoadResult::loaded);
    EXPECT_EQ(shell.language.languageCode, "EN");
    EXPECT_EQ(shell.appTitle, "簡単木工作図ツール ほぞっこvozez  ");
    EXPECT_EQ(shell.palette.paletteColour[0], 0x723C9Eu);
    // Only the unquoted program path is kept; the argument is dropped.
    EXPECT_EQ(shell.browserCommand, "/opt/web browser/browser");
    EXPECT_EQ(shell.documentsFolder, documents);
    EXPECT_EQ(shell.settings.systemDataPath, documents + "/hozokkoV2");
    EXPECT_EQ(shell.settings.materialDataPath, documents + "/hozokkoV2");
    EXPECT_EQ(shell.settings.userDataPath, documents + "/hozokkoV2/data");
    // With no earlier settings the works folder is the user data folder.
    EXPECT_EQ(shell.settings.currentWorkFolder, shell.settings.userDataPath);
    EXPECT_EQ(shell.uiFontName, "MS Sans Serif");
    EXPECT_EQ(shell.uiFontNameProportional, "MS Sans Serif");
    for (const char* folder : {"hozokkoV2/data/img", "hozokkoV2/data/def"})
        EXPECT_TRUE(std::filesystem::is_directory(documents + "/" + folder)) << folder;
    EXPECT_TRUE(std::filesystem::is_regular_file(documents + "/hozokkoV2/app.sys"));
    EXPECT_TRUE(outcome.settings.completed);
    // The settings step must finish without asking about migration, as there is nothing to
    // migrate.
    EXPECT_FALSE(outcome.settings.migrationAsked);
    EXPECT_TRUE(dialogs.messages.empty());
    // Beside the settings: the palette file, written from the defaults, and
    // the material master made from the English template.
    EXPECT_TRUE(std::filesystem::is_regular_file(documents + "/hozokkoV2/color.tbl"));
    EXPECT_TRUE(std::filesystem::is_regular_file(documents + "/hozokkoV2/NewZairyo.dat"));
    EXPECT_EQ(app.materials.materialMaster.size(), 1u);
}

TEST_F(Startup, SettingsOfAnEarlierRunChooseTheWorksFolder) {
    const std::string works = home + "/works";
    const std::string data = documents + "/hozokkoV2";
    // Each setting is a "#" heading, a line with 1, then the quoted value.
    std::string settings = "#system data path\r\n1\r\n\"" + data + "\"\r\n";
    // The doubled slash is written on purpose; the expected userDataPath has a single one.
    settings += "#user data path\r\n1\r\n\"" + home + "//works\"\r\n";
    settings += "#zairyo data path\r\n1\r\n\"" + data + "\"\r\n#texture_on\r\n1\r\n";
    temp.write("home/Documents/hozokkoV2/app.sys", settings);
    // A Japanese LANG chooses the Japanese texts and fonts.
    variables["LANG"] = "ja_JP.UTF-8";
    runStartup(app, environment);
    EXPECT_EQ(app.shell.language.languageCode, "JP");
    EXPECT_EQ(app.shell.uiFontName, "ＭＳ ゴシック");
    EXPECT_EQ(app.shell.uiFontNameProportional, "ＭＳ Ｐゴシック");
    EXPECT_EQ(app.shell.settings.userDataPath, works);
    EXPECT_EQ(app.shell.settings.textureOn, 1);
    // img is made below the works folder given in the settings, not below the default data folder,
    // while def still goes below the default folder.
    EXPECT_TRUE(std::filesystem::is_directory(works + "/img"));
    EXPECT_FALSE(std::filesystem::exists(documents + "/hozokkoV2/data/img"));
    EXPECT_TRUE(std::filesystem::is_directory(documents + "/hozokkoV2/data/def"));
}

// Everything the program keeps is below the home folder, whatever state the
// account is in: the folders of the whole temporary tree are listed before
// and after, and all that was added lies inside the home.
TEST_F(Startup, FreshHomeWithoutDocumentsGetsItsFoldersInsideTheHome) {
    // Removing Documents checks that start-up creates it as well as the program's own folders.
    std::filesystem::remove_all(documents);
    const auto outcome = runStartup(app, environment);
    EXPECT_FALSE(outcome.endProgram);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(app.shell.settings.systemDataPath, documents + "/hozokkoV2");
    EXPECT_TRUE(std::filesystem::is_regular_file(documents + "/hozokkoV2/app.sys"));
    EXPECT_TRUE(std::filesystem::is_directory(documents + "/hozokkoV2/data/def"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path())) {
        const std::string path = entry.path().string();
        // The trailing "/" keeps a sibling such as home2 from passing as inside the home.
        EXPECT_TRUE(path == home || path.starts_with(home + "/") ||
                    path.starts_with((temp / "program").string()))
            << path;
    }
}

TEST_F(Startup, WithoutAUsableHomeTheUserIsToldInTheirLanguageAndNothingIsWritten) {
    struct Case {
        std::string home;
        std::string message;
    };
    const std::string file = (temp / "a-file").string();
    temp.write("a-file", "x");
    // An empty HOME and a HOME that names a file both have to stop the program with the same
    // message.
    for (const Case& c :
         {Case{"", "The home folder (HOME)"}, Case{file, "The home folder (HOME)"}}) {
        variables["HOME"] = c.home;
        dialogs.messages.clear();
        // A fresh state for each case, so nothing set by an earlier run shows in the checks.
        ApplicationState fresh{dialogs};
        EXPECT_TRUE(runStartup(fresh, environment).endProgram) << c.home;
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.home;
        EXPECT_TRUE(dialogs.messages[0].text.starts_with(c.message)) << dialogs.messages[0].text;
        // The data path stays empty, showing start-up stopped before settings were read or
        // written.
        EXPECT_EQ(fresh.shell.settings.systemDataPath, "");
    }
    // A home whose documents folder cannot be made (a file stands in its way).
    variables["HOME"] = (temp / "home2").string();
    temp.write("home2/Documents", "not a folder");
    dialogs.messages.clear();
    ApplicationState blocked{dialogs};
    EXPECT_TRUE(runStartup(blocked, environment).endProgram);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "The documents folder cannot be created.\n" + (temp / "home2/Documents").string());
    // Start-up makes no folder of its own at the top of the temporary folder.
    EXPECT_FALSE(std::filesystem::exists(temp / "hozokkoV2"));
}

TEST_F(Startup, DamagedLanguageFileEndsTheProgramBeforeAnythingElse) {
    // The second row lacks its third field.
    temp.write("program/Language.txt", "0,\"日本語\",\"EN\"\r\n113,\"確認\"");
    const auto outcome = runStartup(app, environment);
    EXPECT_TRUE(outcome.endProgram);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The only message shown is the one the language step returned.
    EXPECT_EQ(dialogs.messages[0].text, outcome.language.message);
    EXPECT_EQ(app.shell.appTitle, "");
    // The program ends before its title is set or any data folder is made.
    EXPECT_FALSE(std::filesystem::exists(documents + "/hozokkoV2"));

    // A row whose number field is not a number also ends the program, but without any message.
    temp.write("program/Language.txt", "0,\"日本語\",\"EN\"\r\nx,\"確認\",\"Confirm\"\r\n");
    dialogs.messages.clear();
    EXPECT_TRUE(runStartup(app, environment).endProgram);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Startup, MissingLanguageFileFallsBackToTheBuiltInJapaneseTexts) {
    std::filesystem::remove(temp / "program/Language.txt");
    const auto outcome = runStartup(app, environment);
    EXPECT_FALSE(outcome.endProgram);
    // A missing file does not end the program; the built-in Japanese texts and fonts are used
    // instead.
    EXPECT_EQ(outcome.language.result, LanguageLoadResult::missingFile);
    EXPECT_TRUE(outcome.builtInJapanese);
    EXPECT_EQ(app.shell.language.languageCode, "JP");
    EXPECT_EQ(app.shell.uiFontName, "ＭＳ ゴシック");
}

} // namespace
} // namespace hozokko
