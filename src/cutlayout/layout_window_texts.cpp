// Texts of the cut-layout window and its material dialog (declared in
// layout_window_texts.h).
#include "cutlayout/layout_window_texts.h"

#include "shell/texts.h"

namespace hozokko {

// Fills every field of LayoutWindowTexts from l in one call. Entries pass the Japanese wording to
// text() together with either a number or an English string.
LayoutWindowTexts layoutWindowTexts(const LanguageTable& l) {
    LayoutWindowTexts t;
    t.caption = text(l, {"木取図", 222});
    t.showFrame = text(l, {"表示選択", 311});
    t.byThickness = text(l, {"板厚別", 312});
    t.byMaterial = text(l, {"材料別", 318});
    // These three are fixed strings that bypass l, so they read the same in every language.
    t.millimetres = "mm";
    t.zoomFrame = "Zoom";
    t.fit = "<->";
    // The tooltip of the "<->" button, whose zoom fitZoom computes.
    t.fitTip = text(l, {"画面の幅に合わせる", "Fit to the window width"});
    t.editFrame = text(l, {"編集", 310});
    t.autoPlace = text(l, {"自動配置", 327});
    t.packLeft = text(l, {"左寄せ", 328});
    t.optimize = text(l, {"最適化配置", "Optimize"});
    t.optimizeTip = text(
        l, {"購入する材料が少なくなるように配置し直します。板はパネルソーで切れる配置になります。",
            "Lay the parts out again on as few stocks as possible; boards so "
            "that a panel saw can cut them."});
    t.optimizing =
        text(l, {"材料の少ない配置を探しています…", "Searching for a layout on fewer stocks…"});
    // The same entry, 33, also serves as the material dialog's cancel.
    t.cancelOptimize = text(l, {"取消", 33});
    t.showCuts = text(l, {"切断順を表示", "Number the cuts"});
    t.showCutsTip = text(l, {"パネルソーで切る順に、板の切断線へ番号を付けて表示します。",
                             "Number the cuts of each board in the order a panel saw makes them."});
    t.undo = text(l, {"元に戻す", "Undo"});
    t.redo = text(l, {"やり直し", "Redo"});
    // The shortcuts appear here only as tooltip text.
    t.undoTip = text(l, {"直前の配置の変更を取り消します。(Ctrl+Z)",
                         "Take back the last change of the layout. (Ctrl+Z)"});
    t.redoTip = text(l, {"取り消した変更をやり直します。(Ctrl+Y)",
                         "Make the change taken back again. (Ctrl+Y)"});
    t.settingsFrame = text(l, {"設定", 314});
    // The two captions of the settings button. SettingsPanelSlide::showsCloseCaption chooses
    // between them. closeSettings shares entry 103 with closePanel, and only the arrow differs.
    t.openSettings = text(l, {"詳細設定↓", 316});
    t.closeSettings = text(l, {"閉じる↑", 103});
    t.printFrame = text(l, {"印刷", 317});
    t.preview = text(l, {"プレビュー", 340});
    t.back = text(l, {"戻る", 315});
    t.addStock = text(l, {"追加", 331});
    t.changeStock = text(l, {"変更", 332});
    t.deleteStock = text(l, {"削除", 333});
    t.addStockTip = text(l, {"材料追加", "Add a stock"});
    t.changeStockTip = text(l, {"母材変更", "Change the stock"});
    t.deleteStockTip = text(l, {"材料削除", "Remove the stock"});
    t.mirror = text(l, {"左右", 338});
    t.turnOver = text(l, {"裏表", 339});
    t.mirrorTip = text(l, {"部材の左右を入れ替えます。", "Exchange the ends of the part."});
    t.turnOverTip = text(l, {"部材を裏返します。", "Turn the part over."});
    t.layoutFrame = text(l, {"レイアウト", 319});
    t.margin = text(l, {"余白", "Spacing"});
    // The caption's 50-200 matches rowSpacingRange.
    t.rowSpacing = text(l, {"行間(50-200)", 320});
    t.cuttingFrame = text(l, {"材料取り設定", 321});
    t.kerf = text(l, {"切りしろ(mm)", 325});
    t.decimalsFrame = text(l, {"小数点の表記", 205});
    // The two choices that setDecimalDisplay switches between.
    t.wholeMillimetres = text(l, {"1mm単位に切り上げ", 337});
    t.tenthMillimetres = text(l, {"０．１mmまで表示", 398});
    t.fontsFrame = text(l, {"フォント指定", 335});
    t.numberFont = text(l, {"数値フォント", 334});
    t.textFont = text(l, {"文字フォント", 336});
    t.closePanel = text(l, {"閉じる", 103});
    t.stockStatus = text(l, {"材料", 132});
    return t;
}

// Fills the material dialog's fields from l in the same way.
MaterialDialogTexts materialDialogTexts(const LanguageTable& l) {
    MaterialDialogTexts t;
    t.caption = text(l, {"材料編集", 222});
    t.chooseFrame = text(l, {"材料から選択", 290});
    t.material = text(l, {"材料", 132});
    t.customFrame = text(l, {"カスタマイズ指定", 324});
    t.width = text(l, {"幅", 135});
    t.length = text(l, {"長さ", 133});
    t.thickness = text(l, {"厚み", 134});
    // Fixed, like the window's "Zoom".
    t.optionFrame = "Option";
    t.freePlacement = text(l, {"自由配置", 330});
    t.accept = text(l, {"決定", 26});
    t.cancel = text(l, {"取消", 33});
    return t;
}

} // namespace hozokko
