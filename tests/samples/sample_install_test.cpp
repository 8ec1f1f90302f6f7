// Installing the shipped sample works: what is copied where, that nothing a
// user has is overwritten, and that the shipped set is complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "application/application_state.h"
#include "browser/sample_install.h"
#include "platform/scripted_dialogs.h"

namespace hozokko::testing {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, so nested paths such as the def and img subfolders can be
// written in one call.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any later read.
    std::ofstream(path, std::ios::binary) << text;
}

// Reads the whole file as raw bytes through stream-buffer iterators.
std::string readFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class SampleInstall : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own root named after the test, so tests never see each other's files.
        root = fs::path(::testing::TempDir()) /
               ("sample-install-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run left behind, so the copy counts below start from an empty
        // target.
        fs::remove_all(root);
        shipped = root / "samples";
        folder = root / "data" / "def";
        // The shipped set is two works with different extensions, their rule files in def, one
        // thumbnail in img, and a text file that is not a work.
        writeFile(shipped / "ST_box.dtz", "box");
        writeFile(shipped / "TB_old.dtf", "old table");
        writeFile(shipped / "notes.txt", "not a work");
        writeFile(shipped / "def" / "ST_box.dtz._", "box rules");
        writeFile(shipped / "def" / "TB_old.dtf._", "table rules");
        writeFile(shipped / "img" / "ST_boximg0.bmp", "box picture");
    }

    fs::path root, shipped, folder;
};

TEST_F(SampleInstall, CopiesWorksRulesAndThumbnailsIntoTheSampleFolder) {
    // 5 is two works, two rule files and one thumbnail; notes.txt is not copied. Rule files land
    // directly in the target folder, and thumbnails land in its img subfolder.
    EXPECT_EQ(installShippedSamples(shipped, folder), 5);
    EXPECT_EQ(readFile(folder / "ST_box.dtz"), "box");
    EXPECT_EQ(readFile(folder / "TB_old.dtf"), "old table");
    EXPECT_EQ(readFile(folder / "ST_box.dtz._"), "box rules");
    EXPECT_EQ(readFile(folder / "TB_old.dtf._"), "table rules");
    EXPECT_EQ(readFile(folder / "img" / "ST_boximg0.bmp"), "box picture");
    EXPECT_FALSE(fs::exists(folder / "notes.txt"));
}

TEST_F(SampleInstall, NeverOverwritesWhatIsThere) {
    writeFile(folder / "ST_box.dtz._", "rules the user edited");
    writeFile(folder / "ST_box.dtz", "the user's own box");
    // Each file is checked on its own: the user's box and its rules are kept, while TB_old.dtf,
    // its rules and the box thumbnail are still copied, giving 3.
    EXPECT_EQ(installShippedSamples(shipped, folder), 3);
    EXPECT_EQ(readFile(folder / "ST_box.dtz._"), "rules the user edited");
    EXPECT_EQ(readFile(folder / "ST_box.dtz"), "the user's own box");
    // A second start copies nothing more, and a deleted thumbnail comes back.
    EXPECT_EQ(installShippedSamples(shipped, folder), 0);
    fs::remove(folder / "img" / "ST_boximg0.bmp");
    EXPECT_EQ(installShippedSamples(shipped, folder), 1);
}

TEST_F(SampleInstall, MissingShippedFolderCopiesNothing) {
    EXPECT_EQ(installShippedSamples(root / "nowhere", folder), 0);
    EXPECT_FALSE(fs::exists(folder));
}

// The program's own samples: every work arrives with its rule file and its
// thumbnail, and every category of the browser has works.
TEST_F(SampleInstall, ShippedSamplesArriveCompleteInEveryCategory) {
    ScriptedDialogs dialogs;
    ApplicationState app(dialogs);
    // Installs through the shell's settings; the target is then the data/def folder under
    // systemDataPath.
    app.shell.programFolder = HOZOKKO_DEFAULT_DATA_DIR;
    app.shell.settings.systemDataPath = (root / "user").string();
    EXPECT_GT(installShippedSamples(app.shell), 0);
    const fs::path installed = root / "user" / "data" / "def";
    std::set<std::string> categories;
    int works = 0;
    for (const auto& entry : fs::directory_iterator(installed)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".dtz"))
            continue;
        SCOPED_TRACE(name);
        ++works;
        // The category is the name's first two characters, so "ST_box.dtz" counts as "ST".
        categories.insert(name.substr(0, 2));
        EXPECT_TRUE(fs::exists(installed / (name + "._")));
        // Drops the four-character ".dtz" and appends "img0.bmp", so "ST_box.dtz" expects
        // "ST_boximg0.bmp".
        EXPECT_TRUE(fs::exists(installed / "img" / (name.substr(0, name.size() - 4) + "img0.bmp")));
    }
    EXPECT_GE(works, 12);
    EXPECT_EQ(categories, (std::set<std::string>{"CH", "GD", "ST", "TB", "ZZ"}));
}

} // namespace
} // namespace hozokko::testing
