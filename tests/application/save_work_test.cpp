// Saving the open work with its rules, opening a file with the rules beside
// it, and the question before a changed work is left.
#include <gtest/gtest.h>

#include <filesystem>

#include "application/application_state.h"
#include "application/open_work.h"
#include "application/save_work.h"
#include "browser/sample_fixture.h"
#include "design/scene_builder.h"
#include "design/scene_hooks.h"
#include "design/size_controls.h"
#include "rules/resize_rule_file.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;

// Sample works come from the samples folder under the data folder named by
// HOZOKKO_DEFAULT_DATA_DIR.
const fs::path shippedSamples = fs::path(HOZOKKO_DEFAULT_DATA_DIR) / "samples";

TEST(LeavingAWork, OnlyAChangedWorkAsksAndEachAnswerDoesItsPart) {
    struct Case {
        bool modified;
        std::optional<DialogAnswer> answer; // none: no question
        bool saves;                         // what saving reports
        LeavingWork expected;
        int saveCalls;
    };
    // Each row: whether the work is changed, the queued answer to the question, what the save
    // callback reports, the expected result and how often saving must be called.
    const Case cases[] = {
        {false, std::nullopt, true, LeavingWork::leave, 0},
        {true, DialogAnswer::yes, true, LeavingWork::leave, 1},
        {true, DialogAnswer::yes, false, LeavingWork::stay, 1}, // the save dialog was cancelled
        {true, DialogAnswer::no, true, LeavingWork::leave, 0},
        {true, DialogAnswer::cancel, true, LeavingWork::stay, 0},
    };
    for (const Case& c : cases) {
        testing::SampleFixture fixture;
        fixture.state.work.workModified = c.modified;
        fixture.state.work.workName = "本棚";
        fixture.state.work.workFileName = "my shelf.dtz";
        // Only a row that expects a question queues an answer; the message count check below then
        // fails if a question comes without one.
        if (c.answer)
            fixture.dialogs.messageAnswers.push_back(*c.answer);
        int saveCalls = 0;
        // The callback counts its calls through the comma operator and then reports the row's save
        // result.
        const LeavingWork result =
            confirmLeavingWork(fixture.state.work, fixture.state.shell.language, fixture.dialogs,
                               [&] { return ++saveCalls, c.saves; });
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(saveCalls, c.saveCalls);
        ASSERT_EQ(fixture.dialogs.messages.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(fixture.dialogs.messages[0].buttons, MessageButtons::saveDiscardCancel);
            // The question names the work and its file name, taken from workName and workFileName
            // set above.
            EXPECT_EQ(fixture.dialogs.messages[0].text,
                      "「本棚」(my shelf.dtz)は変更されています。変更を保存しますか?");
        }
    }
}

class SavingWorks : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(fixture.samples());
        // The sample and its rules file, the same name with "._" added, are copied into the
        // fixture's samples folder before each test.
        fs::copy_file(shippedSamples / "ST_bookshelf.dtz", fixture.samples() / "ST_bookshelf.dtz");
        fs::copy_file(shippedSamples / "def" / "ST_bookshelf.dtz._",
                      fixture.samples() / "ST_bookshelf.dtz._");
        // The save dialog opens in userDataPath, so this points every save request at the test's
        // own folder.
        fixture.state.shell.settings.userDataPath = mine.string();
        fs::create_directories(mine);
    }

    void openSample(ApplicationState& state) {
        OpenWorkRequest request;
        request.folder = fixture.samples().string();
        request.fileName = "ST_bookshelf.dtz";
        ASSERT_TRUE(openChosenWork(state, request, makeOpenWorkHooks(scene)).ok());
    }

    // Sets the height as the size box does, with the scene that finds the
    // work's corners.
    static void setHeight(ApplicationState& state, WorkScene& view, int millimetres) {
        // The height is passed as millimetres times 10, so 1400 becomes 14000.
        setSizeValue(state.work, state.design, ruleH, millimetres * 10, makeSceneHooks(view));
    }

    testing::SampleFixture fixture;
    fs::path mine = fixture.temp / "mine";
    WorkScene scene{fixture.state.sceneTables(), 16, 12};
};

