// Tests of saving a work through the save dialog: the proposed name, the
// overwrite question, cancelling, the messages for bad names and failed
// writes, and what a successful save changes in the open work.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "application/application_state.h"
#include "platform/scripted_dialogs.h"
#include "shell/language_table.h"
#include "shell/temp_folder.h"
#include "work/work_file_reader.h"
#include "work/work_save.h"
#include "work/work_tables.h"

namespace hozokko {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Expected as the last message of every save that ends cancelled, including saves that end after a
// refused name or a failed overwrite.
const char* const cancelText = "登録されずに終了しました。";
// Expected when the chosen folder cannot be written, before the save dialog is shown again.
const char* const writeFailedText = "ディスクに書き込めませんでした。";

// Each test runs once per entry, so both save routines must behave the same. The extension is
// expected in the dialog filter and in the written file name. The tag is what readWorkFile reports
// when it reads that file back.
struct Writer {
    const char* name;
    std::function<SaveOutcome(ApplicationState&)> save;
    const char* extension;
    const char* tag;
};

// V2 goes through saveWorkV2 and V1 through exportWorkV1; both take the same document, shell
// settings and dialogs from the state.
const Writer writers[] = {
    {"V2",
     [](ApplicationState& state) {
         return saveWorkV2(state.document(), state.shell, state.dialogs);
     },
     ".dtz", "V201s0"},
    {"V1",
     [](ApplicationState& state) {
         return exportWorkV1(state.document(), state.shell, state.dialogs);
     },
     ".dtf", "V10G"},
};

// An opened work with one shelf board, saved into a folder of its own.
struct Saving {
    // Tests queue answers here before saving and inspect the recorded save requests and messages
    // afterwards.
    ScriptedDialogs dialogs;
    // This must stay declared after dialogs, because members are initialised in declaration order
    // and the state is built on them.
    ApplicationState state{dialogs};
    // A temporary folder per fixture, so filesInFolder counts only what one save wrote.
    TempFolder folder;

    // Japanese is selected so message texts and titles match the literals in the tests. Both the
    // file name and the title start as an opened V1 file, so tests can see whether a save changed
    // them.
    Saving() {
        selectJapanese(state.shell.language);
        // The dialog is expected to propose this folder, not currentWorkFolder.
        state.shell.settings.userDataPath = folder.path().string();
        // This differs from the temporary folder, so a test can tell when saving moves the current
        // work folder to the chosen one.
        state.shell.settings.currentWorkFolder = "/samples";
        state.work.workFileName = "本棚.dtf";
        state.work.workTitle = "本棚.dtf";
        state.work.workName = "小さな本棚";
        MaterialRecord board;
        board.name = "SPF1x8";
        board.thickness = 19;
        board.width = 184;
        board.length = 1820;
        state.materials.workMaterials = {board};
        // Slot 1 holds the one part and slot 0 is left alone. The X span 7200 to 7800 matches the
        // length of 600.
        PartRecord& shelf = state.work.parts[1];
        shelf.key = "2301020304050001";
        shelf.length = 600;
        shelf.width = 184;
        shelf.startX = 7200, shelf.endX = 7800;
        shelf.startY = shelf.endY = 7500;
        shelf.startZ = shelf.endZ = 7500;
        // The base copy equals the part, as in a freshly opened work.
        state.work.baseParts[1] = shelf;
        // Reading the saved file back is expected to give this count of 1.
        state.work.partCount = state.work.openedPartCount = 1;
    }

    void choose(const fs::path& path) {
        // Queues one "chosen" answer; calling this twice scripts the dialog's second showing as
        // well.
        dialogs.saveAnswers.push_back({SaveFileAnswer::Outcome::chosen, path.string()});
    }

    // Counts every entry under the folder recursively, subfolders included, so a file saved into
    // one subfolder counts as 2.
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(std::distance(
            fs::recursive_directory_iterator(folder.path()), fs::recursive_directory_iterator()));
    }
};

