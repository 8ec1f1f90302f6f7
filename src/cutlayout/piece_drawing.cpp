// One piece of the cut layout: outline, cut-back dimensions, end angles,
// the piece label with its fitting rules and the width label.
#include "cutlayout/piece_drawing.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "base/number_format.h"
#include "base/rounding.h"

namespace hozokko {

namespace {

// A type number beyond the palette (above 200, or negative) has no entry: the
// piece is drawn as one whose entry is 0, in the wood colour with black text.
Colour paletteEntry(const std::array<uint32_t, ColourPalette::lastEntry + 1>& table, int index) {
    // An out-of-range type number gives 0, so drawPiece falls back to the wood colour and
    // drawPieceLabel falls back to black text.
    if (index < 0 || index > ColourPalette::lastEntry)
        return 0;
    return table[static_cast<std::size_t>(index)];
}

// An end counts as angled when its corner offsets pair up and its angle is not square.
bool rightEndAngled(const LayoutPart& p) {
    const auto& o = p.endOffsets;
    // The right end uses endOffsets 1 to 4 and endAngles[1]; the left end uses endOffsets 5 to 8
    // and endAngles[0]. An end is angled when either of its offset pairs is equal and its angle is
    // not 90.
    return (o[4] == o[3] || o[1] == o[2]) && p.endAngles[1] != 90;
}

bool leftEndAngled(const LayoutPart& p) {
    const auto& o = p.endOffsets;
    return (o[5] == o[6] || o[7] == o[8]) && p.endAngles[0] != 90;
}

double rightCutBack(const LayoutPart& p) {
    // The cut-back is the absolute sum of the end's two offsets; for example, offsets 30 and 0
    // give 30.
    return std::fabs(p.endOffsets[1] + p.endOffsets[3]);
}
double leftCutBack(const LayoutPart& p) {
    return std::fabs(p.endOffsets[5] + p.endOffsets[7]);
}

struct PieceShape {
    QuadPoints fill;
    QuadPoints outline;
};

PieceShape pieceShape(const LayoutPart& p, const StockRecord& stock) {
    const double x = p.x;
    const double y = p.y;
    const double L = p.length;
    const double W = p.width;
    // e[0] is unused. Corner i takes the magnitude of offset i. For example, a right end with
    // e[1]=40 and e[3]=0 on L=500 puts the top-right corner at x+460 and the bottom-right corner
    // at x+500.
    std::array<double, 9> e{};
    for (std::size_t i = 1; i <= 8; ++i)
        e[i] = std::fabs(p.endOffsets[i]);
    const bool right = rightEndAngled(p);
    const bool left = leftEndAngled(p);
    QuadPoints corners;
    if (!right && !left) {
        corners = rectanglePoints(x, y, x + L, y + W);
        // A piece sharing its cut with a narrower neighbour is filled from
        // the shared cut only.
        if (p.sharedCut && p.initialWidth != stock.width)
            return {rectanglePoints(x + e[5], y, x + L, y + W), corners};
        return {corners, corners};
    }
    // An unrotated piece runs along x, so its ends are cut on the x axis. A rotated piece runs
    // along y, so its right end is trimmed near y+W and its left end near y.
    if (p.rotated == 0) {
        if (right && left)
            corners = {x + e[5], y, x + L - e[1], y, x + L - e[3], y + W, x + e[7], y + W};
        else if (right)
            corners = {x, y, x + L - e[1], y, x + L - e[3], y + W, x, y + W};
        else
            corners = {x + e[5], y, x + L, y, x + L, y + W, x + e[7], y + W};
    } else {
        if (right && left)
            corners = {x, y + e[7], x + L, y + e[5], x + L, y + W - e[1], x, y + W - e[3]};
        else if (right)
            corners = {x, y, x + L, y, x + L, y + W - e[1], x, y + W - e[3]};
        else
            corners = {x, y + e[7], x + L, y + e[5], x + L, y + W, x, y + W};
    }
    return {corners, corners};
}

// The cut-back of one end: two extension lines of 20, the dimension line 12
// out from the edge and its value 1 beyond; across the piece a line at the
// inner end when the end is a step rather than an angle.
void drawCutBack(LayoutPass& pass, const LayoutPart& p, bool rightEnd) {
    const double c = rightEnd ? rightCutBack(p) : leftCutBack(p);
    // A zero cut-back draws nothing. The left end of a shared-cut piece is the shared cut itself,
    // so it gets no dimension.
    if (c == 0 || (!rightEnd && p.sharedCut))
        return;
    Surface& surface = pass.surface;
    const bool angled = rightEnd ? rightEndAngled(p) : leftEndAngled(p);
    const double angle = rightEnd ? p.endAngles[1] : p.endAngles[0];
    // Below the piece (left of a rotated one) for an angled end above 90.
    const bool farSide = angled && angle > 90;
    // The value is rounded half away from zero to a whole number; for example, 12.5 is shown as
    // "13".
    const std::string value = fmt::format("{}", roundHalfAway(static_cast<float>(c), 0));
    pass.useFont(pass.settings.numberFont, 8, false);
    surface.setTextColour(blackColour);
    pass.usePen(1, LineStyle::solid);
    const double textWidth = surface.textWidth(value);
    const double textHeight = surface.textHeight();
    const double x = p.x;
    const double y = p.y;
    const double L = p.length;
    const double W = p.width;

    // inner is kept outside the branches because the cross line drawn at the end also uses it.
    double inner = 0;
    if (p.rotated == 0) {
        const double outer = rightEnd ? x + L : x;
        inner = rightEnd ? x + L - c : x + c;
        // The dimension goes above the top edge (with negative offsets) or below the bottom edge.
        // The text starts at 13, just past the dimension line at 12.
        const double edge = farSide ? y + W : y;
        const double out = farSide ? 1 : -1;
        surface.line(outer, edge, outer, edge + out * 20);
        surface.line(inner, edge, inner, edge + out * 20);
        surface.line(outer, edge + out * 12, inner, edge + out * 12);
        const double textTop = farSide ? edge + 13 : edge - 13 - textHeight;
        surface.text((outer + inner) / 2 - textWidth / 2, textTop, value);
    } else {
        const double outer = rightEnd ? y + W : y;
        inner = rightEnd ? y + W - c : y + c;
        // On a rotated piece the dimension sits right of x+L, or left of x on the far side, and
        // the text is centred vertically between the two extension lines.
        const double edge = farSide ? x : x + L;
        const double out = farSide ? -1 : 1;
        surface.line(edge, outer, edge + out * 20, outer);
        surface.line(edge, inner, edge + out * 20, inner);
        surface.line(edge + out * 12, outer, edge + out * 12, inner);
        const double textLeft = farSide ? edge - 13 - textWidth : edge + 13;
        surface.text(textLeft, (outer + inner) / 2 - textHeight / 2, value);
    }
    // An angled end already shows its slope in the outline. Only a stepped end gets the cross
    // line, which is dotted when the angle is above 90.
    if (angled)
        return;
    pass.usePen(1, angle > 90 ? LineStyle::dotted : LineStyle::solid);
    if (p.rotated == 0)
        surface.line(inner, y, inner, y + W);
    else
        surface.line(x, inner, x + L, inner);
    // The pen is set back to solid so that later drawing does not come out dotted.
    pass.usePen(1, LineStyle::solid);
}

void drawEndAngle(LayoutPass& pass, const LayoutPart& p, bool rightEnd) {
    const float angle = rightEnd ? p.endAngles[1] : p.endAngles[0];
    // Angles that are multiples of 90 (0, 90 or 180 after cInt) get no label.
    if (cInt(angle) % 90 == 0)
        return;
    Surface& surface = pass.surface;
    pass.useFont(pass.settings.numberFont, 8, false);
    surface.setTextColour(blackColour);
    // An angle above 90 is shown as its supplement; for example, 120 is shown as 60.
    const double shownAngle = angle > 90 ? 180 - angle : angle;
    const std::string text = (rightEnd ? "" : " ") + formatNumber(shownAngle, "#0ﾟ");
    const double width = surface.textWidth(text);
    const double height = surface.textHeight();
    double left = 0;
    double top = 0;
    if (p.rotated == 0) {
        // On an unrotated piece, the right label ends a quarter of the cut-back inside the end,
        // and the left label starts half the cut-back in. The label sits near the top edge for
        // angles above 90 and near the bottom edge otherwise.
        left = rightEnd ? p.x + p.length - rightCutBack(p) / 4 - width : p.x + leftCutBack(p) / 2;
        top = angle > 90 ? p.y + 3 : p.y + p.width - 1 - height;
    } else {
        top = rightEnd ? p.y + p.width - 5 - rightCutBack(p) / 2 : p.y + 5 + leftCutBack(p) / 2;
        left = angle > 90 ? p.x + p.length - 4 - width : p.x + 3;
    }
    surface.text(left, top, text);
}

void drawPieceLabel(LayoutPass& pass, const LayoutPart& p, const StockRow& row,
                    const StockRecord& stock) {
    Surface& surface = pass.surface;
    const FontChoice& font = pass.settings.numberFont;
    const std::string lengthText = formatNumber(p.length, pass.settings.lengthFormat);
    const std::string fullText = lengthText + " (" + formatNumber(p.typeNumber, "#0") + ")";
    // The label is centred on the piece, shifted right by the same 3 that the vertical placement
    // adds to y.
    const double centre = p.x + 3 + (p.length + 1) / 2;
    const ColourPalette& palette = pass.shell.palette;
    // When the piece has a palette colour, its text uses the matching contrast entry; otherwise
    // the text is black, matching the wood fill drawPiece uses.
    const Colour labelColour = paletteEntry(palette.paletteColour, p.typeNumber) != 0
                                   ? paletteEntry(palette.paletteContrast, p.typeNumber)
                                   : blackColour;

    pass.useFont(font, 5, true);
    // The width is first tested with the bold size-5 font. A full-width piece whose full label
    // fits shows only its length, outside the stock: above it if the piece top is within 1 of the
    // row top, otherwise below the row.
    if (p.width == stock.width && surface.textWidth(fullText) < p.length) {
        // A piece as wide as its stock: its length alone, outside the stock.
        pass.useFont(font, 5, false);
        // A larger k gives a smaller font, so size 10 is half of size 5. This halving is the only
        // fallback when the text is too long.
        if (surface.textWidth(lengthText) > p.length)
            pass.useFont(font, 10, false);
        surface.setTextColour(blackColour);
        const double height = surface.textHeight();
        const double top = std::fabs(p.y - row.top) <= 1 ? p.y - 3 - height : row.bottom + 3;
        surface.text(centre - surface.textWidth(lengthText) / 2, top, lengthText);
        return;
    }
    if (surface.textWidth(fullText) > p.length)
        pass.useFont(font, 10, true);
    double top = 0;
    // If the text is taller than the stock is wide plus 5, it cannot fit inside the piece. It is
    // then drawn in plain black above the piece instead of in the contrast colour inside it.
    if (surface.textHeight() > stock.width + 5) {
        Font plain = surface.font();
        plain.bold = false;
        surface.setFont(plain);
        surface.setTextColour(blackColour);
        top = p.y - 3 - surface.textHeight();
    } else {
        surface.setTextColour(labelColour);
        top = p.y + 3 + p.width / 2 - surface.textHeight() / 2;
    }
    surface.text(centre - surface.textWidth(fullText) / 2, top, fullText);
}

} // namespace

void LayoutPass::useFont(const FontChoice& choice, double k, bool bold) {
    // The size is choice.size * twipsPerMillimetre / k; for example, size 10 with the default 15
    // and k=5 gives 30.
    surface.setFont(Font{choice.face, choice.size * twipsPerMillimetre / k, bold});
}

void LayoutPass::usePen(double width, LineStyle style, Colour colour) {
    surface.setPen(Pen{colour, width, style});
}

void LayoutPass::fillAndOutline(std::span<const double> points) {
    fillPolygon(surface, mapping, points);
    // The outline is drawn after the fill so that it stays visible on top of it.
    outlinePolygon(surface, mapping, points);
}

QuadPoints rectanglePoints(double x1, double y1, double x2, double y2) {
    return {x1, y1, x2, y1, x2, y2, x1, y2};
}

void drawPiece(LayoutPass& pass, const LayoutPart& part, const StockRow& row,
               const StockRecord& stock) {
    const Colour paletteColour = paletteEntry(pass.shell.palette.paletteColour, part.typeNumber);
    pass.surface.setFill({paletteColour != 0 ? paletteColour : layoutWoodColour, FillStyle::solid});
    pass.usePen(1, LineStyle::solid);
    const PieceShape shape = pieceShape(part, stock);
    // The fill comes first, then the dimensions, angles and label, so all text lands on top of the
    // filled shape.
    fillPolygon(pass.surface, pass.mapping, shape.fill);
    outlinePolygon(pass.surface, pass.mapping, shape.outline);

    drawCutBack(pass, part, true);
    drawCutBack(pass, part, false);
    // The left angle is drawn before the right one. The font these calls leave set matters because
    // drawWidthLabel can reuse the surface's current font.
    drawEndAngle(pass, part, false);
    drawEndAngle(pass, part, true);
    drawPieceLabel(pass, part, row, stock);
}

void drawWidthLabel(LayoutPass& pass, const LayoutPart& part, const StockRecord& stock) {
    Surface& surface = pass.surface;
    const std::string text = formatNumber(part.width, pass.settings.lengthFormat);
    surface.setTextColour(blackColour);
    double left = 0;
    if (part.width == stock.width) {
        pass.useFont(pass.settings.numberFont, 5, false);
        // For a full-width piece, the width is right-aligned so that it ends at x 0, left of the
        // row.
        left = -surface.textWidth(text);
    } else {
        // A piece shorter than 260 gets size 6. Longer pieces take the remaining-length font
        // (k=7), or, with free placement, the surface's current font unbolded. That last case
        // depends on the piece label having been drawn just before.
        if (part.length < 260) {
            pass.useFont(pass.settings.numberFont, 6, false);
        } else if (stock.freePlacement == 0) {
            // The font of the remaining length, drawn before it.
            pass.useFont(pass.settings.numberFont, 7, false);
        } else {
            // No remaining length on this stock: the piece label's size.
            Font previous = surface.font();
            previous.bold = false;
            surface.setFont(previous);
        }
        left = part.x + 3;
    }
    // The width is centred vertically in the piece with the same 3 offset the piece label uses.
    surface.text(left, part.y + 3 + part.width / 2 - surface.textHeight() / 2, text);
}

} // namespace hozokko
