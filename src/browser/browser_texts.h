// The texts of the work browser and the sample download: numbered texts of
// the language table and our own texts with their English.
#pragma once

#include <string>
#include <string_view>

#include "shell/texts.h"

namespace hozokko {

namespace texts {

// Each OwnText carries its Japanese and its English text; each LanguageText carries Japanese and a
// number in the language table, as emptyFolder and cancelDownload do.
inline constexpr OwnText chooseWork{"▼作品を選んで下さい。", "▼ Choose a work."};
inline constexpr OwnText showFileNames{"ファイル名で表示", "Show file names"};
inline constexpr LanguageText emptyFolder{"　※このフォルダーにデータはありません", 181};
// The English form ends in a space that the Japanese bracket lacks, so text placed right after it
// stays apart.
inline constexpr OwnText newMark{"[新]", "[New] "};
inline constexpr OwnText myWorks{"マイ作品", "My works"};

inline constexpr OwnText addNewWorks{"新しい作品を追加する", "Add new works"};
inline constexpr OwnText listUnavailable{"新しい作品の情報が取得出来ませんでした。",
                                         "The list of new works could not be fetched."};
inline constexpr OwnText noNewWorks{"新しい作品はありません。", "No new works."};
// checkNewSamples puts the formatted count between this and newWorksFoundAfter; the English part
// here is empty, so the English sentence starts with the number.
inline constexpr OwnText newWorksFoundBefore{"新しい作品が ", ""};
inline constexpr OwnText newWorksFoundAfter{"件 見つかりました。", " new works found."};
inline constexpr OwnText downloading{"データ取得中", "Downloading the new works..."};
inline constexpr OwnText startDownload{"開始", "Start"};
inline constexpr LanguageText cancelDownload{"取消", 33};
inline constexpr OwnText worksAdded{
    "作品が追加されました。ほぞっこvozezを一度終了して下さい。",
    "The new works have been added. Please close hozokko and start it again."};
// Shown by downloadThumbnail when the picture request answers with a status other than 200 or with
// a body over thumbnailByteLimit.
inline constexpr OwnText pictureFailed{"HTML の取得に失敗しました。",
                                       "A picture could not be downloaded."};
// Shown by downloadThumbnail when createRequestComponent gives no component.
inline constexpr OwnText noRequestComponent{"XMLHTTP オブジェクトを作成できませんでした。",
                                            "No web request component could be made."};
inline constexpr OwnText connectionFailed{"インターネットの接続に失敗しました。",
                                          "The connection to the server failed."};

} // namespace texts

} // namespace hozokko