std::string fileBytes(const fs::path& path) {
    // Binary mode keeps the CRLF line ends exactly as written.
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void expectMessage(const ScriptedDialogs::Message& message, const std::string& text,
                   const std::string& title, MessageIcon icon) {
    EXPECT_EQ(message.text, text);
    EXPECT_EQ(message.title, title);
    EXPECT_EQ(message.icon, icon);
}

// The proposed name drops any opened extension, or none, and takes the writer's. For example,
// "本棚.dtf" with V2 becomes "本棚.dtz".
TEST(WorkSave, TheDialogProposesTheWorksNameWithTheWritersExtension) {
    struct Case {
        const char* opened;
        const char* v2;
        const char* v1;
    };
    const Case cases[] = {
        {"本棚.dtf", "本棚.dtz", "本棚.dtf"},
        {"本棚.dtz", "本棚.dtz", "本棚.dtf"},
        {"本棚", "本棚.dtz", "本棚.dtf"},
    };
    for (const Case& c : cases) {
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(c.opened) + " " + writer.name);
            // A fresh fixture per case, so saveRequests holds only this save's request. The save's
            // outcome is not checked here.
            Saving saving;
            saving.state.work.workFileName = c.opened;
            writer.save(saving.state);
            ASSERT_EQ(saving.dialogs.saveRequests.size(), 1u);
            const SaveFileRequest& request = saving.dialogs.saveRequests[0];
            EXPECT_EQ(request.fileName, writer.extension == std::string(".dtz") ? c.v2 : c.v1);
            EXPECT_EQ(request.filter, std::string("*") + writer.extension);
            EXPECT_EQ(request.folder, saving.folder.path().string());
        }
    }
}

// Cancelling leaves the folder empty, shows one information notice, and keeps the work's title and
// file name.
TEST(WorkSave, CancellingWritesNothingAndSaysSo) {
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        Saving saving;
        saving.dialogs.saveAnswers.push_back({SaveFileAnswer::Outcome::cancelled, ""});
        const SaveOutcome outcome = writer.save(saving.state);
        EXPECT_EQ(outcome.result, SaveResult::cancelled);
        EXPECT_EQ(saving.filesInFolder(), 0u);
        ASSERT_EQ(saving.dialogs.messages.size(), 1u);
        expectMessage(saving.dialogs.messages[0], cancelText, "注意メッセージ",
                      MessageIcon::information);
        EXPECT_EQ(saving.state.work.workTitle, "本棚.dtf");
        EXPECT_EQ(saving.state.work.workFileName, "本棚.dtf");
    }

    // The notice takes its title from index 30 and its text from index 31 of the selected language
    // column. The table is resized to 200 so both indexes exist.
    Saving english;
    english.state.shell.language.languageCode = "EN";
    english.state.shell.language.languageColumn = 1;
    english.state.shell.language.languageTable[1].resize(200);
    english.state.shell.language.languageTable[1][30] = "Notice";
    english.state.shell.language.languageTable[1][31] = "The work was not saved.";
    EXPECT_EQ(
        saveWorkV2(english.state.document(), english.state.shell, english.state.dialogs).result,
        SaveResult::cancelled);
    ASSERT_EQ(english.dialogs.messages.size(), 1u);
    expectMessage(english.dialogs.messages[0], "The work was not saved.", "Notice",
                  MessageIcon::information);
}

// A failed dialog gives the failed result and a warning rather than the cancel notice.
TEST(WorkSave, AFailingDialogWritesNothingAndSaysSo) {
    Saving saving;
    saving.dialogs.saveAnswers.push_back({SaveFileAnswer::Outcome::failed, ""});
    EXPECT_EQ(saveWorkV2(saving.state.document(), saving.state.shell, saving.state.dialogs).result,
              SaveResult::failed);
    EXPECT_EQ(saving.filesInFolder(), 0u);
    ASSERT_EQ(saving.dialogs.messages.size(), 1u);
    expectMessage(saving.dialogs.messages[0], "データを保管できませんでした。", "エラーメッセージ",
                  MessageIcon::warning);
}

