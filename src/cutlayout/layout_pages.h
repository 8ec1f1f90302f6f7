// The printed pages of the cut layout: a header, the stock rows drawn to
// scale page by page, and the material list with its cost at the end. The
// preview window, the printer, PDF files and the command line all draw the
// pages through `renderPage`, so they show the same pages.
#pragma once

#include <string>

#include "base/date_time.h"
#include "cutlayout/layout_drawing.h"

namespace hozokko {

// "配色": any combination of the three checks.
struct ColourSchemes {
    bool singleColour = false;  // "単色": black piece texts
    bool blackAndWhite = false; // "白黒": grey pieces, no stock fill
    bool pattern = false;       // "パターン": hatched pieces, no stock background
};

// The fill of pieces under "白黒".
inline constexpr Colour printGreyColour = 0xE0E0E0;

// The print width W is raised to this on opening, and the scroll bar's range.
inline constexpr double leastOpeningPrintWidth = 1900;
inline constexpr double smallestPrintWidth = 300;
inline constexpr double largestPrintWidth = 10000;
// At or below this width the material list is printed at a fixed size factor.
inline constexpr double narrowPrintWidth = 899;

struct PrintPageSettings {
    // Fonts and number formats of the cut-layout window.
    LayoutDrawingSettings drawing;
    // The window's "行間" box.
    std::string rowSpacing = "100";
    // W: layout millimetres one page shows across (the page shows W + 600).
    double printWidth = leastOpeningPrintWidth;
    bool landscape = true;
    ColourSchemes schemes;
    std::string workTitle;
    // The program title and version, at the foot of the header.
    std::string caption;
    // Date and time in the header.
    DateTime printed;
};

// W as the preview opens: the longest stock and 200, within the scroll bar's range.
double openingPrintWidth(const LayoutTables& layout);

// Page coordinates: left -200, top -300, width W + 600, the height from the
// sheet's aspect (device plus page offsets).
UserScale pageScale(const Surface& surface, double printWidth);

// The number of pages the layout takes, without drawing.
int pageCount(Surface& surface, const LayoutTables& layout, const MaterialTables& materials,
              const ShellState& shell, const PrintPageSettings& settings);

// Sets the page coordinates on the surface and draws page `currentPage`
// (from 1): the header, the rows on that page and, on the last page, the
// material list. Returns the page count. Nothing is drawn and 0 is returned
// when there are no stocks or no laid parts. For a printer the surface's page
// offsets place the shapes on the sheet; for the preview they are cleared.
// The rows must be laid out (stockRows); the tables are not changed.
int renderPage(Surface& surface, const LayoutTables& layout, const MaterialTables& materials,
               const ShellState& shell, const PrintPageSettings& settings, int currentPage,
               bool toPrinter);

// One sheet of a printed document (printer or PDF), keeping the surface's
// page offsets: draws page `page` and says whether another page follows, so
// no blank sheet is left after the last one.
bool drawPrintedPage(Surface& surface, const LayoutTables& layout, const MaterialTables& materials,
                     const ShellState& shell, const PrintPageSettings& settings, int page);

} // namespace hozokko
