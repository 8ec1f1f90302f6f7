// The save dialog loop shared by the two work writers.
#include "work/work_save.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string_view>

#include "base/item_writer.h"
#include "base/paths.h"
#include "base/utf8.h"
#include "platform/dialogs.h"
#include "shell/language_table.h"
#include "shell/texts.h"
#include "work/work_document.h"
#include "work/work_file_writer.h"

namespace hozokko {

namespace {

namespace fs = std::filesystem;

// Only the name's tail is lowercased, so `extension` must be given in lowercase to match:
// "SHELF.DTZ" matches ".dtz", but nothing matches ".DTZ". A name shorter than the extension never
// matches.
bool hasExtension(const std::string& name, const std::string& extension) {
    if (name.size() < extension.size())
        return false;
    return std::equal(
        extension.begin(), extension.end(), name.end() - extension.size(),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::string trimmed(std::string text) {
    const auto notBlank = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notBlank));
    // The reverse search finds the last non-blank character and base() points just past it, so the
    // erase keeps that character; an all-blank text ends empty after the first erase.
    text.erase(std::find_if(text.rbegin(), text.rend(), notBlank).base(), text.end());
    return text;
}

std::string withoutExtension(const std::string& fileName) {
    const auto characters = utf8CharacterCount(fileName);
    // Drops the last four characters, the extension, counting characters with utf8CharacterCount
    // instead of bytes: "棚.dtz" has 5 and gives "棚". Four or fewer give an empty title.
    return characters > 4 ? utf8Prefix(fileName, characters - 4) : std::string();
}

// What the user is told for a failed write, by cause.
OwnText describeWriteError(const std::error_code& error) {
    // The three causes that point at the name share one text; any other value, disk full aside,
    // gets the generic message.
    switch (static_cast<std::errc>(error.value())) {
    case std::errc::invalid_argument:
    case std::errc::filename_too_long:
    case std::errc::illegal_byte_sequence:
        return {"ファイル名が正しくありません。ファイル名に使用できない記号が含まれています。",
                "The file name is not valid: it holds characters a file name cannot have."};
    case std::errc::no_space_on_device:
        return {
            "ディスクの空き容量が不足しています。不要なファイルを削除してから再度試してください。",
            "The disk is full. Delete files you do not need and try again."};
    default:
        return {"ディスクに書き込めませんでした。", "The file could not be written to the disk."};
    }
}

using FileWriter = std::function<void(ItemWriter&, WorkDocument&)>;

SaveOutcome saveThroughDialog(WorkDocument& document, ShellState& shell, Dialogs& dialogs,
                              const std::string& extension, std::string proposedName,
                              const FileWriter& writeFile) {
    SaveOutcome outcome;
    // The loop ends only on a save, a cancelled dialog or a failed dialog; an unusable name, a
    // declined overwrite or a write error each show a message and open the dialog again.
    for (;;) {
        SaveFileRequest request;
        request.folder = shell.settings.userDataPath;
        // The drawing name proposes the first time; after that the name the
        // user chose last.
        request.fileName = withWorkExtension(
            proposedName.empty() ? document.work.workFileName : proposedName, extension);
        proposedName.clear();
        request.filter = "*" + extension;
        // Drops the leading dot: ".dtz" gives the filter "*.dtz" and the default extension "dtz".
        request.defaultExtension = extension.substr(1);
        const SaveFileAnswer answer = dialogs.askSaveFile(request);
        if (answer.outcome == SaveFileAnswer::Outcome::cancelled) {
            dialogs.showMessage(text(shell.language, {"登録されずに終了しました。", 31}),
                                text(shell.language, {"注意メッセージ", 30}),
                                MessageIcon::information);
            outcome.result = SaveResult::cancelled;
            return outcome;
        }
        if (answer.outcome == SaveFileAnswer::Outcome::failed) {
            dialogs.showMessage(text(shell.language, {"データを保管できませんでした。", 184}),
                                text(shell.language, {"エラーメッセージ", 185}),
                                MessageIcon::warning);
            outcome.result = SaveResult::failed;
            return outcome;
        }

        // The path keeps its case: folder names on this file system are
        // case-sensitive, so only the extension is compared without case.
        const fs::path chosen = toFilesystemPath(trimmed(answer.path));
        std::string fileName = chosen.filename().string();
        // A path ending in a separator has an empty filename(); the whole path is then taken as
        // the name.
        if (fileName.empty())
            fileName = chosen.string();
        fileName = withWorkExtension(fileName, extension);
        // Four characters or fewer after withWorkExtension means nothing but the extension is
        // left, as with a chosen name of ".dtz".
        if (utf8CharacterCount(fileName) <= 4) {
            dialogs.showMessage(text(shell.language, {"ファイル名が正しくありません。", 186}),
                                text(shell.language, {"エラーメッセージ", 185}),
                                MessageIcon::warning);
            continue;
        }
        const std::string folder = chosen.parent_path().string();
        const fs::path target = toFilesystemPath(joinPath(folder, fileName));
        // The choice is the work's folder and name from here on, so a
        // cancelled overwrite question proposes the name just chosen.
        shell.settings.currentWorkFolder = folder;
        document.work.workFileName = fileName;
        std::error_code ignored;
        // An error while checking counts as no existing file, so the write is tried without the
        // overwrite question.
        if (fs::exists(target, ignored)) {
            const DialogAnswer overwrite = dialogs.showMessage(
                text(shell.language,
                     {"すでに同じ名前の作品が登録されています。上書きしてよろしいですか?", 187}),
                text(shell.language, {"上書きの確認", 188}), MessageIcon::question,
                MessageButtons::okCancel);
            // Any answer but OK, including closing the box, goes back to the save dialog rather
            // than ending the save.
            if (overwrite != DialogAnswer::ok)
                continue;
        }
        // Set before the write, so it is filled even when this round's write then fails and the
        // loop goes on.
        outcome.workLabel = workLabel(shell.language, document.work.workName);

        ItemWriter writer;
        // The writer gathers the whole file before saveTo writes it to the target; a nonzero error
        // code from saveTo means the write failed.
        writeFile(writer, document);
        if (const std::error_code error = writer.saveTo(target)) {
            const OwnText message = describeWriteError(error);
            dialogs.showMessage(text(shell.language, message),
                                text(shell.language, {"エラーメッセージ", 185}),
                                MessageIcon::warning);
            continue;
        }
        // The title is set only once the write has succeeded.
        document.work.workTitle = withoutExtension(fileName);
        outcome.result = SaveResult::saved;
        outcome.fileName = fileName;
        return outcome;
    }
}

} // namespace

std::string workLabel(const LanguageTable& language, const std::string& workName) {
    const std::string prefix =
        language.isJapanese() ? "作品名 : " : text(language, {"作品名", 7}) + " ";
    return prefix + workName;
}

std::string withWorkExtension(const std::string& fileName, const std::string& extension) {
    // Only the last four bytes are replaced, and only for .dtz or .dtf in any case: "shelf.DTF"
    // gives "shelf.dtz", "shelf" gives "shelf.dtz" and "shelf.txt" gives "shelf.txt.dtz".
    if (hasExtension(fileName, ".dtz") || hasExtension(fileName, ".dtf"))
        return fileName.substr(0, fileName.size() - 4) + extension;
    return fileName + extension;
}

SaveOutcome saveWorkV2(WorkDocument document, ShellState& shell, Dialogs& dialogs,
                       const std::string& proposedName) {
    SaveOutcome outcome = saveThroughDialog(
        document, shell, dialogs, ".dtz", proposedName,
        [](ItemWriter& writer, WorkDocument& current) { writeWorkV2(writer, current); });
    // workModified is cleared only after a save; a cancelled or failed save leaves it as it was.
    if (outcome.result == SaveResult::saved)
        document.work.workModified = false;
    return outcome;
}

SaveOutcome exportWorkV1(WorkDocument document, ShellState& shell, Dialogs& dialogs,
                         const std::string& proposedName) {
    return saveThroughDialog(
        document, shell, dialogs, ".dtf", proposedName,
        [](ItemWriter& writer, WorkDocument& current) { writeWorkV1(writer, current); });
}

std::string saveCompletedMessage(const LanguageTable& language, const std::string& fileName) {
    // Trimming removes the spaces around the table texts, so English gives "tall.dtz", a line
    // break, then "The file save was completed.".
    return fileName + "\n" +
           trimmed(text(language, {" は正常に保管されました。", " The file save was completed. "}));
}

std::string drawingNameError(const LanguageTable& language, const std::string& name) {
    // Characters no file name may hold here or on the systems works travel
    // to; a separator would put the file outside the chosen folder.
    constexpr std::string_view reserved = "\\/:*?\"<>|";
    const std::string cleaned = trimmed(name);
    // Any byte below 32 counts as well, so a tab or a line break is refused; the check runs after
    // trimming, so leading and trailing blanks alone never refuse a name.
    const bool badCharacter = std::any_of(cleaned.begin(), cleaned.end(), [&](char c) {
        return reserved.find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 32;
    });
    if (badCharacter)
        return text(
            language,
            {"図面名に使えない文字が含まれています。\n次の文字は使えません: \\ / : * ? \" < > |",
             "The drawing name holds characters a file name cannot have.\nThese cannot "
             "be used: \\ / : * ? \" < > |"});
    // A name of nothing but dots, such as "." or "..", is refused with the general file name
    // message; an empty name passes.
    if (!cleaned.empty() && cleaned.find_first_not_of('.') == std::string::npos)
        return text(language, {"ファイル名が正しくありません。", 186});
    return {};
}

} // namespace hozokko
