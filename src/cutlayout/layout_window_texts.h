// The captions, tooltips and messages of the cut-layout window and its
// material dialog in the interface language.
#pragma once

#include <string>

#include "shell/shell_state.h"

namespace hozokko {

// Plain holder of the window's strings, each empty until layoutWindowTexts fills it. The fields
// are grouped by the frame or button group they label.
struct LayoutWindowTexts {
    std::string caption;
    std::string showFrame, byThickness, byMaterial, millimetres;
    std::string zoomFrame, fit, fitTip;
    std::string editFrame, autoPlace, packLeft, undo, redo, undoTip, redoTip;
    std::string optimize, optimizeTip, optimizing, cancelOptimize;
    std::string showCuts, showCutsTip;
    std::string settingsFrame, openSettings, closeSettings;
    std::string printFrame, preview;
    std::string back;
    std::string addStock, changeStock, deleteStock;
    std::string addStockTip, changeStockTip, deleteStockTip;
    std::string mirror, turnOver, mirrorTip, turnOverTip;
    std::string layoutFrame, margin, rowSpacing;
    std::string cuttingFrame, kerf;
    std::string decimalsFrame, wholeMillimetres, tenthMillimetres;
    std::string fontsFrame, numberFont, textFont, closePanel;
    std::string stockStatus;
};

// Returns a complete set from the language table.
LayoutWindowTexts layoutWindowTexts(const LanguageTable& language);

// The material dialog's strings, with the same grouping by frame.
struct MaterialDialogTexts {
    std::string caption;
    std::string chooseFrame, material;
    std::string customFrame, width, length, thickness;
    std::string optionFrame, freePlacement;
    std::string accept, cancel;
};

// Returns a complete set from the language table.
MaterialDialogTexts materialDialogTexts(const LanguageTable& language);

} // namespace hozokko
