// Page buttons, print width, orientation, printing and texts of the print
// preview.
#include "cutlayout/print_preview.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/number_format.h"
#include "shell/texts.h"

namespace hozokko {

// The print width starts at openingPrintWidth for this layout. Page 1 and landscape come from the
// member defaults.
PrintPreview::PrintPreview(const LayoutTables& layout) : printWidth_(openingPrintWidth(layout)) {}

// Previous and next stay within 1..pageCount. Last goes to pageCount, but to 1 when no page was
// counted.
void PrintPreview::turn(PageButton button) {
    switch (button) {
    case PageButton::first:
        currentPage_ = 1;
        break;
    case PageButton::previous:
        if (currentPage_ > 1)
            --currentPage_;
        break;
    case PageButton::next:
        if (currentPage_ < pageCount_)
            ++currentPage_;
        break;
    case PageButton::last:
        currentPage_ = std::max(pageCount_, 1);
        break;
    }
}

std::string PrintPreview::counterText() const {
    // Before a rendering sets the count, pageCount_ is 0, so the counter shows the current page
    // over 0.
    return formatNumber(currentPage_, "##0") + "/" + formatNumber(pageCount_, "##0");
}

int PrintPreview::scrollValue() const {
    // The scroll bar holds the width negated and rounded. Example: width 1820.4 gives -1820.
    return -static_cast<int>(std::lround(printWidth_));
}

void PrintPreview::scrollTo(int value) {
    // The value is clamped to the bar's range before negation, so the width stays between
    // smallestPrintWidth and largestPrintWidth.
    printWidth_ = -std::clamp(value, scrollMinimum, scrollMaximum);
    currentPage_ = 1;
}

void PrintPreview::setLandscape(bool landscape) {
    landscape_ = landscape;
    currentPage_ = 1;
}

PrintPreviewTexts printPreviewTexts(const LanguageTable& l) {
    PrintPreviewTexts t;
    // Each text pairs the Japanese wording with an English text or a number, and text() picks by
    // the language table. The page-button glyphs are the same in every language.
    t.caption = text(l, {"印刷確認", "Print preview"});
    t.pagesFrame = text(l, {"ページ切替", 342});
    t.first = "|<";
    t.previous = "<";
    t.next = ">";
    t.last = ">|";
    t.paperFrame = text(l, {"用紙方向", 242});
    t.portrait = text(l, {"縦", 243});
    t.landscape = text(l, {"横", 244});
    t.coloursFrame = text(l, {"配色", 343});
    t.blackAndWhite = text(l, {"白黒", 345});
    t.pattern = text(l, {"パターン", 346});
    t.singleColour = text(l, {"単色", 344});
    t.sizeFrame = text(l, {"印刷サイズ調整", 17});
    t.printFrame = text(l, {"印刷", 317});
    t.printAll = text(l, {"全て印刷", 347});
    t.printShown = text(l, {"表示ページの印刷", 348});
    t.close = text(l, {"閉じる", 103});
    t.pdfFilter = text(l, {"PDFファイル (*.pdf)|*.pdf", "PDF files (*.pdf)|*.pdf"});
    t.printFailed = text(l, {"印刷できませんでした。\n", "The pages could not be printed.\n"});
    return t;
}

PrintoutResult printLayoutPages(Printers& printers, Dialogs& dialogs, const LayoutTables& layout,
                                const MaterialTables& materials, const ShellState& shell,
                                const PrintPageSettings& settings, int first, int last) {
    const PrintPreviewTexts texts = printPreviewTexts(shell.language);
    // The job is named after the work title's file stem. Example: "work/shelf.kdr" gives "shelf";
    // an empty stem falls back to the caption.
    const std::string name = std::filesystem::path(settings.workTitle).stem().string();
    PrintJob job;
    job.documentName = name.empty() ? texts.caption : name;
    job.landscape = settings.landscape;
    job.pdfFile.title = texts.printFrame;
    job.pdfFile.folder = shell.settings.userDataPath;
    job.pdfFile.fileName = "kidori.pdf";
    job.pdfFile.filter = texts.pdfFilter;
    job.pdfFile.defaultExtension = "pdf";
    return printAfterChoice(
        printers, dialogs, texts.printFailed, job, [&](Surface& surface, int32_t sheet) {
            // Sheet 1 draws page first. The callback is true only when the page was drawn and
            // comes before last. Example: first 2, last 4 draws pages 2, 3 and 4, and the third
            // sheet returns false.
            const int page = first + sheet - 1;
            return drawPrintedPage(surface, layout, materials, shell, settings, page) &&
                   page < last;
        });
}

} // namespace hozokko