TEST_F(SavingWorks, ASavedResizedWorkReopensWithItsCopiesOutsideTheBaseCount) {
    ApplicationState& state = fixture.state;
    openSample(state);
    const int32_t originals = state.work.openedPartCount;
    // Making the sample 1400 mm tall adds repeated parts beyond the count it was opened with.
    setHeight(state, scene, 1400);
    const int32_t resized = state.work.partCount;
    ASSERT_GT(resized, originals) << "taller: more shelves";

    fixture.dialogs.saveAnswers.push_back(
        {SaveFileAnswer::Outcome::chosen, (mine / "tall.dtz").string()});
    // The queued answer chooses tall.dtz, so the save goes through without asking again.
    const SaveOutcome saved = saveOpenWork(state, true, "tall");
    ASSERT_EQ(saved.result, SaveResult::saved);
    EXPECT_EQ(fixture.dialogs.saveRequests.back().fileName, "tall.dtz");
    EXPECT_FALSE(state.work.workModified);
    // The rules file keeps the opened part count, not the resized one, so the copies are not taken
    // for originals.
    EXPECT_EQ(readSavedOpenedPartCount(ruleFilePath(fixture.temp.path().string(), "tall.dtz")),
              originals);

    testing::SampleFixture again;
    // The second fixture's systemDataPath points at the first fixture's temporary folder, where
    // ruleFilePath placed the saved rules.
    again.state.shell.settings.systemDataPath = fixture.temp.path().string();
    OpenWorkRequest request;
    request.folder = mine.string();
    request.fileName = "tall.dtz";
    WorkScene againScene(again.state.sceneTables(), 16, 12);
    ASSERT_TRUE(openChosenWork(again.state, request, makeOpenWorkHooks(againScene)).ok());
    EXPECT_EQ(again.state.work.partCount, resized);
    EXPECT_EQ(again.state.work.openedPartCount, originals);
    // The copies are made afresh, not repeated themselves.
    for (int height : {900, 1700}) {
        setHeight(again.state, againScene, height);
        setHeight(state, scene, height);
        EXPECT_EQ(again.state.work.partCount, state.work.partCount) << height;
        EXPECT_EQ(again.state.work.workSize, state.work.workSize) << height;
    }
}

TEST_F(SavingWorks, ADrawingNameThatCannotNameAFileIsRefusedBeforeAnyDialog) {
    openSample(fixture.state);
    for (const char* name : {"../outside", "a/b", "a\\b", "c:shelf", "what?", "<x>", "a|b", "\"q\"",
                             "*", "..", "tab\there"}) {
        fixture.dialogs.messages.clear();
        EXPECT_EQ(saveOpenWork(fixture.state, true, name).result, SaveResult::failed) << name;
        ASSERT_EQ(fixture.dialogs.messages.size(), 1u) << name;
        EXPECT_EQ(fixture.dialogs.messages[0].icon, MessageIcon::warning);
    }
    // No save request was made for any of the refused names.
    EXPECT_TRUE(fixture.dialogs.saveRequests.empty());
    // Spaces, brackets and Japanese characters are allowed in a drawing name.
    EXPECT_TRUE(drawingNameError(fixture.state.shell.language, "本棚 1500 (改)").empty());
    EXPECT_TRUE(drawingNameError(fixture.state.shell.language, "").empty())
        << "empty proposes the work's own name";
}

TEST(OpeningFiles, TheRuleFileBesideAWorkComesWithIt) {
    testing::SampleFixture fixture;
    const fs::path work = fixture.temp / "any" / "棚.dtz";
    fixture.temp.write("any/棚.dtz", "V201s0\r\n");
    // With no "._" file beside the work, the request has no rules file.
    EXPECT_FALSE(openRequestForFile(work).rulesFile);
    fixture.temp.write("any/棚.dtz._", "\"[H1.0.2]\"\r\n");
    const OpenWorkRequest request = openRequestForFile(work);
    // The request splits the path into folder and file name, and names the rules file beside the
    // work.
    EXPECT_EQ(request.folder, (fixture.temp / "any").string());
    EXPECT_EQ(request.fileName, "棚.dtz");
    EXPECT_EQ(request.rulesFile, fixture.temp / "any" / "棚.dtz._");
    const OpenFileRequest dialog = openWorkFileRequest(fixture.state);
    // The open dialog's filter offers work files of both extensions, then all files.
    EXPECT_EQ(dialog.filter, "作品ファイル|*.dtz;*.dtf|すべてのファイル|*");
}

} // namespace
} // namespace hozokko
