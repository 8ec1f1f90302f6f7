// The preview image of a page.
#include "cutlayout/ui/layout_printing.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "application/application_state.h"
#include "platform/qt/painter_surface.h"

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
    // Fonts are measured at the image's own resolution: the page's, or the
    // text of a small preview would stand larger than printed and move the
    // page breaks.
    const int dotsPerMetre = static_cast<int>(std::lround(pixelsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PainterSurface surface(painter, device);
    pages = renderPage(surface, state.layout, state.materials, state.shell, settings, page, false);
    return image;
}

} // namespace hozokko
