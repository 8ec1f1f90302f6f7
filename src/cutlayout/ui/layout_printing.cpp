// The preview image of a page and printing into a PDF file.
#include "cutlayout/ui/layout_printing.h"

#include <algorithm>

#include <QPainter>

#include "application/application_state.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/surface_export.h"

namespace hozokko {

namespace {

QSize sheetSize(const QSize& box, bool landscape) {
    const double aspect =
        landscape ? a4WidthTwips / a4HeightTwips : a4HeightTwips / a4WidthTwips; // h / w
    int width = box.width();
    int height = static_cast<int>(width * aspect);
    if (height > box.height()) {
        height = box.height();
        width = static_cast<int>(height / aspect);
    }
    return {std::max(width, 1), std::max(height, 1)};
}

} // namespace

QImage renderPreviewImage(const QSize& size, const ApplicationState& state,
                          const PrintPageSettings& settings, int page, int& pages) {
    const QSize pixels = sheetSize(size, settings.landscape);
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The device is the sheet itself, seen at the preview's resolution, so
    // that text in points stands as large on the page as when printed.
    const double sheetWidth = settings.landscape ? a4HeightTwips : a4WidthTwips;
    const double sheetHeight = settings.landscape ? a4WidthTwips : a4HeightTwips;
    const double pixelsPerInch = pixels.width() * twipsPerInch / sheetWidth;
    DeviceSize device{sheetWidth, sheetHeight, pixelsPerInch, pixelsPerInch};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PainterSurface surface(painter, device);
    pages = renderPage(surface, state.layout, state.materials, state.shell, settings, page, false);
    return image;
}

bool printLayoutPages(ApplicationState& state, const PrintPageSettings& settings, int first,
                      int last, const PrintPreviewTexts& texts) {
    SaveFileRequest request;
    request.title = texts.printFrame;
    request.fileName = "kidori.pdf";
    request.filter = texts.pdfFilter;
    request.defaultExtension = "pdf";
    const SaveFileAnswer answer = state.dialogs.askSaveFile(request);
    if (answer.outcome != SaveFileAnswer::Outcome::chosen)
        return false;
    PdfPageSetup setup;
    setup.widthMillimetres = settings.landscape ? 297 : 210;
    setup.heightMillimetres = settings.landscape ? 210 : 297;
    setup.title = settings.workTitle;
    const std::string error = writePdf(answer.path, setup, [&](Surface& surface, int sheet) {
        const int page = first + sheet - 1;
        const int pages =
            renderPage(surface, state.layout, state.materials, state.shell, settings, page, true);
        return page < std::min(last, pages);
    });
    if (error.empty())
        return true;
    state.dialogs.showMessage(texts.printFailed + error, {}, MessageIcon::critical);
    return false;
}

} // namespace hozokko
