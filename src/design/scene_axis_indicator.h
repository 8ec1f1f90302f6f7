// The small orientation view: a second engine that shows three thin boxes
// along the scene's axes (X red, Y green, Z blue) and turns with the work.
#pragma once

#include <memory>

#include "platform/vexom/rgba_image.h"
#include "scene/direct3drm.h"
#include "scene/frame.h"

namespace hozokko {

class AxisIndicator {
public:
    AxisIndicator(const SceneMessages& messages, int32_t width, int32_t height);
    ~AxisIndicator();
    AxisIndicator(const AxisIndicator&) = delete;
    AxisIndicator& operator=(const AxisIndicator&) = delete;

    // Starts the engine; the boxes' thickness follows the width of the main
    // view in pixels.
    bool start(int32_t mainViewWidth);
    void quit();
    bool running() const { return engine_.Initialized(); }

    // Same rotation per tick as the work frame.
    void setRotation(float x, float y, float z, float theta);
    void tick(float delta);
    bool render();
    vexom::RgbaImage image() { return engine_.Image(); }
    // The picture to lay over the work's view: its background see-through
    // (alpha 0), so only the three boxes cover the work.
    vexom::RgbaImage overlayImage();
    Direct3DRM& engine() { return engine_; }

private:
    vexom::Handle view_ = 0;
    Direct3DRM engine_;
    Frame axisFrame_;
};

} // namespace hozokko
