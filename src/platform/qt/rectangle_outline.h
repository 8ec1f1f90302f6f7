// Outlines of axis-aligned rectangles on a raster image as runs of pixels:
// the same pixels the painter's one-pixel aliased stroke sets, filled as
// rows and columns instead of pixel by pixel.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <QRect>

#include "platform/surface.h"

namespace hozokko {

// The runs of pixels (each one row high or one column wide) that a solid,
// aliased, one-pixel pen sets when it strokes the closed polyline, when the
// polyline is a rectangle on the device of the given size (or up to a pixel
// beyond its right and bottom edges); otherwise, or for a sliver whose
// corners the stroke would join differently, nothing: the polyline is left
// to the painter.
std::optional<std::vector<QRect>> rectangleOutlineRuns(std::span<const SurfacePoint> points,
                                                       int deviceWidth, int deviceHeight);

} // namespace hozokko
