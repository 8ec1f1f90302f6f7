// The layout command: automatic placement, the layout tables as JSON, and
// the drawn layout as sheets (PDF) or one image of every row (SVG, PNG).
#include "cli/layout_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "application/application_state.h"
#include "base/date_time.h"
#include "cli/tables_json.h"
#include "cutlayout/cut_drawing.h"
#include "cutlayout/cut_sequence.h"
#include "cutlayout/layout_export.h"
#include "cutlayout/layout_operations.h"
#include "cutlayout/layout_pages.h"
#include "cutlayout/optimize_placement.h"
#include "cutlayout/pack_left.h"
#include "cutlayout/placement.h"
#include "design/main_window_flow.h"
#include "platform/qt/surface_export.h"

namespace hozokko {

namespace {

// Exit status for a file that cannot be written or a page that does not exist.
constexpr int exitBadInput = 1;
// One pixel per millimetre at 96 pixels per inch: the window's default zoom of 15 twips.
constexpr double imagePixelsPerInch = 96;
// This is the most density an image gets; imageFrame lowers it for large layouts.
constexpr double imagePixelsPerMillimetre = 1;
// Images stay within what image viewers and the PNG writer handle well.
constexpr double largestImageSide = 16000;

// The whole-layout scale, together with the image size in pixels that this scale gives.
struct ImageFrame {
    UserScale scale;
    int width = 0;
    int height = 0;
};

// The density is at most one pixel per millimetre, lowered so that neither side passes
// largestImageSide. For example, a scale 24000 wide and 3000 tall gives min(1, 0.667, 5.33) =
// 0.667, so the image is 16000 × 2000 pixels. Both sides round up.
ImageFrame imageFrame(LayoutTables& layout, PlacementState& placement) {
    ImageFrame frame;
    frame.scale = wholeLayoutScale(layout, placement);
    const double density = std::min({imagePixelsPerMillimetre, largestImageSide / frame.scale.width,
                                     largestImageSide / frame.scale.height});
    frame.width = static_cast<int>(std::ceil(frame.scale.width * density));
    frame.height = static_cast<int>(std::ceil(frame.scale.height * density));
    return frame;
}

// The layout as the cut-layout window first shows a work without one: the
// automatic placement, then "左寄せ" (the work sync and every stock packed
// to the left, so that angled ends share their cuts), and each stock's
// remaining length as the drawing computes it.
void showFreshLayout(ApplicationState& state, PlacementState& placement) {
    autoPlace(state.work, state.materials, state.layout, placement, state.shell.language);
    syncLayoutWithWork(state.work, state.materials, state.layout, placement);
    LayoutTables& layout = state.layout;
    // Packs every stock slot from 0 up to highestStock, but never past lastSlot.
    for (int16_t s = 0; s <= std::min<int16_t>(layout.highestStock, LayoutTables::lastSlot); ++s)
        packLeft(layout, state.materials, placement, s, 0);
    for (int16_t s = 0; s < std::min<int16_t>(layout.highestStock, LayoutTables::lastSlot + 1); ++s)
        updateRemaining(layout, s);
    // Marks the tables as holding a layout now that they carry the fresh placement.
    layout.layoutPresent = true;
}

// A4 in the orientation asked for; a page image at 150 pixels per inch.
constexpr double a4Long = 297;
// The long and short sides of A4 in millimetres; runLayoutCommand swaps them for portrait sheets.
constexpr double a4Short = 210;
constexpr double pageImagePixelsPerInch = 150;

// A print width of 0 falls back to openingPrintWidth. Each --scheme value turns its flag on, and
// since the flags are ORed, repeating a value changes nothing. The print time is taken as now.
PrintPageSettings printSettings(const ApplicationState& state, const PlacementState& placement,
                                const LayoutCommandOptions& options) {
    PrintPageSettings settings;
    settings.drawing = defaultDrawingSettings(state.shell);
    settings.rowSpacing = placement.rowSpacing;
    settings.printWidth =
        options.printWidth > 0 ? options.printWidth : openingPrintWidth(state.layout);
    settings.landscape = !options.portrait;
    for (const std::string& scheme : options.schemes) {
        settings.schemes.singleColour |= scheme == "mono";
        settings.schemes.blackAndWhite |= scheme == "bw";
        settings.schemes.pattern |= scheme == "pattern";
    }
    settings.workTitle = state.work.workTitle;
    settings.caption = mainWindowCaption(state.shell.language, state.shell.appTitle);
    settings.printed = DateTime::now();
    return settings;
}

// "最適化配置" over the fresh layout: what it saved, for the JSON.
nlohmann::ordered_json optimizeLayout(ApplicationState& state, PlacementState& placement,
                                      double timeLimit) {
    OptimizeOptions options;
    // The limit is in seconds, as --time-limit takes it.
    options.timeLimit = timeLimit;
    const OptimizeSummary summary = optimizePlacement(state.work, state.materials, state.layout,
                                                      placement, state.shell.language, options);
    // Recomputes each stock's remaining length over the optimized placement, in the same way as
    // after the fresh layout.
    LayoutTables& layout = state.layout;
    for (int16_t s = 0; s < std::min<int16_t>(layout.highestStock, LayoutTables::lastSlot + 1); ++s)
        updateRemaining(layout, s);
    // The summary's before and after counts and the time-out flag, kept in this key order for the
    // JSON.
    return nlohmann::ordered_json{
        {"sheetsBefore", summary.sheetsBefore},     {"sheetsAfter", summary.sheetsAfter},
        {"lumberBefore", summary.lumberBefore},     {"lumberAfter", summary.lumberAfter},
        {"oversizedParts", summary.oversizedParts}, {"partsLeftOut", summary.partsLeftOut},
        {"partsUnplaced", summary.partsUnplaced},   {"timedOut", summary.timedOut}};
}

bool report(const std::string& error) {
    if (error.empty())
        return true;
    std::fprintf(stderr, "hozokko-cli: %s\n", error.c_str());
    return false;
}

} // namespace

void addLayoutOptions(CLI::App& command, LayoutCommandOptions& options) {
    // A value outside a Range check is rejected at parse time, which main turns into exit status
    // 2.
    command.add_option("--kerf", options.kerf, "Saw kerf in mm (0 to 5), default 1")
        ->check(CLI::Range(0.0, 5.0));
    command.add_option("--spacing", options.spacing, "Row spacing (50 to 200), default 100")
        ->check(CLI::Range(50.0, 200.0));
    command.add_flag("--json", options.json, "Print the layout tables as JSON");
    // The flag's option is kept so that --time-limit can need it; --time-limit without --optimize
    // is a usage error.
    CLI::Option* optimize = command.add_flag(
        "--optimize", options.optimize,
        "Lay the parts on as few stocks as the search finds (boards cuttable by a panel saw)");
    command
        .add_option("--time-limit", options.timeLimit,
                    "Seconds the optimizing placement may take, default 1")
        ->check(CLI::Range(0.0, 600.0))
        ->needs(optimize);
    command.add_flag(
        "--cuts", options.cuts,
        "List the cut sequence of the boards in the JSON and number it on the whole-layout "
        "PNG or SVG");
    command.add_option("--pdf", options.pdf, "Write the printed pages (A4) into a PDF");
    command.add_option("--svg", options.svg, "Draw the whole layout into an SVG image");
    command.add_option("--png", options.png,
                       "Draw the whole layout, or with --page one printed page, into a PNG image");
    // PositiveNumber rejects 0, so a page of 0 happens only when --page is not given, and it means
    // the whole layout.
    command.add_option("--page", options.page, "The printed page --png draws (from 1)")
        ->check(CLI::PositiveNumber);
    command.add_flag("--portrait", options.portrait,
                     "Print on portrait sheets (default landscape)");
    command
        .add_option("--scheme", options.schemes,
                    "Colour scheme of the printed pages: mono, bw, pattern (combinable)")
        ->check(CLI::IsMember({"mono", "bw", "pattern"}));
    // The allowed range comes from smallestPrintWidth and largestPrintWidth; the help text gives
    // it as 300 to 10000.
    command
        .add_option("--print-width", options.printWidth,
                    "Layout millimetres one page shows across (300 to 10000); default "
                    "the longest stock and 200")
        ->check(CLI::Range(smallestPrintWidth, largestPrintWidth));
}

int runLayoutCommand(ApplicationState& state, const LayoutCommandOptions& options) {
    PlacementState placement;
    // The kerf is narrowed to float. The row spacing is stored as text: 100 formats as "100" and
    // 50.5 as "50.5".
    placement.kerf = static_cast<float>(options.kerf);
    placement.rowSpacing = fmt::format("{}", options.spacing);
    showFreshLayout(state, placement);
    nlohmann::ordered_json optimization;
    if (options.optimize)
        optimization = optimizeLayout(state, placement, options.timeLimit);
    // --optimize also puts the cut list into the JSON. Only --cuts numbers the cuts on the images,
    // because drawWhole tests options.cuts.
    const bool showCuts = options.cuts || options.optimize;
    const std::vector<Cut> cuts =
        showCuts ? cutSequence(state.layout, state.materials, placement.kerf) : std::vector<Cut>{};

    const bool drawing = !options.pdf.empty() || !options.svg.empty() || !options.png.empty();
    // The JSON goes to standard output when --json is given or when no file is named. With --json
    // and a file, the JSON is printed first and the file is drawn after it.
    if (options.json || !drawing) {
        nlohmann::ordered_json tables = layoutTablesJson(state.layout);
        if (showCuts)
            tables["cuts"] = cutsJson(cuts);
        if (options.optimize)
            tables["optimization"] = optimization;
        std::cout << tables.dump(2) << '\n';
    }
    if (!drawing)
        return 0;

    const PaintingSession painting;
    LayoutDrawingSettings settings = defaultDrawingSettings(state.shell);
    LayoutTables& layout = state.layout;
    // Captures by reference and sets the whole-layout scale on each surface it draws into, so the
    // PNG and the SVG share one drawing.
    const auto drawWhole = [&](Surface& surface) {
        surface.setScale(wholeLayoutScale(layout, placement));
        drawLayout(surface, layout, placement, state.materials, state.shell, settings);
        if (options.cuts)
            drawCuts(surface, layout, cuts, placement.kerf, settings.numberFont.face);
    };
    const PrintPageSettings print = printSettings(state, placement, options);
    const double sheetWidth = options.portrait ? a4Short : a4Long;
    const double sheetHeight = options.portrait ? a4Long : a4Short;
    // Rows are prepared only for printed pages, which means a --page PNG or a PDF.
    if (options.page > 0 || !options.pdf.empty())
        prepareRows(layout, placement);
    // The page image fills an A4 sheet at 150 pixels per inch. For example, landscape 297 × 210 mm
    // gives 1754 × 1240 pixels. The page count is measured on a surface of that size before
    // anything is drawn.
    if (!options.png.empty() && options.page > 0) {
        const auto pixels = [](double millimetres) {
            return static_cast<int>(std::lround(millimetres / 25.4 * pageImagePixelsPerInch));
        };
        const int width = pixels(sheetWidth);
        const int height = pixels(sheetHeight);
        int pages = 0;
        measureOnSurface(width, height, pageImagePixelsPerInch, [&](Surface& surface) {
            pages = pageCount(surface, layout, state.materials, state.shell, print);
        });
        // std::max(pages, 1) lets page 1 through even when the count is 0. Any higher page is
        // refused with status 1.
        if (options.page > std::max(pages, 1)) {
            report(fmt::format("{}: there is no page {}; the layout has {} page(s)", options.png,
                               options.page, pages));
            return exitBadInput;
        }
        const auto drawPage = [&](Surface& surface) {
            renderPage(surface, layout, state.materials, state.shell, print, options.page, false);
        };
        if (!report(writePng(options.png, width, height, pageImagePixelsPerInch, drawPage)))
            return exitBadInput;
    } else if (!options.png.empty()) {
        // The whole layout at 96 pixels per inch, sized by imageFrame.
        const ImageFrame frame = imageFrame(layout, placement);
        if (!report(
                writePng(options.png, frame.width, frame.height, imagePixelsPerInch, drawWhole)))
            return exitBadInput;
    }
    if (!options.svg.empty()) {
        const ImageFrame frame = imageFrame(layout, placement);
        if (!report(
                writeSvg(options.svg, frame.width, frame.height, imagePixelsPerInch, drawWhole)))
            return exitBadInput;
    }
    // Each PDF page is drawn by drawPrintedPage with the page index, and its bool result goes back
    // to writePdf.
    if (!options.pdf.empty()) {
        PdfPageSetup setup;
        setup.widthMillimetres = sheetWidth;
        setup.heightMillimetres = sheetHeight;
        // Uses printPixelsPerInch, not the density of the image files.
        setup.pixelsPerInch = printPixelsPerInch;
        setup.title = state.work.workTitle;
        if (!report(writePdf(options.pdf, setup, [&](Surface& surface, int page) {
                return drawPrintedPage(surface, layout, state.materials, state.shell, print, page);
            })))
            return exitBadInput;
    }
    return 0;
}

} // namespace hozokko
