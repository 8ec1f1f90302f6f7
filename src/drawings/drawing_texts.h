// Texts of the dimension drawing window, its printed sheet and the printer
// choice in the interface language.
#pragma once

#include <string>

namespace hozokko {

struct LanguageTable;

struct DrawingWindowTexts {
    std::string automatic, vertical, horizontal, textItem; // direction options (tips)
    std::string deleteTip, printTip;
    std::string zoomFrame, zoomCaption, zoomOut, zoomIn;
    std::string textSizeFrame, valueFrame, millimetres;
    std::string close;
    std::string printOptions, heading, updated, author, notes, created;
    std::string printFailed;
};

DrawingWindowTexts drawingWindowTexts(const LanguageTable& language);

// The window's caption: the program's title and version.
std::string drawingWindowCaption(const LanguageTable& language, const std::string& appTitle);

struct PrinterChoiceTexts {
    std::string caption, printerFrame, properties, start, cancel;
};

PrinterChoiceTexts printerChoiceTexts(const LanguageTable& language);

struct SheetTexts {
    std::string createdPrefix; // "作成日: "
    std::string authorPrefix;  // "作成者: "
    std::string notesHeading;  // "備 考"
    std::string pdfFilter;     // the save dialog of the PDF-file printer
    std::string pdfTitle;
};

SheetTexts sheetTexts(const LanguageTable& language);

// The program's title as the printed sheet ends with it.
std::string programTitle(const LanguageTable& language, const std::string& appTitle);

} // namespace hozokko
