// Fitting the work into the 3D view by the size slider.
#include "design/view_fit.h"

#include <algorithm>

#include "design/scene_builder.h"
#include "work/work_tables.h"

namespace hozokko {

namespace {

// Fails at the first point that cannot be projected or lands outside the rectangle. An empty point
// list always fits.
bool fitsAt(std::span<const vexom::Vector> points, const FrameToPixel& toPixel, float scale,
            float left, float top, float right, float bottom) {
    for (const vexom::Vector& point : points) {
        const std::optional<ViewPixel> pixel =
            toPixel({point.x * scale, point.y * scale, point.z * scale});
        if (!pixel || pixel->x < left || pixel->x > right || pixel->y < top || pixel->y > bottom)
            return false;
    }
    return true;
}

} // namespace

int32_t fittingSize3d(std::span<const vexom::Vector> points, const FrameToPixel& toPixel,
                      int32_t width, int32_t height, int32_t min, int32_t max) {
    // For example, an 800 x 600 view gives a margin of 0.05 * 600 = 30, so points must land within
    // x 30..770 and y 30..570.
    const float margin = viewFitMargin * static_cast<float>(std::min(width, height));
    const float right = static_cast<float>(width) - margin;
    const float bottom = static_cast<float>(height) - margin;
    // The value min itself is never tested; it is the fallback. When min >= max, the loop does not
    // run and min is returned at once.
    for (int32_t value = max; value > min; --value)
        if (fitsAt(points, toPixel, static_cast<float>(value) / displayScaleDivisor, margin, margin,
                   right, bottom))
            return value;
    return min;
}

std::array<vexom::Vector, 8> sceneBoxCorners(const WorkBox& box,
                                             const DisplayTransform& transform) {
    std::array<vexom::Vector, 8> corners;
    // Bits 0, 1 and 2 of k choose max or min for x, y and z. For example, k = 5 (binary 101) gives
    // (max.x, min.y, max.z), so the eight k values cover every corner once.
    for (std::size_t k = 0; k < corners.size(); ++k)
        corners[k] =
            transform.toSceneUnscaled({k & 1 ? box.max.x : box.min.x, k & 2 ? box.max.y : box.min.y,
                                       k & 4 ? box.max.z : box.min.z});
    return corners;
}

std::optional<int32_t> fitWorkInView(WorkScene& scene, int32_t min, int32_t max) {
    const WorkTables& work = scene.tables().work;
    Direct3DRM& engine = scene.engine();
    if (!scene.engineRunning() || work.partCount == 0)
        return std::nullopt;
    const std::array<vexom::Vector, 8> corners =
        sceneBoxCorners(cornerBox(work), scene.displayTransform());
    const Frame& frame = scene.workFrame();
    const FrameToPixel toPixel = [&](const vexom::Vector& local) -> std::optional<ViewPixel> {
        vexom::Vector inScene;
        vexom::Vector4 pixel;
        // A failed transform, or w <= 0 (at or behind the camera), makes the point unshowable.
        // Otherwise the homogeneous result is divided by w.
        if (!frame.FrameToScene(local, inScene) || !engine.SceneToViewport(inScene, pixel) ||
            pixel.w <= 0)
            return std::nullopt;
        return ViewPixel{pixel.x / pixel.w, pixel.y / pixel.w};
    };
    // The fit uses the engine's viewport size, which resizeEvent keeps equal to the widget's.
    return fittingSize3d(corners, toPixel, engine.ViewportWidth(), engine.ViewportHeight(), min,
                         max);
}

} // namespace hozokko
