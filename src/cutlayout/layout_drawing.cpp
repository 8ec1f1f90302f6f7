// The drawing pass of the cut layout: rows, stock labels, end views,
// warnings and remaining lengths here; the pieces in piece_drawing.cpp.
#include "cutlayout/layout_drawing.h"

#include <optional>
#include <vector>

#include "base/number_format.h"
#include "base/rounding.h"
#include "base/text_value.h"
#include "cutlayout/layout_operations.h"
#include "cutlayout/piece_drawing.h"
#include "shell/language_table.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

constexpr int lastStockSlot = LayoutTables::lastSlot;

// Converts a table index to a subscript; every caller passes an index already known to be zero or
// more.
std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

// The parts of each stock, in table order.
std::vector<std::vector<int16_t>> partsByStock(const LayoutTables& layout) {
    // One list per stock slot 0..lastStockSlot, so a stock number can index it directly. Parts are
    // read from slot 1, and at most lastSlot of them even when layoutCount says more. A part whose
    // stock lies outside that range is in no list. Example: three parts on stocks 0, 2, 0 give
    // parts[0] = {1, 3} and parts[2] = {2}.
    std::vector<std::vector<int16_t>> parts(slot(lastStockSlot + 1));
    const int count = std::min<int>(layout.layoutCount, LayoutTables::lastSlot);
    for (int16_t i = 1; i <= count; ++i) {
        const int16_t stock = layout.layoutParts[slot(i)].stock;
        if (stock >= 0 && stock <= lastStockSlot)
            parts[slot(stock)].push_back(i);
    }
    return parts;
}

void drawStockLabel(LayoutPass& pass, const StockRow& row, const StockRecord& stock,
                    const PlacementState& placement) {
    Surface& surface = pass.surface;
    pass.useFont(pass.settings.textFont, 4, true);
    surface.setTextColour(blackColour);
    // The label starts four spaces' width left of the row's start. It stands one text line plus a
    // third of the row spacing above the row's top.
    const double x = row.x - surface.textWidth("    ");
    const double y = row.top - surface.textHeight() - textValue(placement.rowSpacing) / 3;
    surface.text(x, y,
                 stock.materialName + " (" +
                     formatNumber(stock.length, pass.settings.lengthFormat) + "mm) ");
}

// The stock's cross-section beside the row's right end, with its thickness.
void drawEndView(LayoutPass& pass, const StockRow& row, const StockRecord& stock) {
    Surface& surface = pass.surface;
    const double thickness = stock.thickness;
    // The end view stands 150 beyond the row's end. Its thickness text sits one line plus 10 above
    // it.
    const double left = row.length + 150;
    pass.useFont(pass.settings.numberFont, 8, false);
    surface.setTextColour(blackColour);
    const double lineHeight = surface.textHeight();
    surface.text(left, row.top - lineHeight - 10,
                 formatNumber(thickness, pass.settings.shortFormat) + "mm");

    pass.usePen(1, LineStyle::solid);
    // The two ticks stand `thickness` apart and mark the cross-section's width.
    surface.line(left, row.top, left, row.top - lineHeight);
    surface.line(left + thickness, row.top, left + thickness, row.top - lineHeight);
    pass.usePen(1, LineStyle::dotted);
    // Dotted leaders from 20 to 140 beyond the row's end carry the row's top and bottom edges
    // across to the end view.
    surface.line(row.length + 20, row.top, row.length + 140, row.top);
    surface.line(row.length + 20, row.bottom, row.length + 140, row.bottom);
    pass.usePen(1, LineStyle::solid);

    surface.setFill({layoutWoodColour, FillStyle::solid});
    const MaterialRecord& material = layoutMaterial(pass.materials, stock.material);
    // A round bar is drawn as an ellipse in a thickness-by-thickness box from the row's top. Any
    // other material is drawn as a rectangle as wide as the thickness and as tall as the row.
    if (material.groupType == roundBarGroup) {
        const double box[] = {left, row.top, left + thickness, row.top + thickness};
        ellipseInBox(surface, pass.mapping, box, thickness);
    } else {
        pass.fillAndOutline(rectanglePoints(left, row.top, left + thickness, row.bottom));
    }
}

void drawWarning(LayoutPass& pass, const StockRow& row) {
    Surface& surface = pass.surface;
    surface.setTextColour(redColour);
    pass.useFont(pass.settings.numberFont, 7, false);
    pass.usePen(3, LineStyle::solid, redColour);
    // The warning starts 2 past the row's end and 2 below its bottom.
    surface.text(row.length + 2, row.bottom + 2, overLengthWarning);
}

void drawRemaining(LayoutPass& pass, const StockRow& row, const StockRecord& stock) {
    Surface& surface = pass.surface;
    pass.useFont(pass.settings.numberFont, 7, false);
    surface.setTextColour(blackColour);
    const std::string amount = formatNumber(stock.remaining, pass.settings.lengthFormat);
    const LanguageTable& language = pass.shell.language;
    // Only the Japanese text gets a space after "mm".
    const std::string remaining =
        text(language, {"残り", 323}) + amount + (language.isJapanese() ? "mm " : "mm");
    // The text starts one space past the row's end and stands one line above the row's bottom.
    surface.text(row.length + surface.textWidth(" "), row.bottom - surface.textHeight(), remaining);
}

} // namespace

