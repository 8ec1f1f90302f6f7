// Drawing onto PNG, SVG and PDF files through the QPainter surface, behind an
// interface without Qt types so the command-line tool stays plain C++.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/surface.h"

namespace hozokko {

// Fonts need a Qt GUI application object; this makes one for as long as it
// lives when there is none, on the offscreen platform unless the environment
// names another (a command-line run has no display).
class PaintingSession {
public:
    PaintingSession();
    ~PaintingSession();
    PaintingSession(const PaintingSession&) = delete;
    PaintingSession& operator=(const PaintingSession&) = delete;

private:
    struct Application;
    std::unique_ptr<Application> application_;
};

using DrawOnSurface = std::function<void(Surface&)>;

// Each writer draws on a surface over the whole target (scale: the device's
// pixels, page offsets 0), writes a temporary file beside `file` and renames
// it, so a failed export leaves an earlier file whole. The result is empty
// on success, else one line naming the file and what failed.
std::string writePng(const std::filesystem::path& file, int width, int height, double pixelsPerInch,
                     const DrawOnSurface& draw);
std::string writeSvg(const std::filesystem::path& file, int width, int height, double pixelsPerInch,
                     const DrawOnSurface& draw);

// Runs `draw` on a surface of that size whose drawing goes nowhere, for the
// text metrics of a target before writing it (a page count, say).
void measureOnSurface(int width, int height, double pixelsPerInch, const DrawOnSurface& draw);

// Printed pages are drawn at a printer's high resolution, the PDF-file
// printer's and the tool's alike, so both measure text as the preview of
// the page does and break the pages in the same places.
inline constexpr double printPixelsPerInch = 1200;

struct PdfPageSetup {
    double widthMillimetres = 297; // A4 landscape
    double heightMillimetres = 210;
    double pixelsPerInch = 300;
    std::string title;
};

// Draws page `page` (from 1) and says whether another page follows; the
// first call may plan the pages with the surface's text metrics.
using DrawPage = std::function<bool(Surface&, int page)>;
std::string writePdf(const std::filesystem::path& file, const PdfPageSetup& setup,
                     const DrawPage& draw);

} // namespace hozokko
