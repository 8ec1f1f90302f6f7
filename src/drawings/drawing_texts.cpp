// The texts of the dimension drawing and the printer choice.
#include "drawings/drawing_texts.h"

#include "shell/shell_state.h"
#include "shell/texts.h"

namespace hozokko {

DrawingWindowTexts drawingWindowTexts(const LanguageTable& l) {
    DrawingWindowTexts t;
    // Each entry pairs the Japanese wording with either an English wording or a number, and text
    // picks the one that matches the language table.
    t.automatic = text(l, {"自動", "Automatic"});
    t.vertical = text(l, {"縦", "Vertical"});
    t.horizontal = text(l, {"横", "Horizontal"});
    t.textItem = text(l, {"文字", "Text"});
    t.deleteTip = text(l, {"削除", "Delete"});
    t.printTip = text(l, {"印刷", "Print"});
    t.zoomFrame = text(l, {"      拡大縮小", "      Zoom"});
    t.zoomCaption = text(l, {"表示サイズ", 228});
    // The zoom buttons and the unit are the same in every language.
    t.zoomOut = "-";
    t.zoomIn = "+";
    t.textSizeFrame = text(l, {"文字サイズ", 298});
    t.valueFrame = text(l, {"寸法", 365});
    t.millimetres = "mm";
    t.close = text(l, {"寸法図終了", 103});
    t.printOptions = text(l, {"印刷オプション", 299});
    t.heading = text(l, {"見出し", 85});
    t.updated = text(l, {"最終更新日", 300});
    t.author = text(l, {"作成者", 301});
    t.notes = text(l, {"備考", 302});
    t.created = text(l, {"作成日", 156});
    t.printFailed = text(l, {"印刷出来ませんでした。\n", "The drawing could not be printed.\n"});
    return t;
}

std::string drawingWindowCaption(const LanguageTable& language, const std::string& appTitle) {
    // The version comes from the HOZOKKO_VERSION macro.
    const std::string version = HOZOKKO_VERSION;
    if (language.isJapanese())
        return appTitle + "  Ver." + version;
    // For languages other than Japanese, appTitle is ignored and the title is made by joining two
    // texts from the language table.
    return text(language, LanguageText{"", 0}) + text(language, LanguageText{"", 1}) + "  Ver." +
           version;
}

PrinterChoiceTexts printerChoiceTexts(const LanguageTable& l) {
    PrinterChoiceTexts t;
    t.caption = text(l, {"プリンターの選択と用紙設定", 198});
    t.printerFrame = text(l, {"プリンター選択", 297});
    t.properties = text(l, {"詳細設定", 125});
    t.start = text(l, {"印刷開始", 126});
    t.cancel = text(l, {"中止", 33});
    return t;
}

SheetTexts sheetTexts(const LanguageTable& l) {
    SheetTexts t;
    // These use the same entries as the window's created and author texts, so the labels on the
    // sheet match the window.
    t.createdPrefix = text(l, {"作成日", 156}) + ": ";
    t.authorPrefix = text(l, {"作成者", 301}) + ": ";
    t.notesHeading = text(l, {"備 考", "Notes"});
    t.pdfFilter = text(l, {"PDFファイル (*.pdf)|*.pdf", "PDF files (*.pdf)|*.pdf"});
    t.pdfTitle = text(l, {"PDFファイルの保存先", "Save the PDF file as"});
    return t;
}

std::string programTitle(const LanguageTable& language, const std::string& appTitle) {
    if (language.isJapanese())
        return appTitle;
    // This matches drawingWindowCaption, but without the version.
    return text(language, LanguageText{"", 0}) + text(language, LanguageText{"", 1});
}

} // namespace hozokko
