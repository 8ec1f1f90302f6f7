// The stock rows of a printed page. Pieces keep their place within their
// row (y relative to the row's top), so a row can be printed at any height.
#include "cutlayout/page_rows.h"

#include <array>
#include <cmath>
#include <string>

#include "base/number_format.h"
#include "base/rounding.h"
#include "cutlayout/layout_operations.h"

namespace hozokko {

namespace {

// Converts an index for table access without a range check.
std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

// An index outside the palette gives 0, which callers treat as no colour for that type.
Colour paletteEntry(const std::array<uint32_t, ColourPalette::lastEntry + 1>& table, int index) {
    if (index < 0 || index > ColourPalette::lastEntry)
        return 0;
    return table[slot(index)];
}

// The stock's free length is filled only in colour printing without patterns.
bool fillsStock(const ColourSchemes& schemes) {
    return !schemes.blackAndWhite && !schemes.pattern;
}

// A type without a palette colour is drawn in wood colour. Black-and-white overrides either with
// grey. The pattern scheme keeps the colour but hatches it with a diagonal cross.
Fill pieceFill(const ColourSchemes& schemes, const ColourPalette& palette, int typeNumber) {
    Colour colour = paletteEntry(palette.paletteColour, typeNumber);
    if (colour == 0)
        colour = layoutWoodColour;
    if (schemes.blackAndWhite)
        colour = printGreyColour;
    return {colour, schemes.pattern ? FillStyle::diagonalCross : FillStyle::solid};
}

// The contrast colour is used only in full colour and only for types that have their own palette
// colour; every other case gets black.
Colour pieceTextColour(const ColourSchemes& schemes, const ColourPalette& palette, int typeNumber) {
    if (schemes.singleColour || schemes.blackAndWhite || schemes.pattern)
        return blackColour;
    if (paletteEntry(palette.paletteColour, typeNumber) == 0)
        return blackColour;
    return paletteEntry(palette.paletteContrast, typeNumber);
}

// The absolute corner offsets o1..o8 (index 0 unused).
std::array<double, 9> offsets(const LayoutPart& p) {
    std::array<double, 9> o{};
    for (std::size_t i = 1; i <= 8; ++i)
        o[i] = std::fabs(p.endOffsets[i]);
    return o;
}

// An end counts as angled when its angle is not 90 and one pair of its corner offsets is equal.
// The right end uses o1..o4 and the left end uses o5..o8.
bool rightEndAngled(const LayoutPart& p, const std::array<double, 9>& o) {
    return p.endAngles[1] != 90 && (o[1] == o[2] || o[3] == o[4]);
}

bool leftEndAngled(const LayoutPart& p, const std::array<double, 9>& o) {
    return p.endAngles[0] != 90 && (o[5] == o[6] || o[7] == o[8]);
}

QuadPoints pieceOutline(const LayoutPart& p, double top) {
    const auto o = offsets(p);
    const double x = p.x;
    const double L = p.length;
    const double B = p.width;
    // The right end is drawn slanted: pulled in by o1 at the top and o3 at the bottom. Example: x
    // 100, L 500, o1 0, o3 20 gives corners at 600 and 580. The left end is pulled in by o5/o7
    // only when it shares a cut. Turned pieces slant along y instead.
    if (rightEndAngled(p, o) || leftEndAngled(p, o)) {
        if (p.rotated != 0)
            return {x, top + o[7], x + L, top + o[5], x + L, top + B - o[1], x, top + B - o[3]};
        const double topLeft = p.sharedCut ? x + o[5] : x;
        const double bottomLeft = p.sharedCut ? x + o[7] : x;
        return {topLeft, top, x + L - o[1], top, x + L - o[3], top + B, bottomLeft, top + B};
    }
    // With square ends, only a shared cut shifts the left edge, by o5.
    return rectanglePoints(p.sharedCut ? x + o[5] : x, top, x + L, top + B);
}

// An end stepped back through the thickness: the cut line across the piece,
// dotted when the cut leans away (above 90 degrees).
void drawCutLines(LayoutPass& pass, const LayoutPart& p, double top) {
    const auto o = offsets(p);
    // An end is skipped when it has no cut-back, when its slant is already in the outline, or when
    // it is a left end sharing its cut with the piece before. Example: a right-end cut of 15 on x
    // 100, L 500 gives a line at 585.
    for (const bool rightEnd : {true, false}) {
        const double cut = rightEnd ? std::fabs(p.endOffsets[1] + p.endOffsets[3])
                                    : std::fabs(p.endOffsets[5] + p.endOffsets[7]);
        const bool angled = rightEnd ? rightEndAngled(p, o) : leftEndAngled(p, o);
        if (cut == 0 || angled || (!rightEnd && p.sharedCut))
            continue;
        const double angle = rightEnd ? p.endAngles[1] : p.endAngles[0];
        pass.usePen(1, angle > 90 ? LineStyle::dotted : LineStyle::solid);
        if (p.rotated == 0) {
            const double inner = rightEnd ? p.x + p.length - cut : p.x + cut;
            pass.surface.line(inner, top, inner, top + p.width);
        } else {
            const double inner = rightEnd ? top + p.width - cut : top + cut;
            pass.surface.line(p.x, inner, p.x + p.length, inner);
        }
    }
    // Leaves the pen solid for the next drawing.
    pass.usePen(1, LineStyle::solid);
}

// The angle of an angled end, "#0ﾟ", inside the piece near that end.
void drawAngleTexts(LayoutPass& pass, const LayoutPart& p, double top, Colour colour) {
    Surface& surface = pass.surface;
    surface.setTextColour(colour);
    for (const bool rightEnd : {false, true}) {
        const float angle = rightEnd ? p.endAngles[1] : p.endAngles[0];
        // Square and flat ends (a multiple of 90 after cInt) get no label.
        if (cInt(angle) % 90 == 0)
            continue;
        // An angle above 90 is shown as its supplement, so 120 prints as 60. The left label gets a
        // leading space.
        const double shown = angle > 90 ? 180 - angle : angle;
        const std::string text = (rightEnd ? "" : " ") + formatNumber(shown, "#0ﾟ");
        pass.useFont(pass.settings.numberFont, 10, true);
        const double width = surface.textWidth(text);
        const double height = surface.textHeight();
        const double cut = rightEnd ? std::fabs(p.endOffsets[1] + p.endOffsets[3])
                                    : std::fabs(p.endOffsets[5] + p.endOffsets[7]);
        double left = 0;
        double y = 0;
        if (p.rotated == 0) {
            // The right label ends a quarter of the cut in from the end, and the left one starts
            // half the cut in. A leaning-away cut (above 90) labels near the top edge, and the
            // others near the bottom. Turned pieces swap these roles between x and y.
            left = rightEnd ? p.x + p.length - cut / 4 - width : p.x + cut / 2;
            y = angle > 90 ? top + 3 : top + p.width - 1 - height;
        } else {
            y = rightEnd ? top + p.width - 5 - cut / 2 : top + 5 + cut / 2;
            left = angle > 90 ? p.x + p.length - 4 - width : p.x + 3;
        }
        surface.text(left, y, text);
    }
}

// The piece label "length (type)" centred in a piece as wide as its stock;
// in a narrower piece "(type)" inside and the length in the stock's free width.
void drawPieceTexts(PageRowContext& context, const LayoutPart& p, const StockRecord& stock,
                    double rowTop, double top, PageRowMemory& memory) {
    LayoutPass& pass = context.pass;
    Surface& surface = pass.surface;
    const FontChoice& font = pass.settings.numberFont;
    const Colour colour = pieceTextColour(context.schemes, pass.shell.palette, p.typeNumber);
    const std::string length = formatNumber(p.length, pass.settings.lengthFormat);
    const std::string type = "(" + formatNumber(p.typeNumber, "#0") + ")";
    // Texts are centred 3 units right of the piece's middle.
    const double centre = p.x + 3 + p.length / 2;
    auto write = [&](const std::string& text, double middle, Colour textColour) {
        // Setting 5 is tried first, and setting 10 is used when the text would be wider than the
        // piece.
        pass.useFont(font, 5, true);
        if (surface.textWidth(text) > p.length)
            pass.useFont(font, 10, true);
        surface.setTextColour(textColour);
        surface.text(centre - surface.textWidth(text) / 2, middle - surface.textHeight() / 2, text);
    };

    const std::string width = formatNumber(p.width, pass.settings.lengthFormat);
    // The stock's width is written once per row, left of the row's start, beside the first
    // full-width piece. drawPageRow clears the mark after each row.
    if (p.width == stock.width) {
        write(length + " " + type, top + p.width / 2, colour);
        if (!memory.widthLabelled) {
            pass.useFont(font, 5, false);
            surface.setTextColour(blackColour);
            surface.text(-surface.textWidth(width) - 3,
                         top + p.width / 2 - surface.textHeight() / 2, width);
            memory.widthLabelled = true;
        }
        return;
    }
    write(type, top + p.width / 2, colour);
    // The larger free strip of the stock beside the piece.
    const double above = top - rowTop;
    const double below = rowTop + stock.width - (top + p.width);
    const double middle = below >= above ? top + p.width + below / 2 : rowTop + above / 2;
    write(length, middle, blackColour);
    pass.useFont(font, 10, false);
    surface.setTextColour(colour);
    // The piece's own width is written at its left end.
    surface.text(p.x + 3, top + p.width / 2 - surface.textHeight() / 2, width);
}

void drawCrossSection(LayoutPass& pass, const StockRecord& stock, double left, double top,
                      bool blackAndWhite) {
    Surface& surface = pass.surface;
    const double t = stock.thickness;
    // Two short ticks rise 10 units above the section at its left and right faces.
    pass.usePen(1, LineStyle::solid);
    surface.line(left, top, left, top - 10);
    surface.line(left + t, top, left + t, top - 10);
    surface.setFill({layoutWoodColour, blackAndWhite ? FillStyle::none : FillStyle::solid});
    // Round bars are drawn as an ellipse in a thickness-square box, and other materials as a
    // thickness-by-width rectangle. Black-and-white leaves the fill empty.
    if (layoutMaterial(pass.materials, stock.material).groupType == roundBarGroup) {
        const double box[] = {left, top, left + t, top + t};
        ellipseInBox(surface, pass.mapping, box, t);
    } else {
        pass.fillAndOutline(rectanglePoints(left, top, left + t, top + stock.width));
    }
}

} // namespace

void drawPageRow(PageRowContext& context, int16_t s, double top, PageRowMemory& memory) {
    LayoutPass& pass = context.pass;
    Surface& surface = pass.surface;
    const StockRecord& stock = context.layout.stocks[slot(s)];
    const StockRow& row = context.layout.stockRows[slot(s)];
    const std::vector<int16_t>& parts = context.partsOfStock[slot(s)];
    const double x0 = row.x;
    const double end = x0 + stock.length;
    // The cross-section sits 150 units right of the stock's end, and the dotted lines from 20 to
    // 140 connect it to the stock's edges.
    const double crossLeft = end + 150;

    // The heading is written only for a stock that has pieces and a material different from the
    // last heading. The cross-section is drawn for every change of material, even on an empty
    // stock.
    if (!parts.empty() && memory.headingMaterial != stock.material) {
        pass.useFont(pass.settings.textFont, 5, true);
        surface.setTextColour(blackColour);
        const std::string heading = stock.materialName + " (" +
                                    formatNumber(stock.length, pass.settings.lengthFormat) + "mm) ";
        surface.text(x0 - surface.textWidth("    "), top - 2 * surface.textHeight(), heading);
        pass.useFont(pass.settings.numberFont, 10, false);
        surface.text(crossLeft, top - 1.5 * surface.textHeight(),
                     formatNumber(stock.thickness, pass.settings.shortFormat) + "mm");
        memory.headingMaterial = stock.material;
    }
    if (memory.drawnMaterial != stock.material) {
        drawCrossSection(pass, stock, crossLeft, top, context.schemes.blackAndWhite);
        pass.usePen(1, LineStyle::dotted);
        surface.line(end + 20, top, end + 140, top);
        surface.line(end + 20, top + stock.width, end + 140, top + stock.width);
        pass.usePen(1, LineStyle::solid);
    }
    memory.drawnMaterial = stock.material;

    // Wood colour fills from the end of the first listed piece to the stock's end.
    if (!parts.empty() && fillsStock(context.schemes)) {
        const LayoutPart& first = context.layout.layoutParts[slot(parts.front())];
        surface.setFill({layoutWoodColour, FillStyle::solid});
        fillPolygon(surface, pass.mapping,
                    rectanglePoints(first.x + first.length, top, end, top + stock.width));
    }
    pass.usePen(1, LineStyle::solid);
    outlinePolygon(surface, pass.mapping, rectanglePoints(x0, top, end, top + stock.width));

    for (int16_t index : parts) {
        const LayoutPart& part = context.layout.layoutParts[slot(index)];
        // The print copy: y within the row.
        const double partTop = top + (part.y - row.top);
        surface.setFill(pieceFill(context.schemes, pass.shell.palette, part.typeNumber));
        pass.usePen(1, LineStyle::solid);
        pass.fillAndOutline(pieceOutline(part, partTop));
        drawCutLines(pass, part, partTop);
        drawAngleTexts(pass, part, partTop,
                       pieceTextColour(context.schemes, pass.shell.palette, part.typeNumber));
        drawPieceTexts(context, part, stock, top, partTop, memory);
    }
    // Lets the next row write its width label again.
    memory.widthLabelled = false;
}

} // namespace hozokko
