// The pieces of the cut-layout drawing: the outline of each piece for its
// angled ends and rotation, its cut-back dimensions, end angles and labels.
// Used by the drawing pass (layout_drawing.cpp).
#pragma once

#include <array>
#include <span>

#include "cutlayout/layout_drawing.h"
#include "platform/surface_polygons.h"

namespace hozokko {

// The state of one drawing pass.
struct LayoutPass {
    Surface& surface;
    const MaterialTables& materials;
    const ShellState& shell;
    const LayoutDrawingSettings& settings;
    DeviceMapping mapping;
    // Twips per layout millimetre: fonts are sized relative to it.
    double twipsPerMillimetre = 15;

    // The font of a font list at its size * z / k points.
    void useFont(const FontChoice& choice, double k, bool bold);
    void usePen(double width, LineStyle style, Colour colour = blackColour);
    // Fills in the surface's fill and outlines with its pen.
    void fillAndOutline(std::span<const double> points);
};

using QuadPoints = std::array<double, 8>;

QuadPoints rectanglePoints(double x1, double y1, double x2, double y2);

// The piece in layout space: fill colour, outline, cut-backs, end angles and
// the piece label.
void drawPiece(LayoutPass& pass, const LayoutPart& part, const StockRow& row,
               const StockRecord& stock);

// The width of the piece, inside it or left of its row; a long piece's
// width takes the font of the remaining length (the piece label's on a
// stock with free placement).
void drawWidthLabel(LayoutPass& pass, const LayoutPart& part, const StockRecord& stock);

} // namespace hozokko
