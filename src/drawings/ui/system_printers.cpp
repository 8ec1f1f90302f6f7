// Printers of the system through Qt's print support.
#include "drawings/ui/system_printers.h"

#include <filesystem>
#include <system_error>

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "drawings/ui/printer_choice_dialog.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/surface_export.h"

namespace hozokko {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The message starts with the destination, so failure("Office", "the page could not be finished")
// reads "Office: the page could not be finished"; every failure returned from this file that is
// not a writePdf error is built here.
PrintOutcome failure(const std::string& destination, const std::string& what) {
    return {PrintOutcome::Result::failed, destination, destination + ": " + what};
}

// A chosen file without an extension gets ".pdf".
std::filesystem::path pdfPath(const std::string& chosen) {
    // Only a missing extension is added: "plan" becomes "plan.pdf", while "plan.txt" is kept as
    // chosen.
    std::filesystem::path path(chosen);
    if (!path.has_extension())
        path += ".pdf";
    return path;
}

} // namespace

SystemPrinters::SystemPrinters(const LanguageTable& language, Dialogs& dialogs, QWidget* parent)
    : language_(language), dialogs_(dialogs), parent_(parent) {}

SystemPrinters::~SystemPrinters() = default;

// Installed printers come in Qt's order and the PDF-file entry is always appended last, so the
// list is never empty even on a system with no printer.
std::vector<std::string> SystemPrinters::printerNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    names.emplace_back(pdfFilePrinterName);
    return names;
}

std::string SystemPrinters::currentPrinter() {
    // The choice is made once and then cached; a later call does not check again whether the
    // cached name is still installed.
    if (current_.empty()) {
        // The system's default printer, else the first one, else the file.
        current_ = QPrinterInfo::defaultPrinterName().toStdString();
        if (current_.empty()) {
            const QStringList installed = QPrinterInfo::availablePrinterNames();
            current_ = installed.isEmpty() ? std::string(pdfFilePrinterName)
                                           : installed.front().toStdString();
        }
    }
    return current_;
}

void SystemPrinters::setCurrentPrinter(const std::string& name) {
    current_ = name;
}

QPrinter& SystemPrinters::printerFor(const std::string& name) {
    // operator[] makes an empty slot on first lookup, so each name gets its QPrinter built once
    // and then reused; whatever its page setup dialog changed stays in effect for the jobs that
    // follow.
    std::unique_ptr<QPrinter>& printer = printers_[name];
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(qs(name)),
                                             QPrinter::HighResolution);
    return *printer;
}

void SystemPrinters::showProperties(const std::string& name) {
    // The PDF entry and names that are not installed get no dialog, so no QPrinter is created for
    // them here.
    if (name == pdfFilePrinterName || !QPrinterInfo::availablePrinterNames().contains(qs(name)))
        return;
    QPageSetupDialog dialog(&printerFor(name), parent_);
    dialog.exec();
}

void SystemPrinters::choosePrinter() {
    // The result is preset to cancel before the dialog runs, so closing the dialog without a
    // choice leaves it that way.
    printChoiceResult = printChoiceCancel;
    PrinterChoiceDialog dialog(*this, language_, parent_);
    dialog.exec();
}

PrintOutcome SystemPrinters::printOn(QPrinter& printer, const std::string& destination,
                                     const DrawPrintedPage& draw) {
    QPainter painter;
    // If the painter cannot start on the printer, nothing is drawn and a failure comes back.
    if (!painter.begin(&printer))
        return failure(destination, "printing could not be started");
    painter.setRenderHint(QPainter::Antialiasing);
    const int resolution = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const QRect paper = layout.fullRectPixels(resolution);
    const QRect area = layout.paintRectPixels(resolution);
    // This converts device pixels to twips. For example, at 1200 dpi and 1440 twips to the inch,
    // one pixel is 1.2 twips, so a printable area 9600 pixels wide becomes 11520 twips.
    const double twips = twipsPerInch / resolution;
    const DeviceSize device{area.width() * twips, area.height() * twips,
                            static_cast<double>(resolution), static_cast<double>(resolution)};
    // The margins are the gaps between the printable area and the paper edge on each side. The
    // right and bottom gaps are taken as the paper edge minus the area edge.
    const PageOffsets margins{
        (area.left() - paper.left()) * twips, (area.top() - paper.top()) * twips,
        (paper.right() - area.right()) * twips, (paper.bottom() - area.bottom()) * twips};
    for (int32_t page = 1;; ++page) {
        bool more = false;
        {
            PainterSurface surface(painter, device);
            surface.setPageOffsets(margins);
            more = draw(surface, page);
        }
        // A new sheet only for a page that follows: none blank at the end.
        if (!more)
            break;
        if (!printer.newPage()) {
            // The painter is ended before returning, so the job is closed even when a sheet could
            // not be added.
            painter.end();
            return failure(destination, "a new page could not be started");
        }
    }
    if (!painter.end())
        return failure(destination, "the page could not be finished");
    return {PrintOutcome::Result::printed, destination, {}};
}

PrintOutcome SystemPrinters::print(const PrintJob& job, const DrawPrintedPage& draw) {
    const std::string name = currentPrinter();
    const QPageLayout::Orientation orientation =
        job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The document name and orientation are set on the cached printer for every job. They override
    // whatever an earlier job or the properties dialog left for these two settings.
    if (name != pdfFilePrinterName) {
        QPrinter& printer = printerFor(name);
        printer.setDocName(qs(job.documentName));
        printer.setPageOrientation(orientation);
        return printOn(printer, name, draw);
    }

    const SaveFileAnswer answer = dialogs_.askSaveFile(job.pdfFile);
    if (answer.outcome == SaveFileAnswer::Outcome::cancelled)
        return {PrintOutcome::Result::cancelled, {}, {}};
    // A chosen answer with an empty path is treated the same as a failed dialog.
    if (answer.outcome == SaveFileAnswer::Outcome::failed || answer.path.empty())
        return failure(pdfFilePrinterName, "no file was chosen");
    const std::filesystem::path file = pdfPath(answer.path);
    // An A4 sheet without margins, written as the other PDF files are: beside
    // the chosen file first, so that a failed printout leaves an earlier file
    // whole, and with the text reading back as drawn.
    PdfPageSetup setup;
    // A4 is 210 × 297 mm; for landscape the two sides are swapped.
    setup.widthMillimetres = job.landscape ? 297 : 210;
    setup.heightMillimetres = job.landscape ? 210 : 297;
    setup.pixelsPerInch = printPixelsPerInch;
    setup.title = job.documentName;
    // An empty string from writePdf means success; any other text is reported as the failure
    // message.
    const std::string error = writePdf(file, setup, draw);
    if (!error.empty())
        return {PrintOutcome::Result::failed, file.string(), error};
    return {PrintOutcome::Result::printed, file.string(), {}};
}

} // namespace hozokko
