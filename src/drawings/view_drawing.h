// Drawing one view of the dimension drawing on a surface: the wire frame of
// every part and the dimension lines of that view with their values. The
// window, the printed sheet and the command-line tool all draw through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawings/dimension_geometry.h"
#include "drawings/drawing_views.h"
#include "drawings/snap_points.h"
#include "platform/surface.h"
#include "work/dimension_line.h"
#include "work/part_record.h"

namespace hozokko {

// How pens and texts are sized on the target. On the screen both factors
// are 1. A printed view is drawn as the screen's box would look stretched
// over its cell: texts and pens grow by the ratio of the cell to the box.
struct ViewStyle {
    std::string fontFace;
    double sizeFactor = 1;
};

// The screen resolution the window's pen widths are given at.
inline constexpr double screenPixelsPerInch = 96;

// A pen `screenPixels` wide on the screen, in device pixels of the surface.
double penPixels(const Surface& surface, const ViewStyle& style, double screenPixels);

// The size of a value's label in view millimetres.
struct LabelSize {
    double width = 0;
    double height = 0;
};

// The text " ####.0" at the line's size (held to 8..20) on the surface's
// current scale: what a value's label and the placing rectangle cover.
LabelSize valueLabelSize(Surface& surface, int16_t fontSize, const ViewStyle& style);

// The click target over the value of dimension line `line`.
struct ValueLabel {
    int line = 0;
    ViewWindow area;
};

// What a drawn view leaves for the mouse: its window, its snap points and
// the labels of its values, in view millimetres.
struct DrawnView {
    int view = 0;
    ViewWindow window;
    ViewSnapPoints snapPoints;
    std::vector<ValueLabel> labels;
    // Half the side of a handle square.
    double handleHalf = 0;

    // The line whose label holds the point, the last drawn first.
    int labelAt(const ViewPoint& point) const;
};

// Draws the three strokes and four arrowhead strokes of a line of kind "R"
// in `colour` with arrowheads `arrow` long; other kinds draw nothing.
void drawDimensionLine(Surface& surface, const DimensionLine& line, double arrow, Colour colour,
                       const ViewStyle& style);

// What one view shows besides the work.
struct ViewContents {
    // The line drawn in red; -1 or 0 for none (a printout shows none).
    int currentDimension = 0;
    // While the value of the current line is being placed it is not drawn.
    bool hideCurrentValue = false;
};

// Draws view `view` on the surface at its current scale (the caller sets
// the view's window): the edges of every part that is not deleted, black
// and 2 pixels wide, then the dimension lines of the view whose value is
// not 0. The snap points and the labels are collected into `drawn`.
void drawView(Surface& surface, int view, const WorkTables& work, const DimensionTables& dimensions,
              const ViewContents& contents, const ViewStyle& style, DrawnView& drawn);

} // namespace hozokko
