// The texts of the work browser and the sample download in both languages.
// Texts with a number come from the language table; the others carry their
// English form here, since the shipped table has no number for them.
#pragma once

#include <string>
#include <string_view>

#include "shell/language_table.h"
#include "shell/shell_state.h"

namespace hozokko {

struct BrowserText {
    std::string_view japanese;
    int number = 0; // language text number; 0 when the table has none
    std::string_view english;
};

inline std::string browserText(const LanguageTable& language, const BrowserText& text) {
    if (text.number > 0)
        return uiText(language, text.japanese, text.number);
    return std::string(language.isJapanese() ? text.japanese : text.english);
}

namespace texts {

inline constexpr BrowserText chooseWork{"▼作品を選んで下さい。", 0, "▼ Choose a work."};
inline constexpr BrowserText showFileNames{"ファイル名で表示", 0, "Show file names"};
inline constexpr BrowserText emptyFolder{"　※このフォルダーにデータはありません", 181, ""};
inline constexpr BrowserText newMark{"[新]", 0, "[New] "};

inline constexpr BrowserText addNewWorks{"新しい作品を追加する", 0, "Add new works"};
inline constexpr BrowserText listUnavailable{"新しい作品の情報が取得出来ませんでした。", 0,
                                             "The list of new works could not be fetched."};
inline constexpr BrowserText noNewWorks{"新しい作品はありません。", 0, "No new works."};
inline constexpr BrowserText newWorksFoundBefore{"新しい作品が ", 0, ""};
inline constexpr BrowserText newWorksFoundAfter{"件 見つかりました。", 0, " new works found."};
inline constexpr BrowserText downloading{"データ取得中", 0, "Downloading the new works..."};
inline constexpr BrowserText startDownload{"開始", 0, "Start"};
inline constexpr BrowserText cancelDownload{"取消", 33, ""};
inline constexpr BrowserText worksAdded{
    "作品が追加されました。ほぞっこvozezを一度終了して下さい。", 0,
    "The new works have been added. Please close hozokko and start it again."};
inline constexpr BrowserText pictureFailed{"HTML の取得に失敗しました。", 0,
                                           "A picture could not be downloaded."};
inline constexpr BrowserText noRequestComponent{"XMLHTTP オブジェクトを作成できませんでした。", 0,
                                                "No web request component could be made."};
inline constexpr BrowserText connectionFailed{"インターネットの接続に失敗しました。", 0,
                                              "The connection to the server failed."};

} // namespace texts

} // namespace hozokko
