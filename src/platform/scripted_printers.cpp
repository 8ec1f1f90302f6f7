// Scripted printers of the tests.
#include "platform/scripted_printers.h"

namespace hozokko {

namespace {

// A4 in twips, 1/1440 inch each: the long side is the landscape width.
constexpr double a4LongTwips = 16838;
constexpr double a4ShortTwips = 11906;
constexpr double recordedPixelsPerInch = 600;

} // namespace

ScriptedPrinters::ScriptedPrinters(std::vector<std::string> installedPrinters)
    : installed(std::move(installedPrinters)),
      current(installed.empty() ? std::string(pdfFilePrinterName) : installed.front()) {
    // The printable area is the sheet less its margins: 16838 - 720 = 16118 by 11906 - 720 = 11186
    // twips, at 600 pixels per inch.
    printableArea = {a4LongTwips - margins.left - margins.right,
                     a4ShortTwips - margins.top - margins.bottom, recordedPixelsPerInch,
                     recordedPixelsPerInch};
}

std::vector<std::string> ScriptedPrinters::printerNames() {
    std::vector<std::string> names = installed;
    names.emplace_back(pdfFilePrinterName);
    return names;
}

void ScriptedPrinters::choosePrinter() {
    ++choicesShown;
    // Without a script, the current printer is chosen and printing starts.
    Choice choice{current, true};
    if (!choices.empty()) {
        choice = choices.front();
        choices.pop_front();
    }
    chooseListedPrinter(*this, choice.printer);
    printChoiceResult = choice.start ? printChoiceStart : printChoiceCancel;
}

PrintOutcome ScriptedPrinters::print(const PrintJob& job, const DrawPrintedPage& draw) {
    jobs.push_back(job);
    // The failure is one-shot. The job is still recorded, but no page is drawn.
    if (!failNext.empty()) {
        PrintOutcome failed{PrintOutcome::Result::failed, current, failNext};
        failNext.clear();
        return failed;
    }
    // Each page is a new recording surface with the margins as page offsets, kept until the tests
    // read it.
    for (int32_t number = 1;; ++number) {
        auto page = std::make_unique<RecordingSurface>(printableArea);
        page->setPageOffsets(margins);
        const bool more = draw(*page, number);
        pages.push_back(std::move(page));
        if (!more)
            break;
    }
    return {PrintOutcome::Result::printed, current, {}};
}

} // namespace hozokko
