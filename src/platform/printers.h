// Stand-in for the system's printers as the printouts use them: the
// installed printers in the system's order with a PDF-file printer always
// last, the current printer, its properties dialog, the printer choice and
// the printing of one document of one or more pages through the 2D surface.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/surface.h"

namespace hozokko {

// The printer that writes a PDF file; every machine has it.
inline constexpr const char* pdfFilePrinterName = "PDF file";

struct PrintJob {
    std::string documentName;
    bool landscape = true;
    // The PDF-file printer asks where to write with this request.
    SaveFileRequest pdfFile;
};

// Draws page `page` (from 1) of the document on a surface over the
// printable area of the sheet, the surface's page offsets being the sheet's
// margins outside it, and says whether another page follows: each page
// takes a sheet of its own and none is left blank after the last.
using DrawPrintedPage = std::function<bool(Surface&, int32_t page)>;

struct PrintOutcome {
    enum class Result { printed, cancelled, failed };
    Result result = Result::printed;
    // Where it went: the printer's name, or the PDF file.
    std::string destination;
    // One line naming the printer or the file and what failed.
    std::string error;
};

class Printers {
public:
    virtual ~Printers() = default;

    // Device names of the installed printers in the system's order, the
    // PDF-file printer last.
    virtual std::vector<std::string> printerNames() = 0;
    virtual std::string currentPrinter() = 0;
    // Makes the printer of that exact name current.
    virtual void setCurrentPrinter(const std::string& name) = 0;
    // The printer's own properties dialog, modal; nothing for a printer
    // that has none.
    virtual void showProperties(const std::string& name) = 0;
    // Shows the printer choice modally; on return `printChoiceResult` says
    // whether to print.
    virtual void choosePrinter() = 0;
    // Prints the document on the current printer, page after page.
    virtual PrintOutcome print(const PrintJob& job, const DrawPrintedPage& draw) = 0;

    // 0 after "印刷開始", -1 after "中止".
    int16_t printChoiceResult = 0;
};

inline constexpr int16_t printChoiceStart = 0;
inline constexpr int16_t printChoiceCancel = -1;

enum class PrintoutResult { printed, cancelled, failed };

// What the print buttons do: the printer choice, then the document on the
// chosen printer. Cancelling either prints nothing; a failure is told to
// the user as `failedText` followed by the error line.
PrintoutResult printAfterChoice(Printers& printers, Dialogs& dialogs, const std::string& failedText,
                                const PrintJob& job, const DrawPrintedPage& draw);

// Makes the first listed printer named `name` current; returns false and
// changes nothing when none is.
bool chooseListedPrinter(Printers& printers, const std::string& name);

} // namespace hozokko
