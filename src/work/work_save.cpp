// The save dialog loop shared by the two work writers.
#include "work/work_save.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>

#include "shell/application_state.h"
#include "shell/item_writer.h"
#include "shell/language_table.h"
#include "shell/paths.h"
#include "shell/utf8.h"
#include "work/work_file_writer.h"

namespace hozokko {

namespace {

namespace fs = std::filesystem;

bool hasExtension(const std::string& name, const std::string& extension) {
    if (name.size() < extension.size())
        return false;
    return std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char a, char b) {
                          return a == std::tolower(static_cast<unsigned char>(b));
                      });
}

std::string trimmed(std::string text) {
    const auto notBlank = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notBlank));
    text.erase(std::find_if(text.rbegin(), text.rend(), notBlank).base(), text.end());
    return text;
}

std::string withoutExtension(const std::string& fileName) {
    const auto characters = utf8CharacterCount(fileName);
    return characters > 4 ? utf8Prefix(fileName, characters - 4) : std::string();
}

struct WriteError {
    const char* japanese;
    int number; // language text, 0 when the message has none
};

// What the user is told for a failed write, by cause.
WriteError describeWriteError(const std::error_code& error) {
    switch (static_cast<std::errc>(error.value())) {
    case std::errc::invalid_argument:
    case std::errc::filename_too_long:
    case std::errc::illegal_byte_sequence:
        return {"ファイル名が正しくありません。ファイル名に使用できない記号が含まれています。", 0};
    case std::errc::no_space_on_device:
        return {"ディスクの空き容量が不足しています。不要なファイルを削除してから再度試してください。",
                0};
    default:
        return {"ディスクに書き込めませんでした。", 0};
    }
}

std::string text(const ApplicationState& state, std::string_view japanese, int number) {
    if (number == 0)
        return std::string(japanese);
    return uiText(state.shell.language, japanese, number);
}

using FileWriter = std::function<void(ItemWriter&, ApplicationState&)>;

SaveOutcome saveThroughDialog(ApplicationState& state, const std::string& extension,
                              const FileWriter& writeFile) {
    Dialogs& dialogs = state.dialogs;
    SaveOutcome outcome;
    for (;;) {
        SaveFileRequest request;
        request.folder = state.shell.settings.userDataPath;
        request.fileName = withWorkExtension(state.work.workFileName, extension);
        request.filter = "*" + extension;
        request.defaultExtension = extension.substr(1);
        const SaveFileAnswer answer = dialogs.askSaveFile(request);
        if (answer.outcome == SaveFileAnswer::Outcome::cancelled) {
            dialogs.showMessage(text(state, "登録されずに終了しました。", 31),
                                text(state, "注意メッセージ", 30), MessageIcon::information);
            outcome.result = SaveResult::cancelled;
            return outcome;
        }
        if (answer.outcome == SaveFileAnswer::Outcome::failed) {
            dialogs.showMessage(text(state, "データを保管できませんでした。", 184),
                                text(state, "エラーメッセージ", 185), MessageIcon::warning);
            outcome.result = SaveResult::failed;
            return outcome;
        }

        // The path keeps its case: folder names on this file system are
        // case-sensitive, so only the extension is compared without case.
        const fs::path chosen = toFilesystemPath(trimmed(answer.path));
        std::string fileName = chosen.filename().string();
        if (fileName.empty())
            fileName = chosen.string();
        fileName = withWorkExtension(fileName, extension);
        if (utf8CharacterCount(fileName) <= 4) {
            dialogs.showMessage(text(state, "ファイル名が正しくありません。", 186),
                                text(state, "エラーメッセージ", 185), MessageIcon::warning);
            continue;
        }
        const std::string folder = chosen.parent_path().string();
        const fs::path target = toFilesystemPath(joinPath(folder, fileName));
        std::error_code ignored;
        if (fs::exists(target, ignored)) {
            const DialogAnswer overwrite = dialogs.showMessage(
                text(state,
                     "すでに同じ名前の作品が登録されています。上書きしてよろしいですか?", 187),
                text(state, "上書きの確認", 188), MessageIcon::question,
                MessageButtons::okCancel);
            if (overwrite != DialogAnswer::ok)
                continue;
        }
        state.shell.settings.currentWorkFolder = folder;
        state.work.workFileName = fileName;
        outcome.workLabel = "作品名 : " + state.workName;

        ItemWriter writer;
        writeFile(writer, state);
        if (const std::error_code error = writer.saveTo(target)) {
            const WriteError message = describeWriteError(error);
            dialogs.showMessage(text(state, message.japanese, message.number),
                                text(state, "エラーメッセージ", 185), MessageIcon::warning);
            continue;
        }
        state.work.workTitle = withoutExtension(fileName);
        outcome.result = SaveResult::saved;
        outcome.fileName = fileName;
        return outcome;
    }
}

} // namespace

std::string withWorkExtension(const std::string& fileName, const std::string& extension) {
    if (hasExtension(fileName, ".dtz") || hasExtension(fileName, ".dtf"))
        return fileName.substr(0, fileName.size() - 4) + extension;
    return fileName + extension;
}

SaveOutcome saveWorkV2(ApplicationState& state) {
    SaveOutcome outcome =
        saveThroughDialog(state, ".dtz", [](ItemWriter& writer, ApplicationState& current) {
            writeWorkV2(writer, current);
        });
    if (outcome.result == SaveResult::saved)
        state.work.workModified = false;
    return outcome;
}

SaveOutcome exportWorkV1(ApplicationState& state) {
    return saveThroughDialog(state, ".dtf", [](ItemWriter& writer, ApplicationState& current) {
        writeWorkV1(writer, current);
    });
}

std::string saveCompletedMessage(const ApplicationState& state, const std::string& fileName) {
    if (state.shell.language.isJapanese())
        return fileName + " は正常に保管されました。";
    return fileName + " The file save was completed. ";
}

} // namespace hozokko
