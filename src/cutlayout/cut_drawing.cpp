// The numbered cuts over a cut layout (declared in cut_drawing.h).
#include "cutlayout/cut_drawing.h"

#include <algorithm>
#include <string>

namespace hozokko {

namespace {

constexpr Colour cutColour = redColour;
// Height of the numbers and radius of their circles, in layout millimetres:
// readable on a whole sheet of 1820 x 910 without covering its pieces.
constexpr double numberHeight = 22;
constexpr double circleRadius = 17;
constexpr double twipsPerPoint = 20;

} // namespace

void drawCuts(Surface& surface, const LayoutTables& layout, const std::vector<Cut>& cuts,
              float kerf, const std::string& fontFace, const StockFilter& stocks) {
    surface.setFont(
        {fontFace, std::max(1.0, numberHeight * surface.twipsPerUnitY() / twipsPerPoint), true});
    surface.setTextColour(cutColour);
    for (const Cut& cut : cuts) {
        if (cut.stock < 0 || cut.stock >= layout.stockCount || !passesFilter(stocks, cut.stock))
            continue;
        const StockRow& row = layout.stockRows[static_cast<std::size_t>(cut.stock)];
        // The line runs along the middle of the kerf.
        const double across = cut.position + kerf / 2.0;
        const bool horizontal = cut.direction == CutDirection::horizontal;
        const double x1 = row.x + (horizontal ? cut.start : across);
        const double y1 = row.top + (horizontal ? across : cut.start);
        const double x2 = horizontal ? x1 + cut.length : x1;
        const double y2 = horizontal ? y1 : y1 + cut.length;
        surface.setPen({cutColour, 2, LineStyle::solid});
        surface.line(x1, y1, x2, y2);

        // Crosscuts are numbered a quarter of the way down, clear of the
        // labels the pieces have at their middle height.
        const double along = horizontal ? 0.5 : 0.25;
        const double cx = x1 + (x2 - x1) * along;
        const double cy = y1 + (y2 - y1) * along;
        surface.setPen({cutColour, 1, LineStyle::solid});
        surface.setFill({whiteColour, FillStyle::solid});
        surface.ellipse(cx - circleRadius, cy - circleRadius, cx + circleRadius, cy + circleRadius);
        const std::string number = std::to_string(cut.order);
        surface.text(cx - surface.textWidth(number) / 2, cy - surface.textHeight() / 2, number);
    }
}

} // namespace hozokko
