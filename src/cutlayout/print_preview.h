// The decisions of the print preview window (kidori_print_Form): the page
// shown and the page buttons, the print width from the scroll bar, the
// orientation and colour schemes, the counter, printing and the window's
// texts.
#pragma once

#include <string>

#include "cutlayout/layout_pages.h"
#include "platform/dialogs.h"
#include "platform/printers.h"

namespace hozokko {

struct LanguageTable;

enum class PageButton { first, previous, next, last };

class PrintPreview {
public:
    // Opening: W as the longest stock asks, landscape, page 1.
    explicit PrintPreview(const LayoutTables& layout);

    int currentPage() const { return currentPage_; }
    int pageCount() const { return pageCount_; }
    // After a rendering: the count it found.
    void setPageCount(int count) { pageCount_ = count; }
    void turn(PageButton button);
    // "1/3".
    std::string counterText() const;

    // "印刷サイズ調整": range -10000..-300, W = -value; back to page 1.
    static constexpr int scrollMinimum = -static_cast<int>(largestPrintWidth);
    static constexpr int scrollMaximum = -static_cast<int>(smallestPrintWidth);
    static constexpr int scrollSmallChange = 10;
    static constexpr int scrollLargeChange = 100;
    int scrollValue() const;
    void scrollTo(int value);
    double printWidth() const { return printWidth_; }

    bool landscape() const { return landscape_; }
    // "縦" / "横": back to page 1.
    void setLandscape(bool landscape);
    ColourSchemes& schemes() { return schemes_; }
    const ColourSchemes& schemes() const { return schemes_; }

private:
    int currentPage_ = 1;
    int pageCount_ = 0;
    double printWidth_ = leastOpeningPrintWidth;
    bool landscape_ = true;
    ColourSchemes schemes_;
};

struct PrintPreviewTexts {
    std::string caption;
    std::string pagesFrame, first, previous, next, last;
    std::string paperFrame, portrait, landscape;
    std::string coloursFrame, blackAndWhite, pattern, singleColour;
    std::string sizeFrame;
    std::string printFrame, printAll, printShown, close;
    std::string pdfFilter, printFailed;
};

PrintPreviewTexts printPreviewTexts(const LanguageTable& language);

// "全て印刷" (first 1, last the page count) and "表示ページの印刷" (the page
// shown): the printer choice, then pages first..last as the preview draws
// them, each on a sheet of its own and none blank after the last; the
// PDF-file printer asks where to write. Cancelling prints nothing; a
// failure is told to the user.
PrintoutResult printLayoutPages(Printers& printers, Dialogs& dialogs, const LayoutTables& layout,
                                const MaterialTables& materials, const ShellState& shell,
                                const PrintPageSettings& settings, int first, int last);

} // namespace hozokko