// Trailing spaces and an extension of either writer, in any case, are stripped before the writer's
// extension is added. For example, "MyShelf.DTZ  " saved by V1 becomes "MyShelf.dtf", and the
// title becomes "MyShelf".
TEST(WorkSave, ASavedWorkIsNamedAfterItsFile) {
    struct Case {
        const char* typed;
        const char* written;
    };
    for (const Writer& writer : writers) {
        for (const Case& c : {Case{"MyShelf", "MyShelf"}, Case{"MyShelf.DTZ  ", "MyShelf"},
                              Case{"MyShelf.dtf", "MyShelf"}}) {
            SCOPED_TRACE(std::string(writer.name) + " [" + c.typed + "]");
            Saving saving;
            // Set so the V2 branch below can see the flag cleared by a save.
            saving.state.work.workModified = true;
            // A subfolder, so the current work folder visibly moves and the file count includes
            // the folder itself.
            const fs::path folder = saving.folder / "Works";
            fs::create_directory(folder);
            saving.dialogs.saveAnswers.push_back(
                {SaveFileAnswer::Outcome::chosen, (folder / "").string() + c.typed});
            const SaveOutcome outcome = writer.save(saving.state);

            const std::string fileName = std::string(c.written) + writer.extension;
            EXPECT_EQ(outcome.result, SaveResult::saved);
            EXPECT_EQ(outcome.fileName, fileName);
            EXPECT_EQ(outcome.workLabel, "作品名 : 小さな本棚");
            // A successful save shows no message; the completion text is returned through the
            // outcome instead.
            EXPECT_TRUE(saving.dialogs.messages.empty());
            EXPECT_EQ(saving.state.work.workTitle, c.written);
            EXPECT_EQ(saving.state.work.workFileName, fileName);
            EXPECT_EQ(saving.state.shell.settings.currentWorkFolder, folder.string())
                << "the folder keeps its case";
            EXPECT_EQ(saving.filesInFolder(), 2u) << "the folder and the one file";
            // Only V2 is required to clear the modified flag.
            if (writer.extension == std::string(".dtz")) {
                EXPECT_FALSE(saving.state.work.workModified);
            }

            // A separate fixture reads the file back by folder and name, to check the written
            // format's tag and its single part.
            Saving reading;
            reading.state.shell.settings.currentWorkFolder = folder.string();
            reading.state.work.workFileName = fileName;
            const WorkReadResult read = readWorkFile(reading.state.document(), reading.state.shell);
            EXPECT_TRUE(read.opened);
            EXPECT_EQ(read.tag, writer.tag);
            EXPECT_EQ(reading.state.work.partCount, 1);
        }
    }
}

// Answering cancel to the overwrite question reopens the dialog, so there are two requests and the
// old file is unchanged. Answering ok writes over it, and the file then starts with the quoted tag
// line.
TEST(WorkSave, CancelToTheOverwriteQuestionShowsTheDialogAgain) {
    for (const DialogAnswer answer : {DialogAnswer::cancel, DialogAnswer::ok}) {
        SCOPED_TRACE(answer == DialogAnswer::ok ? "ok" : "cancel");
        Saving saving;
        const fs::path existing = saving.folder.write("本棚.dtz", "previous work\r\n");
        saving.choose(existing);
        saving.dialogs.messageAnswers.push_back(answer);
        const SaveOutcome outcome =
            saveWorkV2(saving.state.document(), saving.state.shell, saving.state.dialogs);

        const auto& messages = saving.dialogs.messages;
        ASSERT_FALSE(messages.empty());
        // The message's own title is passed back, so only its text and icon are checked.
        expectMessage(messages[0],
                      "すでに同じ名前の作品が登録されています。上書きしてよろしいですか?",
                      messages[0].title, MessageIcon::question);
        EXPECT_EQ(messages[0].buttons, MessageButtons::okCancel);
        if (answer == DialogAnswer::cancel) {
            EXPECT_EQ(saving.dialogs.saveRequests.size(), 2u);
            EXPECT_EQ(outcome.result, SaveResult::cancelled);
            EXPECT_EQ(saving.folder.read("本棚.dtz"), "previous work\r\n");
        } else {
            EXPECT_EQ(saving.dialogs.saveRequests.size(), 1u);
            EXPECT_EQ(outcome.result, SaveResult::saved);
            EXPECT_TRUE(saving.folder.read("本棚.dtz").starts_with("\"V201s0\"\r\n"));
        }
    }
}

// The reopened dialog proposes the name just chosen, not the work's name. The current work folder
// has already moved to where that file lies.
TEST(WorkSave, AfterACancelledOverwriteTheDialogProposesTheNameJustChosen) {
    Saving saving;
    const fs::path existing = saving.folder.write("大きな本棚.dtz", "previous work\r\n");
    saving.choose(existing);
    saving.dialogs.messageAnswers.push_back(DialogAnswer::cancel);
    saveWorkV2(saving.state.document(), saving.state.shell, saving.state.dialogs);

    ASSERT_EQ(saving.dialogs.saveRequests.size(), 2u);
    EXPECT_EQ(saving.dialogs.saveRequests[0].fileName, "本棚.dtz");
    EXPECT_EQ(saving.dialogs.saveRequests[1].fileName, "大きな本棚.dtz");
    EXPECT_EQ(saving.state.shell.settings.currentWorkFolder, saving.folder.path().string());
    EXPECT_EQ(saving.folder.read("大きな本棚.dtz"), "previous work\r\n");
}

