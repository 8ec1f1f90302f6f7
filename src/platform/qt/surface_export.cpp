// PNG, SVG and PDF files drawn with the QPainter surface.
#include "platform/qt/surface_export.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "platform/pdf_text_map.h"
#include "platform/qt/painter_surface.h"

namespace hozokko {

namespace {

// Converts pixels per inch to the dots per metre a PNG stores: 300 / 0.0254 = 11811.02, which
// rounds to 11811.
constexpr double metresPerInch = 0.0254;

// Qt takes file names as QString, and the path's narrow string is read as UTF-8.
QString qtPath(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

// Rewrites the written file with its text reading back as drawn.
bool mendPdfText(const std::filesystem::path& file) {
    // The whole written file is read back as bytes. A file that cannot be opened counts as a
    // failure, and the caller then removes the temporary file.
    std::string pdf;
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return false;
        pdf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string mended = readablePdfText(pdf);
    // When the mending changes nothing, the file is left untouched, so no rewrite can fail.
    if (mended == pdf)
        return true;
    // The file is truncated and rewritten in full, and the stream state after the flush reports
    // whether every byte went out.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(mended.data(), static_cast<std::streamsize>(mended.size()));
    return static_cast<bool>(out.flush());
}

// The temporary name sits beside the target, e.g. "plan.png" becomes "plan.png.partial", so the
// final rename stays within one folder.
std::filesystem::path partialPath(const std::filesystem::path& file) {
    std::filesystem::path partial = file;
    partial += ".partial";
    return partial;
}

// Moves the finished temporary file into place; the error line or empty.
std::string finish(const std::filesystem::path& partial, const std::filesystem::path& file) {
    std::error_code error;
    // The error-code overload reports a failure instead of throwing. An existing file at the
    // target is replaced, so an earlier export stays whole until this moment.
    std::filesystem::rename(partial, file, error);
    if (!error)
        return {};
    std::filesystem::remove(partial, error);
    return file.string() + ": cannot be written";
}

// Any error from removing the temporary file is ignored, because the caller gets the same message
// either way.
std::string failed(const std::filesystem::path& partial, const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(partial, error);
    return file.string() + ": cannot be written";
}

// The scale is the device's own pixel rectangle, so one user unit is one device pixel and the page
// offsets keep their default.
void drawWhole(QPainter& painter, const DeviceSize& device, const DrawOnSurface& draw) {
    PainterSurface surface(painter, device);
    surface.setScale({0, 0, device.widthPixels(), device.heightPixels()});
    draw(surface);
}

} // namespace

// QGuiApplication keeps using argc and argv for its whole life, so both are members declared
// before it: they are built first and destroyed last.
struct PaintingSession::Application {
    int argc = 1;
    char name[12] = "hozokko-cli";
    char* argv[2] = {name, nullptr};
    QGuiApplication application{argc, argv};
};

// Qt's notes about the environment (no runtime folder, no display) are
// not the user's concern; only its errors are shown.
static void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// When an application object already exists, the session creates nothing. It then leaves the
// message handler and platform alone, and destroys nothing.
PaintingSession::PaintingSession() {
    if (QGuiApplication::instance() != nullptr)
        return;
    qInstallMessageHandler(quietMessages);
    // The platform must be chosen before the application object is built. A value the user has set
    // is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    application_ = std::make_unique<Application>();
}

// The destructor is defined here, where Application is complete, so the unique_ptr can delete it.
PaintingSession::~PaintingSession() = default;

std::string writePng(const std::filesystem::path& file, int width, int height, double pixelsPerInch,
                     const DrawOnSurface& draw) {
    QImage image(width, height, QImage::Format_RGB32);
    // A null image means the pixels could not be allocated for this size, which is reported as too
    // large.
    if (image.isNull())
        return file.string() + ": an image of " + std::to_string(width) + " x " +
               std::to_string(height) + " pixels is too large";
    const int dotsPerMetre = static_cast<int>(pixelsPerInch / metresPerInch + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // RGB32 has no alpha, and the new image's pixels are undefined until filled, so white is the
    // background.
    image.fill(Qt::white);
    {
        // The painter lives in its own block so painting ends before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        drawWhole(painter, DeviceSize::fromPixels(width, height, pixelsPerInch), draw);
    }
    const std::filesystem::path partial = partialPath(file);
    if (!image.save(qtPath(partial), "PNG"))
        return failed(partial, file);
    return finish(partial, file);
}

void measureOnSurface(int width, int height, double pixelsPerInch, const DrawOnSurface& draw) {
    // A 1x1 image is only a paint device for the painter. The DeviceSize passed in carries the
    // real size, so the mapping and the text metrics match those of the target.
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    drawWhole(painter, DeviceSize::fromPixels(width, height, pixelsPerInch), draw);
}

std::string writeSvg(const std::filesystem::path& file, int width, int height, double pixelsPerInch,
                     const DrawOnSurface& draw) {
    const std::filesystem::path partial = partialPath(file);
    {
        QSvgGenerator generator;
        generator.setFileName(qtPath(partial));
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        // The resolution is rounded to whole pixels per inch, so 299.6 becomes 300.
        generator.setResolution(static_cast<int>(pixelsPerInch + 0.5));
        QPainter painter;
        if (!painter.begin(&generator))
            return failed(partial, file);
        drawWhole(painter, DeviceSize::fromPixels(width, height, pixelsPerInch), draw);
        painter.end();
    }
    if (!mendPdfText(partial))
        return failed(partial, file);
    return finish(partial, file);
}

std::string writePdf(const std::filesystem::path& file, const PdfPageSetup& setup,
                     const DrawPage& draw) {
    const std::filesystem::path partial = partialPath(file);
    {
        QPdfWriter writer(qtPath(partial));
        writer.setTitle(QString::fromStdString(setup.title));
        writer.setCreator(QStringLiteral("hozokko"));
        writer.setResolution(static_cast<int>(setup.pixelsPerInch + 0.5));
        // Sizes are named upright; a wider sheet is the landscape of one.
        const bool landscape = setup.widthMillimetres > setup.heightMillimetres;
        const QSizeF upright(std::min(setup.widthMillimetres, setup.heightMillimetres),
                             std::max(setup.widthMillimetres, setup.heightMillimetres));
        writer.setPageLayout(QPageLayout(QPageSize(upright, QPageSize::Millimeter),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer))
            return failed(partial, file);
        painter.setRenderHint(QPainter::Antialiasing);
        // The device is the writer's page in pixels at the set resolution, so with zero margins
        // the surface covers the whole sheet.
        const DeviceSize device =
            DeviceSize::fromPixels(writer.width(), writer.height(), setup.pixelsPerInch);
        // Each page gets a fresh surface, so a clip or scale set on one page does not carry over.
        // newPage runs only when draw says another page follows, which leaves no blank last page.
        for (int page = 1;; ++page) {
            PainterSurface surface(painter, device);
            surface.setScale({0, 0, device.widthPixels(), device.heightPixels()});
            if (!draw(surface, page))
                break;
            writer.newPage();
        }
        painter.end();
    }
    if (!mendPdfText(partial))
        return failed(partial, file);
    return finish(partial, file);
}

} // namespace hozokko
