// Dimension-line geometry and value texts.
#include "drawings/dimension_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/number_format.h"
#include "base/text_value.h"
#include "shell/shared_routines.h"
#include "work/work_tables.h"

namespace hozokko {

namespace {

// Extension lines reach 1.1 times the offset, so they pass the dimension line by a tenth. For
// example, offset 20 gives extension lines of 22.
constexpr double extensionReach = 1.1;
// Each arrow wing is 0.3 radians to either side of the head's direction.
constexpr double arrowSpread = 0.3;

ViewPoint moved(const ViewPoint& p, double dx, double dy) {
    return {static_cast<float>(p.x + dx), static_cast<float>(p.y + dy)};
}

ViewSegment stroke(const ViewPoint& from, double angle, double length) {
    return {from, moved(from, length * std::cos(angle), length * std::sin(angle))};
}

} // namespace

DimensionPreview previewDimensionLine(const ViewSegment& measured, float t) {
    const ViewPoint& A = measured.a;
    const ViewPoint& B = measured.b;
    double nx = 0;
    double ny = 0;
    // Normal of the offset: (1, 0) for a vertical segment, (0, -1) for a horizontal one, otherwise
    // the line's angle less a quarter turn. Equal points count as vertical.
    if (A.x == B.x) {
        nx = 1;
    } else if (A.y != B.y) {
        const double theta = lineAngle(A.x, A.y, B.x, B.y) - std::numbers::pi / 2;
        nx = std::cos(theta);
        ny = std::sin(theta);
    } else {
        ny = -1;
    }
    // t = 0 collapses all three segments onto A and B.
    const double reach = extensionReach * t;
    return {{A, moved(A, reach * nx, reach * ny)},
            {B, moved(B, reach * nx, reach * ny)},
            {moved(A, t * nx, t * ny), moved(B, t * nx, t * ny)}};
}

float previewDistance(const ViewSegment& measured, const ViewPoint& mouse) {
    return pointLineDistance(measured.a.x, measured.a.y, measured.b.x, measured.b.y, mouse.x,
                             mouse.y);
}

ViewSegment alignMeasured(const ViewSegment& measured, DimensionDirection direction) {
    ViewSegment aligned = measured;
    if (direction == DimensionDirection::horizontal)
        aligned.a.y = measured.b.y;
    else if (direction == DimensionDirection::vertical)
        aligned.a.x = measured.b.x;
    return aligned;
}

float measuredValue(int view, const ViewPoint& first, const ViewPoint& second,
                    DimensionDirection direction) {
    ViewPoint p1 = first;
    ViewPoint p2 = second;
    // Only the front view snaps the two points before measuring.
    if (view == frontView) {
        p1 = {snapToGrid(p1.x), snapToGrid(p1.y)};
        p2 = {snapToGrid(p2.x), snapToGrid(p2.y)};
    }
    const double dx = static_cast<double>(p2.x) - p1.x;
    const double dy = static_cast<double>(p2.y) - p1.y;
    switch (direction) {
    case DimensionDirection::vertical:
        return snapToGrid(static_cast<float>(std::abs(dy)));
    case DimensionDirection::horizontal:
        return snapToGrid(static_cast<float>(std::abs(dx)));
    case DimensionDirection::automatic:
        break;
    }
    // With automatic, the straight length is snapped. For example, dx 3 and dy 4 give 5.
    return snapToGrid(static_cast<float>(std::sqrt(dx * dx + dy * dy)));
}

bool arrowsInside(const ViewPoint& e1, const ViewPoint& e2) {
    // Longer than insideArrowLength means the heads fit between the ends.
    return std::hypot(static_cast<double>(e2.x) - e1.x, static_cast<double>(e2.y) - e1.y) >
           insideArrowLength;
}

std::array<ViewSegment, 4> arrowStrokes(const ViewPoint& e1, const ViewPoint& e2, double arrow) {
    const double theta = lineAngle(e1.x, e1.y, e2.x, e2.y);
    constexpr double pi = std::numbers::pi;
    // Inside, the wings of each head run back along the line, so its tip
    // points out at its end; outside, they run away from the line.
    const double atFirst = arrowsInside(e1, e2) ? theta : theta - pi;
    // The second head points the opposite way to the first.
    const double atSecond = atFirst - pi;
    return {stroke(e1, atFirst + arrowSpread, arrow), stroke(e1, atFirst - arrowSpread, arrow),
            stroke(e2, atSecond + arrowSpread, arrow), stroke(e2, atSecond - arrowSpread, arrow)};
}

std::string dimensionValueText(float value) {
    return formatNumber(value, valueTextPattern);
}

std::string valueBoxText(float value) {
    return formatNumber(value, valueBoxPattern);
}

float valueFromBox(std::string_view text) {
    // The typed number is formatted with the box pattern and read back, so it is rounded as the
    // box would show it.
    return static_cast<float>(textValue(formatNumber(typedNumber(text), valueBoxPattern)));
}

int16_t clampedValueSize(int16_t fontSize) {
    // Font sizes are kept within smallestValueSize..largestValueSize.
    return std::clamp(fontSize, smallestValueSize, largestValueSize);
}

} // namespace hozokko