// The label text and the name are joined with one space. English takes index 7 from column 1.
TEST(WorkSave, TheWorkLabelFollowsTheLanguage) {
    LanguageTable japanese;
    selectJapanese(japanese);
    EXPECT_EQ(workLabel(japanese, "本棚"), "作品名 : 本棚");
    LanguageTable english;
    english.languageTable[1].resize(8);
    english.languageTable[1][7] = "Work name:";
    EXPECT_EQ(workLabel(english, "shelf"), "Work name: shelf");
}

// An empty name or a bare extension gets the invalid-name message and the dialog is shown again.
// Its second showing ends the save as cancelled, so two messages follow.
TEST(WorkSave, ANameOfNothingButTheExtensionIsRefusedAndAskedAgain) {
    for (const Writer& writer : writers) {
        for (const std::string typed : {"", ".dtz", ".dtf"}) {
            SCOPED_TRACE(std::string(writer.name) + " [" + typed + "]");
            Saving saving;
            // An empty typed name yields an empty path rather than the folder itself.
            saving.choose(typed.empty() ? fs::path() : saving.folder / typed);
            EXPECT_EQ(writer.save(saving.state).result, SaveResult::cancelled);
            EXPECT_EQ(saving.dialogs.saveRequests.size(), 2u);
            EXPECT_EQ(saving.filesInFolder(), 0u);
            ASSERT_EQ(saving.dialogs.messages.size(), 2u);
            EXPECT_EQ(saving.dialogs.messages[0].text, "ファイル名が正しくありません。");
            EXPECT_EQ(saving.dialogs.messages[1].text, cancelText);
        }
    }
}

// The first choice lies in a folder that does not exist, so writing fails and a warning is shown.
// The second choice then saves, and no completion message is added.
TEST(WorkSave, AFolderThatCannotBeWrittenIsReportedAndTheDialogShownAgain) {
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        Saving saving;
        saving.choose(saving.folder / "no-such-folder" / "本棚");
        saving.choose(saving.folder / "本棚");
        EXPECT_EQ(writer.save(saving.state).result, SaveResult::saved);
        EXPECT_EQ(saving.dialogs.saveRequests.size(), 2u);
        ASSERT_EQ(saving.dialogs.messages.size(), 1u);
        expectMessage(saving.dialogs.messages[0], writeFailedText, "エラーメッセージ",
                      MessageIcon::warning);
        EXPECT_TRUE(fs::exists(saving.folder / (std::string("本棚") + writer.extension)));
    }
}

TEST(WorkSave, AFailedSaveLeavesThePreviousFileAsItWas) {
    Saving saving;
    // The longest name the folder takes: no other file can be written beside it
    // under a longer name, so the new file cannot be put in place.
    const std::string longest = std::string(251, 'w') + ".dtz";
    const fs::path existing = saving.folder.write(longest, "previous work\r\n");
    saving.choose(existing);
    const SaveOutcome outcome =
        saveWorkV2(saving.state.document(), saving.state.shell, saving.state.dialogs);

    EXPECT_EQ(outcome.result, SaveResult::cancelled);
    EXPECT_EQ(fileBytes(existing), "previous work\r\n");
    EXPECT_EQ(saving.filesInFolder(), 1u) << "no temporary file left behind";
    // The three messages are the overwrite question, a write error and the cancel notice.
    ASSERT_EQ(saving.dialogs.messages.size(), 3u);
    EXPECT_EQ(saving.dialogs.messages[0].buttons, MessageButtons::okCancel);
    // Which of the write-error texts depends on how the system names the cause.
    EXPECT_EQ(saving.dialogs.messages[1].title, "エラーメッセージ");
    EXPECT_EQ(saving.dialogs.messages[1].icon, MessageIcon::warning);
    EXPECT_EQ(saving.dialogs.messages[2].text, cancelText);
    // The title keeps the opened file's name, since nothing was saved.
    EXPECT_EQ(saving.state.work.workTitle, "本棚.dtf") << "the work was not saved";
}

// The file name comes first, then a line break, then the text. English is chosen by languageCode
// alone here, with no table filled in.
TEST(WorkSave, TheCompletedMessageFollowsTheLanguage) {
    Saving saving;
    EXPECT_EQ(saveCompletedMessage(saving.state.shell.language, "本棚.dtz"),
              "本棚.dtz\nは正常に保管されました。");
    saving.state.shell.language.languageCode = "EN";
    EXPECT_EQ(saveCompletedMessage(saving.state.shell.language, "shelf.dtz"),
              "shelf.dtz\nThe file save was completed.");
}

} // namespace
} // namespace hozokko
