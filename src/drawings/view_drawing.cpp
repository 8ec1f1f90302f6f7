// One view of the dimension drawing: part edges, dimension lines, values.
#include "drawings/view_drawing.h"

#include <algorithm>

namespace hozokko {

namespace {

// Both widths are in screen pixels and are converted through penPixels for each surface.
constexpr double edgePixels = 2;
constexpr double linePixels = 1;

void segment(Surface& surface, const ViewSegment& s) {
    surface.line(s.a.x, s.a.y, s.b.x, s.b.y);
}

// Points on the edges count as inside.
bool contains(const ViewWindow& area, const ViewPoint& p) {
    return p.x >= area.left && p.x <= area.left + area.width && p.y >= area.top &&
           p.y <= area.top + area.height;
}

} // namespace

double penPixels(const Surface& surface, const ViewStyle& style, double screenPixels) {
    // For example, a 2-pixel edge with sizeFactor 1 on a 600 dpi surface gives 2 × 1 × 600 / 96 =
    // 12.5 device pixels; on a 96 dpi screen it stays 2.
    return screenPixels * style.sizeFactor * surface.device().pixelsPerInchX / screenPixelsPerInch;
}

LabelSize valueLabelSize(Surface& surface, int16_t fontSize, const ViewStyle& style) {
    // As a side effect, this leaves the value font set on the surface, and the text that drawView
    // writes next depends on that.
    surface.setFont({style.fontFace, clampedValueSize(fontSize) * style.sizeFactor, false});
    return {surface.textWidth(valueTextPattern), surface.textHeight()};
}

int DrawnView::labelAt(const ViewPoint& point) const {
    // The search runs backwards so that where labels overlap, the last one drawn (the one on top)
    // wins. The result 0 means no label, because lines are numbered from 1.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
        if (contains(it->area, point))
            return it->line;
    return 0;
}

void drawDimensionLine(Surface& surface, const DimensionLine& line, double arrow, Colour colour,
                       const ViewStyle& style) {
    if (line.kind != dimensionLineKind)
        return;
    surface.setPen({colour, penPixels(surface, style, linePixels), LineStyle::solid});
    const ViewPoint e1{line.lineX1, line.lineY1};
    const ViewPoint e2{line.lineX2, line.lineY2};
    // The dimension line joins its two ends. Each measured point then gets an extension stroke out
    // to its end.
    segment(surface, {e1, e2});
    segment(surface, {{line.pointX1, line.pointY1}, e1});
    segment(surface, {{line.pointX2, line.pointY2}, e2});
    for (const ViewSegment& s : arrowStrokes(e1, e2, arrow))
        segment(surface, s);
}

void drawView(Surface& surface, int view, const WorkTables& work, const DimensionTables& dimensions,
              const ViewContents& contents, const ViewStyle& style, DrawnView& drawn) {
    // Snap points and labels are cleared first so that nothing from an earlier draw is left behind
    // for the mouse.
    drawn.view = view;
    drawn.snapPoints.clear();
    drawn.labels.clear();

    surface.setPen({blackColour, penPixels(surface, style, edgePixels), LineStyle::solid});
    // The count is clamped to the table's capacity so that a count that is too large cannot read
    // past the parts.
    const int partCount = std::min(work.partCount, WorkTables::capacity);
    for (int j = 1; j <= partCount; ++j) {
        const PartRecord& part = work.parts[static_cast<std::size_t>(j)];
        // Deleted parts are neither drawn nor offered as snap points.
        if (part.deleted != 0)
            continue;
        for (const auto& [from, to] : partEdges) {
            const ViewPoint a = projectToView(view, partCorner(part, from));
            const ViewPoint b = projectToView(view, partCorner(part, to));
            surface.line(a.x, a.y, b.x, b.y);
        }
        // All eight corners become snap points, whichever edges were drawn.
        for (int k = 1; k <= 8; ++k)
            drawn.snapPoints.add(projectToView(view, partCorner(part, k)));
    }

    const int lineCount = std::min<int>(dimensions.dimensionCount, DimensionTables::capacity);
    for (int k = 1; k <= lineCount; ++k) {
        const DimensionLine& line = dimensions.dimensionLines[static_cast<std::size_t>(k)];
        // Lines with value 0 get no label, so they cannot be clicked.
        if (line.view != view || line.value == 0)
            continue;
        const bool current = k == contents.currentDimension;
        // This must come before the text call, because it is what sets the label font.
        const LabelSize label = valueLabelSize(surface, line.fontSize, style);
        surface.setTextColour(current ? selectedValueColour : blackColour);
        // A hidden value still gets its click rectangle and its line, so the line stays visible
        // and clickable while the value is being placed.
        if (!(current && contents.hideCurrentValue))
            surface.text(line.labelX, line.labelY, dimensionValueText(line.value));
        drawn.labels.push_back({k, {line.labelX, line.labelY, label.width, label.height}});
        // The arrowheads are half the label height long, so they grow and shrink with the text
        // size.
        drawDimensionLine(surface, line, label.height / 2, dimensionLineColour, style);
    }
}

} // namespace hozokko
