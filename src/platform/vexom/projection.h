// The camera and viewport mapping shared by rendering, picking and the
// scene/viewport conversions: camera space looks along +z with y up; a point
// (x, y, z) lands on pixel (offsetX + scaleX * x / z, offsetY - scaleY * y / z).
#pragma once

#include "platform/vexom/device_objects.h"

namespace hozokko::vexom {

struct Projection {
    Matrix view;        // scene to camera
    Matrix cameraWorld; // camera to scene
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    float front = 1, back = 100;
    bool perspective = true;
    // The viewport's pixels inside the view: [x0, x1) x [y0, y1).
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // The depth key of a camera-space distance (larger is nearer, always > 0
    // between the clipping planes).
    float depthKey(float z) const {
        return perspective ? 1.0f / z : 1.0f + (back - z) / (back - front);
    }
    float pixelX(Vector c) const { return offsetX + scaleX * (perspective ? c.x / c.z : c.x); }
    float pixelY(Vector c) const { return offsetY - scaleY * (perspective ? c.y / c.z : c.y); }
    // The ray through a pixel position, in camera space; its parameter is the
    // camera-space distance.
    Ray cameraRay(float px, float py) const;
    // The camera-space point at distance z behind a pixel position.
    Vector unproject(float px, float py, float z) const;
};

// The mapping of a viewport onto a view of the given size.
Projection projectionOf(const ViewportObject& viewport, int32_t viewWidth, int32_t viewHeight);

} // namespace hozokko::vexom
