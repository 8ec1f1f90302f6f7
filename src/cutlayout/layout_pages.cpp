// Page rendering of the printed cut layout: page coordinates, the header,
// the rows with their page breaks and the material list at the end, over
// as many pages as it takes.
#include "cutlayout/layout_pages.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/number_format.h"
#include "base/text_value.h"
#include "cutlayout/material_list.h"
#include "cutlayout/page_rows.h"
#include "shell/language_table.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

// Turns an index into a vector or array position. A negative index would wrap to a huge value, so
// callers range-check first.
std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

// Rows are walked for stocks 0..highestStock-1. The clamp keeps a damaged count within slots
// 0..lastSlot.
int stockEnd(const LayoutTables& layout) {
    return std::clamp<int>(layout.highestStock, 0, LayoutTables::lastSlot + 1);
}

// Gives, for each stock slot, the layout part indices on it in ascending order. Parts naming a
// stock outside the slots are dropped. Example: parts 1 and 3 on stock 2 give parts[2] = {1, 3}.
std::vector<std::vector<int16_t>> partsByStock(const LayoutTables& layout) {
    std::vector<std::vector<int16_t>> parts(slot(LayoutTables::lastSlot + 1));
    const int count = std::min<int>(layout.layoutCount, LayoutTables::lastSlot);
    for (int16_t i = 1; i <= count; ++i) {
        const int16_t stock = layout.layoutParts[slot(i)].stock;
        if (stock >= 0 && stock <= LayoutTables::lastSlot)
            parts[slot(stock)].push_back(i);
    }
    return parts;
}

class PageRenderer {
public:
    PageRenderer(Surface& surface, const LayoutTables& layout, const MaterialTables& materials,
                 const ShellState& shell, const PrintPageSettings& settings)
        : surface_(surface), layout_(layout), settings_(settings), pass_{surface,
                                                                         materials,
                                                                         shell,
                                                                         settings.drawing,
                                                                         mapToDevice(surface),
                                                                         surface.twipsPerUnitX()},
          rowSpacing_(textValue(settings.rowSpacing)) {}

    // Walks the rows and the list; draws page `currentPage` when `draw`.
    int walk(int currentPage, bool draw) {
        // Counting pages and drawing them both go through this one walk, so pageCount and
        // renderPage always agree on where the breaks fall. A counting pass skips partsByStock and
        // draws nothing.
        const UserScale& scale = surface_.scale();
        const double height = scale.height;
        const double start = rowStart();
        pass_.useFont(settings_.drawing.textFont, 5, false);
        // The height of one line of the text font at size 5, kept free at the foot of every page
        // before a row is moved on.
        const double breakLine = surface_.textHeight();
        pass_.useFont(settings_.drawing.numberFont, 5, false);
        const double numberLine = surface_.textHeight();

        const std::vector<std::vector<int16_t>> parts =
            draw ? partsByStock(layout_) : std::vector<std::vector<int16_t>>{};
        PageRowContext context{pass_, layout_, settings_.schemes, parts};
        PageRowMemory memory;
        double y = start;
        int page = 1;
        for (int16_t s = 0; s < stockEnd(layout_); ++s) {
            const StockRecord& stock = layout_.stocks[slot(s)];
            if (s > 0) {
                if (stock.material == layout_.stocks[slot(s - 1)].material)
                    y += rowSpacing_ + (rowSpacing_ / 3 - numberLine) / 2;
                else
                    y += 1.5 * rowSpacing_;
            }
            if (y + stock.width + 100 > height - 200 - breakLine) {
                ++page;
                y = start;
            }
            if (draw && page == currentPage)
                drawPageRow(context, s, y, memory);
            // The row's width plus a margin of 10, before the next row's gap.
            y += stock.width + 10;
        }

        const std::vector<MaterialRun> runs = materialRuns(layout_);
        surface_.setFont({settings_.drawing.textFont.face, 9 * fontFactor(), false});
        const double listLine = surface_.textHeight();
        const auto fits = [&](std::size_t count, double top) {
            // The list takes count plus four lines: the heading, the frame and the note. It fits
            // when it ends, with 100 and one row spacing below it, within the page height less
            // 200.
            const double listHeight = (3 + static_cast<double>(count)) * listLine + listLine;
            return listHeight + top + 100 + rowSpacing_ <= height - 200;
        };
        // When the whole list does not fit below the last row, it starts a new page at 140. From
        // there it may still run over further pages.
        if (!fits(runs.size(), y)) {
            ++page;
            y = 140;
        }
        // How many of the runs left the list takes below y: all when they
        // fit, else as many as fit, at least one so that each page moves on.
        const auto runsFitting = [&](std::size_t remaining) {
            if (fits(remaining, y))
                return remaining;
            const double room = std::floor((height - 200 - y - 100 - rowSpacing_) / listLine) - 4;
            std::size_t count =
                room >= 1 ? std::min(remaining, static_cast<std::size_t>(room)) : std::size_t{1};
            // The estimate is cut down one run at a time until fits agrees, but never below one
            // run.
            while (count > 1 && !fits(count, y))
                --count;
            return count;
        };
        // A list longer than a page goes on over the pages that follow, each
        // part framed under its own heading, the total under the last.
        std::size_t first = 0;
        // Each pass takes at least one run, so the loop reaches the last part of the list and
        // returns the page it ends on as the page count.
        for (;;) {
            const std::size_t count = runsFitting(runs.size() - first);
            const bool last = first + count == runs.size();
            if (draw && page == currentPage)
                drawMaterialList(runs, first, count, last, y);
            first += count;
            if (last)
                return page;
            ++page;
            y = 140;
        }
    }

