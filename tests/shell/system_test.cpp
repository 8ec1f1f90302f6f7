// The system stand-in: documents folder, folder test and browser command.
#include <gtest/gtest.h>

#include <map>

#include "platform/system.h"
#include "temp_folder.h"

namespace hozokko {
namespace {

using testing::TempFolder;

// lookup returns a lambda that captures this, so it sees the values as they are at call time and
// must not outlive the object; an unset name reads as an empty string.
struct FakeEnvironment {
    std::map<std::string, std::string> values;
    EnvironmentLookup lookup() {
        return [this](const std::string& name) {
            const auto found = values.find(name);
            return found == values.end() ? std::string() : found->second;
        };
    }
};

class DocumentsFolder : public ::testing::Test {
protected:
    // HOME points to an existing empty folder, so each test starts with no user-dirs.dirs and no
    // Documents folder.
    void SetUp() override {
        home = (temp / "home").string();
        std::filesystem::create_directories(home);
        environment.values["HOME"] = home;
    }

    DocumentsLocation locate() { return locateDocumentsFolder(environment.lookup()); }

    TempFolder temp;
    std::string home;
    FakeEnvironment environment;
};

TEST_F(DocumentsFolder, ConfiguredFolderWithHomeExpanded) {
    std::filesystem::create_directories(home + "/Dokumente");
    // The file is looked for under HOME/.config. Comment lines and other entries are skipped, and
    // $HOME in the value is expanded.
    temp.write("home/.config/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                              "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                              "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    const DocumentsLocation found = locate();
    EXPECT_EQ(found.path, home + "/Dokumente");
    EXPECT_TRUE(found.exists);
}

TEST_F(DocumentsFolder, ConfigHomeAndAbsolutePathWithoutTrailingSeparator) {
    const std::string documents = (temp / "elsewhere/docs").string();
    std::filesystem::create_directories(documents);
    temp.write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + documents + "/\"\n");
    // XDG_CONFIG_HOME replaces HOME/.config as the place of user-dirs.dirs, and the configured
    // folder's trailing separator is dropped.
    environment.values["XDG_CONFIG_HOME"] = (temp / "config").string();
    EXPECT_EQ(locate().path, documents);
}

TEST_F(DocumentsFolder, WithoutConfigurationTheHomeDocumentsFolder) {
    std::filesystem::create_directories(home + "/Documents");
    EXPECT_EQ(locate().path, home + "/Documents");
    EXPECT_TRUE(locate().exists);
}

// A fresh account, a server or a container: the folder is named but not
// there. Only folders inside the home folder are ever offered for creating.
TEST_F(DocumentsFolder, MissingFoldersAreNamedInsideTheHomeOnly) {
    EXPECT_EQ(locate().path, home + "/Documents");
    EXPECT_FALSE(locate().exists);

    temp.write("home/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n");
    EXPECT_EQ(locate().path, home + "/Papiers");
    EXPECT_FALSE(locate().exists);

    // Entries that lead outside the home folder, by an absolute path elsewhere or by climbing out
    // with "..", are ignored in favour of HOME/Documents.
    for (const std::string& entry : {(temp / "elsewhere").string(), home + "/../outside"}) {
        temp.write("home/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + entry + "\"\n");
        EXPECT_EQ(locate().path, home + "/Documents") << entry;
    }
    // Locating only names the folder and never creates it.
    EXPECT_FALSE(std::filesystem::exists(home + "/Documents"));
}

TEST_F(DocumentsFolder, NoUsableHomeNamesNothing) {
    // An empty HOME, a relative HOME and a HOME that does not exist all leave the path empty.
    for (const std::string& value :
         {std::string(), std::string("relative/home"), (temp / "no-such-home").string()}) {
        environment.values["HOME"] = value;
        EXPECT_EQ(locate().path, "") << value;
    }
}

TEST(FolderExists, OnlyExistingFolders) {
    TempFolder temp;
    const auto file = temp.write("file.txt", "x");
    EXPECT_TRUE(folderExists(temp.path()));
    // Only directories count: a file, a missing path, a path below a file and an empty path are
    // all false.
    EXPECT_FALSE(folderExists(file));
    EXPECT_FALSE(folderExists(temp / "missing"));
    EXPECT_FALSE(folderExists(file / "below"));
    EXPECT_FALSE(folderExists(""));
}

TEST(BrowserCommand, ProgramPathWithReferencesExpanded) {
    FakeEnvironment environment;
    environment.values = {{"ProgramFiles", "/opt/programs"}, {"HOME", "/home/u"}};
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    };
    // A quoted program gives the text inside its quotes without the arguments; an unquoted one
    // keeps the whole trimmed text with its arguments. %NAME% references are expanded from the
    // environment and unset ones are kept as written. Blank text and an unterminated quote give
    // nullopt.
    const Case cases[] = {
        {"  \"/opt/my browser/browser\" -osint -url \"%1\"  ", "/opt/my browser/browser"},
        {"%ProgramFiles%\\Browser\\browser.exe -nohome",
         "/opt/programs\\Browser\\browser.exe -nohome"},
        {"\"%ProgramFiles%/b\" --new", "/opt/programs/b"},
        {"%UNSET%/x %HOME%/y", "%UNSET%/x /home/u/y"},
        // Each pair of percent signs is one reference: " off " is unset and
        // kept, the last sign has no partner.
        {"50% off %HOME%", "50% off %HOME%"},
        {"%%HOME%", "%%HOME%"},
        {"/usr/bin/xdg-open", "/usr/bin/xdg-open"},
        {"", std::nullopt},
        {" \t ", std::nullopt},
        {"\"/opt/unterminated -x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readBrowserCommand(c.text, environment.lookup()), c.expected) << c.text;
}

TEST(BrowserCommand, BrowserVariableElseXdgOpenOnThePath) {
    TempFolder temp;
    const auto plain = temp.write("plain/xdg-open", "not executable");
    const auto tool = temp.write("bin/xdg-open", "#!/bin/sh\n");
    // The tool gets owner execute permission, while the plain file is left read-only, so only the
    // file in bin may be run.
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    std::filesystem::permissions(plain, std::filesystem::perms::owner_read);

    FakeEnvironment environment;
    // The relative entry, the empty entry between the two colons and the missing folder are
    // skipped, as is the non-executable file, so the executable file in bin is found.
    environment.values["PATH"] =
        "relative:" + (temp / "plain").string() + "::" + (temp / "bin").string() + ":/nonexistent";
    EXPECT_EQ(browserCommandText(environment.lookup()), tool.string());
    // A set BROWSER variable is returned as it stands, ahead of any search of PATH.
    environment.values["BROWSER"] = "firefox --new-window";
    EXPECT_EQ(browserCommandText(environment.lookup()), "firefox --new-window");
    environment.values = {{"PATH", (temp / "plain").string()}};
    // When PATH holds no executable xdg-open and BROWSER is unset, the result is empty.
    EXPECT_EQ(browserCommandText(environment.lookup()), "");
}

} // namespace
} // namespace hozokko
