// Layout, panning, wheel zoom and header rules of the dimension drawing window.
#include "drawings/drawing_window_rules.h"

#include <algorithm>
#include <cmath>

#include "base/number_format.h"
#include "base/rounding.h"

namespace hozokko {

namespace {

// Gap between the window edge, the tool strip and the cells, in twips.
constexpr double gap = 10;
constexpr double cellGrid = 15;
constexpr double smallestCell = 100;
// Ratio of width to height for the window on activation.
constexpr double widthPerHeight = 1.33;
const DateTime firstCreatedDate{2007, 1, 1};

// Half of the space, rounded down to a multiple of 15. For example, 17735 gives 8865.
double cellSize(double space) {
    return std::floor(space * 0.5 / cellGrid) * cellGrid;
}

// The pan is rounded to a whole number first and then held to -7500..7500.
int32_t clampedPan(double value) {
    return std::clamp(cLng(value), -drawingPanLimit, drawingPanLimit);
}

bool withinPanLimit(int32_t value) {
    return value >= -drawingPanLimit && value <= drawingPanLimit;
}

} // namespace

std::optional<DrawingLayout> layoutDrawingWindow(const DrawingLayoutInput& input) {
    const double cellW = cellSize(input.innerWidth - gap - input.scrollBarWidth);
    const double cellH =
        cellSize(input.innerHeight - 2 * input.scrollBarHeight - input.toolStripHeight);
    // Returning nothing here leaves the caller to keep its previous layout.
    if (cellW <= smallestCell || cellH <= smallestCell)
        return std::nullopt;
    DrawingLayout l;
    l.toolStrip = {0, 0, input.innerWidth, input.toolStripHeight};
    l.top = {gap, l.toolStrip.bottom() + gap, cellW, cellH};
    l.hScroll1 = {l.top.left, l.top.bottom(), l.top.width, input.scrollBarHeight};
    l.front = {gap, l.top.bottom() + input.scrollBarHeight, l.top.width, cellH};
    l.side = {l.top.right() + input.scrollBarWidth, l.front.top, cellW, l.front.height};
    l.hScroll2 = {l.side.left, l.hScroll1.top, l.top.width, input.scrollBarHeight};
    l.vScroll1 = {l.top.left + l.front.width, l.top.top, input.scrollBarWidth, l.top.height};
    l.vScroll2 = {l.vScroll1.left, l.front.top, input.scrollBarWidth, l.front.height};
    // The header sits in the side view's column, level with the top view.
    l.header = {l.side.left, l.top.top, l.side.width, l.top.height};
    return l;
}

BoxSize nominalViewBox() {
    DrawingLayoutInput input;
    // Width 18000 and height 13500 twips give cellW = cellSize(17735) = 8865 and cellH =
    // cellSize(12240) = 6120. Both are above 100, so the dereference always finds a layout.
    input.innerWidth = 1200 * twipsPerScreenPixel;
    input.innerHeight = 900 * twipsPerScreenPixel;
    const SurfaceRect top = layoutDrawingWindow(input)->top;
    return {top.width, top.height};
}

BoxSize activatedWindowSize(double rememberedHeight) {
    return {widthPerHeight * rememberedHeight, rememberedHeight};
}

DragPanResult dragPan(int view, const ViewPoint& down, const ViewPoint& up, const ViewPans& pans) {
    // Down minus up: dragging the mouse 30 mm to the right gives dx = -30, so the pan drops by 30.
    const double dx = static_cast<double>(down.x) - up.x;
    const double dy = static_cast<double>(down.y) - up.y;
    DragPanResult result{pans, false};
    if (dx == 0 && dy == 0)
        return result;
    switch (view) {
    case topView: {
        const int32_t across = cLng(pans.topH + dx);
        // If the horizontal pan is out of range, nothing changes and the label box stays shown. If
        // only the vertical pan is out of range, the new horizontal pan is still returned, but
        // hideLabelBox stays false.
        if (!withinPanLimit(across))
            return result;
        result.pans.topH = across;
        const int32_t downward = cLng(pans.topV + dy);
        if (!withinPanLimit(downward))
            return result;
        result.pans.topV = downward;
        break;
    }
    case frontView:
        result.pans.topH = clampedPan(pans.topH + dx);
        result.pans.frontV = clampedPan(pans.frontV + dy);
        break;
    case sideView:
        result.pans.sideH = clampedPan(pans.sideH + dx);
        result.pans.frontV = clampedPan(pans.frontV + dy);
        break;
    // A view number that is not recognised returns the pans unchanged.
    default:
        return result;
    }
    result.hideLabelBox = true;
    return result;
}

int16_t wheelZoom(int16_t zoom, int wheelDelta, int16_t mouseOverArea) {
    // Areas 11 to 13 are the three views. A delta of zero does nothing.
    if (mouseOverArea < 11 || mouseOverArea > 13 || wheelDelta == 0)
        return zoom;
    if (wheelDelta < 0)
        return zoom < drawingZoomMax ? static_cast<int16_t>(zoom + 1) : zoom;
    return zoom > drawingZoomMin ? static_cast<int16_t>(zoom - 1) : zoom;
}

DateTime keptCreatedDate(const DateTime& created, const DateTime& today) {
    // The dates compare as their "yyyy/mm/dd" texts do, so the time of day
    // does not count.
    const DateTime day{created.year, created.month, created.day};
    return day < firstCreatedDate ? today : created;
}

std::string shortDateText(const DateTime& date) {
    return date.isZero() ? std::string() : formatDate(date, "yyyy/mm/dd");
}

HeaderFields loadHeaderFields(WorkHeader& header, const DateTime& today) {
    HeaderFields fields;
    fields.title = header.title;
    for (int i = 0; i < drawingNoteCount; ++i)
        fields.notes[static_cast<std::size_t>(i)] = header.notes[static_cast<std::size_t>(i)];
    fields.pans = {header.scrollTopH, header.scrollTopV, header.scrollFrontV, header.scrollSideH};
    // Loading writes back to the header, so an old or unset created date is replaced by today even
    // if nothing is saved afterwards.
    header.createdDate = keptCreatedDate(header.createdDate, today);
    fields.createdText = shortDateText(header.createdDate);
    fields.updatedText = shortDateText(header.updatedDate);
    fields.author = header.author;
    return fields;
}

void storeHeaderFields(WorkHeader& header, const HeaderFields& fields, const DateTime& today) {
    header.title = fields.title;
    for (int i = 0; i < drawingNoteCount; ++i)
        header.notes[static_cast<std::size_t>(i)] = fields.notes[static_cast<std::size_t>(i)];
    header.scrollTopH = fields.pans.topH;
    header.scrollTopV = fields.pans.topV;
    header.scrollFrontV = fields.pans.frontV;
    header.scrollSideH = fields.pans.sideH;
    header.author = fields.author;
    header.createdDate = keptCreatedDate(header.createdDate, today);
    // Every save sets the updated date to today, whether or not any field has changed.
    header.updatedDate = today;
}

bool headerChanged(const WorkHeader& snapshot, const WorkHeader& header) {
    return snapshot != header;
}

} // namespace hozokko
