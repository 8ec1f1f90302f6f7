// What the cut-layout canvas shows over the drawn layout while the mouse
// works on it: the current row's highlight, the selection lines of the pointed piece, the ghost of
// a dragged piece with its snap guides and the red lines of an overlap. Drawn through the surface
// over a kept picture of the layout, so that a drag step repaints only these few shapes.
#pragma once

#include <array>
#include <optional>

#include "cutlayout/placement_state.h"
#include "platform/surface.h"

namespace hozokko {

inline constexpr Colour highlightColour = 0xF0B060;
inline constexpr Colour selectionColour = 0xFF0000;
inline constexpr Colour guideColour = 0x808080;

struct LayoutOverlay {
    std::optional<SurfaceRect> rowHighlight;
    std::array<MarkerLine, 4> selectionLines{};
    CollisionMarkers collisionMarkers{};
    MarkerLine verticalGuide;
    MarkerLine horizontalGuide;
    std::optional<SurfaceRect> ghost;

    bool operator==(const LayoutOverlay&) const = default;
};

// The four edges of a rectangle: top, right, bottom, left.
std::array<MarkerLine, 4> edgeLines(const SurfaceRect& rectangle);

// Draws the overlay in the surface's current scale.
void drawLayoutOverlay(Surface& surface, const LayoutOverlay& overlay);

// The layout area the overlay covers (none when nothing is shown), so that
// a window repaints only there.
std::optional<SurfaceRect> overlayBounds(const LayoutOverlay& overlay);

} // namespace hozokko
