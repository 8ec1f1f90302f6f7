// Camera and viewport mapping.
#include "platform/vexom/projection.h"

#include <algorithm>

namespace hozokko::vexom {

// Builds the view transform, clipping depths, pixel rectangle and pixel scale and offset of a
// viewport. A viewport that is not configured covers the whole view.
Projection projectionOf(const ViewportObject& vp, int32_t viewWidth, int32_t viewHeight) {
    Projection p;
    p.cameraWorld = vp.camera ? vp.camera->world() : Matrix{};
    p.view = affineInverse(p.cameraWorld);
    const bool rightHanded = vp.projection == projectRightHandPerspective ||
                             vp.projection == projectRightHandOrthographic;
    if (rightHanded) {
        // The camera looks along -z: flip z so the rest works as usual.
        p.view = p.view * scaleMatrix({1, 1, -1});
        p.cameraWorld = scaleMatrix({1, 1, -1}) * p.cameraWorld;
    }
    p.perspective =
        vp.projection == projectPerspective || vp.projection == projectRightHandPerspective;
    // Front stays above zero so the perspective depth key 1/z stays finite. Back stays beyond
    // front so (back - front) in the parallel depth key is never zero; for example, front 0 and
    // back 0 become 1e-4 and 1.001e-4.
    p.front = std::max(vp.front, 1e-4f);
    p.back = std::max(vp.back, p.front * 1.001f);

    const int32_t x = vp.configured ? vp.x : 0;
    const int32_t y = vp.configured ? vp.y : 0;
    const int32_t w = vp.configured ? vp.width : viewWidth;
    const int32_t h = vp.configured ? vp.height : viewHeight;
    // Clamped so that x1 >= x0: x = -10 and w = 50 in a 100-wide view give [0, 40).
    p.x0 = std::clamp(x, 0, viewWidth);
    p.y0 = std::clamp(y, 0, viewHeight);
    p.x1 = std::clamp(x + w, p.x0, viewWidth);
    p.y1 = std::clamp(y + h, p.y0, viewHeight);

    const float fw = static_cast<float>(std::max(w, 1));
    const float fh = static_cast<float>(std::max(h, 1));
    // The plane extents are taken at the front plane, so planeLeft there lands on pixel x. For
    // example, left -1, right 1, width 200 and x 0 give scaleX 100 and offsetX 100.
    const float atFront = p.perspective ? p.front : 1.0f;
    if (vp.planeSet && vp.planeRight != vp.planeLeft && vp.planeTop != vp.planeBottom) {
        p.scaleX = fw * atFront / (vp.planeRight - vp.planeLeft);
        p.scaleY = fh * atFront / (vp.planeTop - vp.planeBottom);
        p.offsetX = static_cast<float>(x) - vp.planeLeft * fw / (vp.planeRight - vp.planeLeft);
        p.offsetY = static_cast<float>(y) + vp.planeTop * fh / (vp.planeTop - vp.planeBottom);
    } else {
        // The field is the half-size of the view at unit distance (in world
        // units for parallel views); uniform scaling measures it along the
        // longer side.
        const float field = vp.field > 0 ? vp.field : 0.5f;
        const float longer = std::max(fw, fh);
        // Field 0.5 in a 200x100 viewport gives scales 200 and 100, or 200 and 200 with uniform
        // scaling.
        p.scaleX = (vp.uniformScaling ? longer : fw) / 2 / field;
        p.scaleY = (vp.uniformScaling ? longer : fh) / 2 / field;
        p.offsetX = static_cast<float>(x) + fw / 2;
        p.offsetY = static_cast<float>(y) + fh / 2;
    }
    return p;
}

Ray Projection::cameraRay(float px, float py) const {
    // Inverts pixelX and pixelY. A perspective ray leaves the camera origin with z step 1, and a
    // parallel ray runs along z from (cx, cy, 0).
    const float cx = (px - offsetX) / scaleX;
    const float cy = -(py - offsetY) / scaleY;
    if (perspective)
        return {{cx, cy, 1}, {0, 0, 0}};
    return {{0, 0, 1}, {cx, cy, 0}};
}

Vector Projection::unproject(float px, float py, float z) const {
    const Ray r = cameraRay(px, py);
    return r.position + r.direction * z;
}

} // namespace hozokko::vexom
