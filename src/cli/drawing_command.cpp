// The drawing command: the dimension drawing's printed sheet drawn into
// files through the same code as the print button.
#include "cli/drawing_command.h"

#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "application/application_state.h"
#include "cli/tables_json.h"
#include "drawings/drawing_sheet.h"
#include "drawings/snap_points.h"
#include "platform/qt/surface_export.h"

namespace hozokko {

namespace {

// Exit status for a file that cannot be written; it matches the "1 bad input" in the help text.
constexpr int exitBadInput = 1;
// An A4 landscape sheet: images at 150 pixels per inch, SVG at 96.
constexpr double sheetWidthInches = 297 / 25.4;
// 210 / 25.4 is about 8.27 inches, which gives 1240 pixels at 150 per inch and 794 at 96; the 297
// mm side gives 1754 and 1123.
constexpr double sheetHeightInches = 210 / 25.4;
constexpr double pngPixelsPerInch = 150;
constexpr double svgPixelsPerInch = 96;

// Prints a non-empty error as one line on standard error. It returns true only for the empty
// string, so a write and its check fit in one if.
bool report(const std::string& error) {
    if (error.empty())
        return true;
    std::fprintf(stderr, "hozokko-cli: %s\n", error.c_str());
    return false;
}

// Rounds to the nearest pixel by adding a half before truncating. For example, 11.69 inches × 150
// = 1753.9, which becomes 1754.
int pixels(double inches, double pixelsPerInch) {
    return static_cast<int>(inches * pixelsPerInch + 0.5);
}

// Makes one entry for each view from 1 to drawingViewCount. Each entry reads the sheet's window at
// index view - 1 and counts the snap points collected for that view of the work.
nlohmann::ordered_json viewsJson(const ApplicationState& state, const DimensionSheet& sheet) {
    nlohmann::ordered_json views = nlohmann::ordered_json::array();
    for (int view = 1; view <= drawingViewCount; ++view) {
        const ViewWindow& window = sheet.windows[static_cast<std::size_t>(view - 1)];
        views.push_back({{"view", view},
                         {"window",
                          {{"left", window.left},
                           {"top", window.top},
                           {"width", window.width},
                           {"height", window.height}}},
                         {"snapPoints", collectSnapPoints(state.work, view).count()}});
    }
    return views;
}

} // namespace

void addDrawingOptions(CLI::App& command, DrawingCommandOptions& options) {
    command.add_option("--pdf", options.pdf, "Draw the printed sheet (A4 landscape) into a PDF");
    command.add_option("--svg", options.svg, "Draw the printed sheet into an SVG image");
    command.add_option("--png", options.png, "Draw the printed sheet into a PNG image");
}

int runDrawingCommand(ApplicationState& state, const DrawingCommandOptions& options) {
    // The sheet is laid out once, dated today, and both the JSON and every file written below use
    // it.
    const DimensionSheet sheet =
        workSheet(state.work, state.dimensions, state.shell, DateTime::today());
    // When no file is named, prints the zoom and the views, plus three fields copied from the work
    // tables JSON, then stops.
    if (options.pdf.empty() && options.svg.empty() && options.png.empty()) {
        const nlohmann::ordered_json tables = workTablesJson(state);
        nlohmann::ordered_json drawing;
        drawing["zoom"] = state.work.header.zoom;
        drawing["views"] = viewsJson(state, sheet);
        drawing["dimensionCount"] = tables["dimensionCount"];
        drawing["dimensionLines"] = tables["dimensionLines"];
        drawing["WorkHeader"] = tables["WorkHeader"];
        std::cout << drawing.dump(2) << '\n';
        return 0;
    }

    // Held in scope while the files below are drawn.
    const PaintingSession painting;
    const auto draw = [&sheet](Surface& surface) { drawDimensionSheet(surface, sheet); };
    // Files are written in the order PNG, SVG, then PDF. The first failure returns 1, and the
    // files after it are not attempted.
    if (!options.png.empty() &&
        !report(writePng(options.png, pixels(sheetWidthInches, pngPixelsPerInch),
                         pixels(sheetHeightInches, pngPixelsPerInch), pngPixelsPerInch, draw)))
        return exitBadInput;
    if (!options.svg.empty() &&
        !report(writeSvg(options.svg, pixels(sheetWidthInches, svgPixelsPerInch),
                         pixels(sheetHeightInches, svgPixelsPerInch), svgPixelsPerInch, draw)))
        return exitBadInput;
    if (!options.pdf.empty()) {
        PdfPageSetup setup;
        // The PDF takes the title block's title, or the work's title when the title block's title
        // is empty.
        setup.title =
            sheet.titleBlock.title.empty() ? state.work.workTitle : sheet.titleBlock.title;
        const auto drawPage = [&draw](Surface& surface, int) {
            draw(surface);
            return false;
        };
        if (!report(writePdf(options.pdf, setup, drawPage)))
            return exitBadInput;
    }
    return 0;
}

} // namespace hozokko