    void drawHeader(int currentPage, int pageCount) {
        const UserScale& scale = surface_.scale();
        const LanguageTable& language = pass_.shell.language;
        const std::string& face = settings_.drawing.textFont.face;
        // Portrait pages halve every header font size.
        const double o = settings_.landscape ? 1 : 2;
        surface_.setTextColour(blackColour);

        surface_.setFont({face, 16 / o, false});
        const std::string title = text(language, {"木取り図", 180});
        const double titleLine = surface_.textHeight();
        // Centred across the scale's width, then shifted 100 to the left.
        surface_.text(scale.left + scale.width / 2 - surface_.textWidth(title) / 2 - 100, -250,
                      title);

        surface_.setFont({face, 12 / o, false});
        surface_.text(scale.left + 150, scale.top + scale.height - 2 * surface_.textHeight(),
                      settings_.caption);

        surface_.setFont({face, 11 / o, false});
        const double line = surface_.textHeight();
        surface_.text(scale.left + 150, -250 + line / 2,
                      text(language, {"作品名 ", 7}) + " " + settings_.workTitle);
        const std::string stamp =
            text(language, {"作成日", "Date:"}) + formatDate(settings_.printed, " yyyy/mm/dd") +
            formatDate(settings_.printed, " hh:nn") + "  Page:" + formatNumber(currentPage, "##0") +
            "/" + formatNumber(pageCount, "##0");
        // Right-aligned so that the stamp ends 500 short of the scale's width.
        surface_.text(scale.width - 500 - surface_.textWidth(stamp), -250 + line / 2, stamp);

        pass_.usePen(1, LineStyle::solid);
        // The frame runs from -260 to a title line below -240, so it encloses the title written at
        // -250.
        outlinePolygon(surface_, pass_.mapping,
                       rectanglePoints(scale.left + 100, -260, scale.left + scale.width - 100,
                                       titleLine - 240));
    }

private:
    // f: points per font size unit, from the page's twips per millimetre.
    double fontFactor() const { return pass_.twipsPerMillimetre / 5; }

    // The top of the first row of a page.
    double rowStart() {
        pass_.useFont(settings_.drawing.textFont, 5, false);
        const double line = surface_.textHeight();
        // The first row starts one text line down when that line exceeds half the spacing, and
        // otherwise at the spacing less 100. Example: spacing 100 with a 30-high line gives 0;
        // with a 60-high line it gives 60.
        return line > rowSpacing_ / 2 ? line : rowSpacing_ - 100;
    }

