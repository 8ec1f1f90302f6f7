// The whole work in view: the largest zoom of the size slider at which the
// box of the work, as the scene places and turns it, lies inside the 3D view.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "design/display_transform.h"
#include "platform/vexom/vexom_types.h"
#include "work/work_geometry.h"

namespace hozokko {

class WorkScene;

struct ViewPixel {
    float x = 0;
    float y = 0;
};

// Where a point of the work frame (in scaled scene units) lands in the view;
// nothing when it cannot be shown (at or behind the camera).
using FrameToPixel = std::function<std::optional<ViewPixel>(const vexom::Vector&)>;

// The part of the view's shorter side kept free on each side of the work.
inline constexpr float viewFitMargin = 0.05f;

// The largest slider value in [min, max] at which every point, given in
// unscaled scene units and scaled by value / displayScaleDivisor as the
// part meshes are, lands inside the width x height view less the margin;
// `min` when even that does not fit. Larger values only show the work
// bigger, so the first value that fits, counted down from `max`, is it.
int32_t fittingSize3d(std::span<const vexom::Vector> points, const FrameToPixel& toPixel,
                      int32_t width, int32_t height, int32_t min, int32_t max);

// The eight corners of the box in unscaled scene units (about the view
// centre, Y and Z turned round as the scene has them).
std::array<vexom::Vector, 8> sceneBoxCorners(const WorkBox& box, const DisplayTransform& transform);

// The slider value in [min, max] that shows the whole open work in the
// scene's view at its present size and turn; nothing when no work is shown.
std::optional<int32_t> fitWorkInView(WorkScene& scene, int32_t min, int32_t max);

} // namespace hozokko