void prepareRows(LayoutTables& layout, PlacementState& placement) {
    // Pieces merged for the window are drawn one by one.
    const int partCount = std::min<int>(layout.layoutCount, LayoutTables::lastSlot);
    for (int i = 1; i <= partCount; ++i)
        layout.layoutParts[slot(i)].shown = 1;
    // Rows are laid out only after the reset, so every piece is counted once in the row layout.
    layoutRows(layout, placement);
}

LayoutDrawingSettings defaultDrawingSettings(const ShellState& shell) {
    LayoutDrawingSettings settings;
    // Both fonts start at size 8: the text font uses the interface face and the number font its
    // proportional face.
    settings.textFont = {shell.uiFontName, 8};
    settings.numberFont = {shell.uiFontNameProportional, 8};
    settings.rowFilter.allText = allEntryText(shell.language.isJapanese());
    return settings;
}

LayoutDrawingResult drawLayout(Surface& surface, LayoutTables& layout, PlacementState& placement,
                               const MaterialTables& materials, const ShellState& shell,
                               const LayoutDrawingSettings& settings) {
    LayoutDrawingResult result;
    // Returning here leaves `drawn` false and the scroll maximum 0, and the surface is not
    // cleared.
    if (!settings.windowVisible || layout.stockCount <= 0 || layout.layoutCount <= 0)
        return result;

    prepareRows(layout, placement);
    surface.clear();
    // The last member is the device width in twips divided by the scale's width, which is twips
    // per user unit across.
    LayoutPass pass{surface,
                    materials,
                    shell,
                    settings,
                    mapToDevice(surface),
                    surface.device().widthTwips / surface.scale().width};

    const std::vector<std::vector<int16_t>> parts = partsByStock(layout);
    // Holds the material of the last stock labelled, or passed over as if labelled. A run of
    // stocks of one material gets a single label. Example: stocks 0 and 1 of material 5 and stock
    // 2 of material 7 are labelled at stocks 0 and 2 only.
    std::optional<int16_t> labelledMaterial;
    // highestStock is used as a count of stocks. It is capped so that `s` stays within the table.
    const int lastStock = std::min<int>(layout.highestStock, lastStockSlot + 1);
    for (int16_t s = 0; s < lastStock; ++s) {
        // This runs before the filters, so stocks left out also get their remaining length
        // updated.
        updateRemaining(layout, s);
        const StockRow& row = layout.stockRows[slot(s)];
        const StockRecord& stock = layout.stocks[slot(s)];
        const bool passes =
            stockShown(settings.rowFilter, stock) && passesFilter(settings.sheetRows, s);
        if (!passes)
            continue;
        // A row out of view still moves `currentStock` and the label state. The next row in view
        // is then labelled exactly as it would be if every row were drawn.
        if (!passesFilter(settings.rowsInView, s)) {
            // The label of the rows further down follows this row as drawn.
            if (!parts[slot(s)].empty()) {
                placement.currentStock = s;
                labelledMaterial = stock.material;
            }
            continue;
        }
        // A row with `shown` 0 gets no bar and no end view, but its pieces are still drawn.
        if (row.shown != 0) {
            surface.setFill({layoutWoodColour, FillStyle::solid});
            pass.usePen(1, LineStyle::solid);
            pass.fillAndOutline(rectanglePoints(row.x, row.top, row.length, row.bottom));
        }
        // The end view and the warning stand at the same place for every
        // piece of the row; drawing them once keeps antialiased text from
        // thickening under repeated strokes.
        bool endViewDrawn = false;
        bool warningDrawn = false;
        for (int16_t index : parts[slot(s)]) {
            const LayoutPart& part = layout.layoutParts[slot(index)];
            placement.currentStock = s;
            if (!labelledMaterial || *labelledMaterial != stock.material) {
                drawStockLabel(pass, row, stock, placement);
                labelledMaterial = stock.material;
            }
            if (row.shown != 0 && !endViewDrawn) {
                drawEndView(pass, row, stock);
                endViewDrawn = true;
            }
            if (part.warning && !warningDrawn) {
                drawWarning(pass, row);
                warningDrawn = true;
            }
            drawPiece(pass, part, row, stock);
            drawWidthLabel(pass, part, stock);
        }
        // After the row's last piece, so no piece running past the stock's
        // end covers it.
        if (stock.freePlacement == 0 && !parts[slot(s)].empty())
            drawRemaining(pass, row, stock);
    }

    result.drawn = true;
    // Example: a scale height of 3000 at zoom 15 gives 3000 / 10 * 15 + 100 = 4600 before cInt.
    result.verticalScrollMaximum = cInt(surface.scale().height / 10 * settings.zoom + 100);
    return result;
}

} // namespace hozokko