    // Runs first..first + count - 1 with count, unit price and amount under
    // the heading, framed; on the list's last part the note and the total
    // of all runs.
    void drawMaterialList(const std::vector<MaterialRun>& allRuns, std::size_t first,
                          std::size_t count, bool last, double y) {
        const LanguageTable& language = pass_.shell.language;
        const std::string& face = settings_.drawing.textFont.face;
        // At narrow print widths the factor is fixed at 2 instead of following the page's twips
        // per millimetre.
        const double f = settings_.printWidth <= narrowPrintWidth ? 2 : fontFactor();
        // Lines are built for all runs, not only this page's, so the indices first..first + count
        // - 1 address them directly and the width below is shared by every page of the list.
        std::vector<std::string> lines;
        for (const MaterialRun& run : allRuns)
            lines.push_back(materialRunLine(run, settings_.drawing.shortFormat,
                                            settings_.drawing.lengthFormat, language));

        const double top = y + 100;
        surface_.setTextColour(blackColour);
        surface_.setFont({face, 9 * f, false});
        const double headingLine = surface_.textHeight();
        surface_.text(5, top - 5, materialListHeading(language));
        surface_.setFont({face, 8 * f, false});
        const double line = surface_.textHeight();
        // Every part of the list as wide as the whole.
        double longest = 0;
        for (const std::string& text : lines)
            longest = std::max(longest, surface_.textWidth(text));
        // The frame is as wide as the longest line plus the width of one full-width space.
        const double frameRight = surface_.textWidth("　") + longest;

        double lineTop = top + headingLine + 2;
        pass_.usePen(1, LineStyle::solid);
        surface_.line(0, lineTop, frameRight, lineTop);
        pass_.usePen(1, LineStyle::dotted);
        for (std::size_t r = first; r < first + count; ++r) {
            surface_.text(5, lineTop, lines[r]);
            lineTop += line;
            surface_.line(0, lineTop, frameRight, lineTop);
        }
        if (last) {
            surface_.text(5, lineTop, materialCostNote(language));
            const std::string total = materialTotalText(materialTotal(allRuns), language);
            // The total is right-aligned to the right end of the longest line.
            surface_.text(5 + longest - surface_.textWidth(total), lineTop, total);
        }

        pass_.usePen(1, LineStyle::solid);
        // The frame's bottom comes after the heading, this page's runs and, on the last part, one
        // more line for the note and total. Its top sits 7 above the heading.
        const double bottom =
            top + headingLine + (static_cast<double>(count) + (last ? 1 : 0)) * line + 2;
        outlinePolygon(surface_, pass_.mapping, rectanglePoints(0, top - 7, frameRight, bottom));
    }

    Surface& surface_;
    const LayoutTables& layout_;
    const PrintPageSettings& settings_;
    LayoutPass pass_;
    double rowSpacing_ = 100;
};

bool nothingToPrint(const LayoutTables& layout) {
    // With no stocks or no laid parts, both pageCount and renderPage give 0 pages.
    return layout.stockCount <= 0 || layout.layoutCount <= 0;
}

void setPageCoordinates(Surface& surface, const PrintPageSettings& settings, bool toPrinter) {
    // For the preview the offsets are cleared, so the page starts at the surface's corner. A
    // printer keeps its offsets to place the shapes on the sheet.
    if (!toPrinter)
        surface.setPageOffsets({});
    surface.setScale(pageScale(surface, settings.printWidth));
}

} // namespace

// Example: a longest stock of 4000 gives 4200. With no stocks, 200 is raised to the smallest
// width, 300.
double openingPrintWidth(const LayoutTables& layout) {
    double longest = 0;
    for (int s = 0; s < stockEnd(layout); ++s)
        longest = std::max<double>(longest, layout.stocks[slot(s)].length);
    return std::clamp(longest + 200, smallestPrintWidth, largestPrintWidth);
}

UserScale pageScale(const Surface& surface, double printWidth) {
    const DeviceSize& device = surface.device();
    const PageOffsets& offsets = surface.pageOffsets();
    const double sheetWidth = device.widthTwips + offsets.left + offsets.right;
    const double sheetHeight = device.heightTwips + offsets.top + offsets.bottom;
    const double width = printWidth + 600;
    // The height keeps the sheet's aspect; a sheet of zero width falls back to a square page.
    // Example: W 1900 on an 11906 × 16838 twip sheet gives width 2500 and height about 3535.6.
    return {-200, -300, width, sheetWidth > 0 ? width * sheetHeight / sheetWidth : width};
}

int pageCount(Surface& surface, const LayoutTables& layout, const MaterialTables& materials,
              const ShellState& shell, const PrintPageSettings& settings) {
    if (nothingToPrint(layout))
        return 0;
    // Only the scale is set here. The page offsets are left alone and the surface is not cleared,
    // since nothing is drawn.
    surface.setScale(pageScale(surface, settings.printWidth));
    PageRenderer renderer(surface, layout, materials, shell, settings);
    return renderer.walk(0, false);
}

int renderPage(Surface& surface, const LayoutTables& layout, const MaterialTables& materials,
               const ShellState& shell, const PrintPageSettings& settings, int currentPage,
               bool toPrinter) {
    setPageCoordinates(surface, settings, toPrinter);
    surface.clear();
    if (nothingToPrint(layout))
        return 0;
    PageRenderer renderer(surface, layout, materials, shell, settings);
    const int count = renderer.walk(currentPage, true);
    // The header is drawn after the walk, since the walk gives the page count the header shows.
    renderer.drawHeader(currentPage, count);
    return count;
}

bool drawPrintedPage(Surface& surface, const LayoutTables& layout, const MaterialTables& materials,
                     const ShellState& shell, const PrintPageSettings& settings, int page) {
    // Pages count from 1, so page < count means another sheet follows. Example: with 3 pages, page
    // 3 gives false.
    return page < renderPage(surface, layout, materials, shell, settings, page, true);
}

} // namespace hozokko
