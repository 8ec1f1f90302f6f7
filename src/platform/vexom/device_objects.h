// The engine objects behind a device record (engine, view, device, viewport),
// pick results and interpolators.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "platform/vexom/rgba_image.h"
#include "platform/vexom/scene_objects.h"

namespace hozokko::vexom {

class Renderer;

class EngineObject : public Object {
public:
    const char* className() const override { return "Direct3DRM"; }
    SharedSearchPath searchPath = std::make_shared<SearchPath>();
};

// The image target a device draws into; its owner sets its size.
class ViewObject : public Object {
public:
    ViewObject(int32_t width, int32_t height) : image(width, height, packRgba(0, 0, 0, 255)) {}
    const char* className() const override { return "View"; }
    RgbaImage image;
};

class ClipperObject : public Object {
public:
    const char* className() const override { return "Clipper"; }
};

class DeviceObject : public Object {
public:
    explicit DeviceObject(Ref<ViewObject> view);
    ~DeviceObject() override;
    const char* className() const override { return "Device"; }

    // Makes the depth buffer match the view; false when the view is empty.
    bool followView();

    Ref<ViewObject> view;
    std::vector<float> depth;
    std::unique_ptr<Renderer> renderer;
    RgbaImage picture; // the copy handed out by d3dGetPicture

    int32_t quality = qualityFlat;
    int32_t shades = 32;
    bool dither = true;
    int32_t textureQuality = textureNearest;
    int32_t renderMode = 0;
    int32_t bufferCount = 1;
    int32_t colourModel = 1;
};

class ViewportObject : public Object {
public:
    const char* className() const override { return "Viewport"; }

    Ref<DeviceObject> device;
    Ref<FrameObject> camera;
    float front = 1;
    float back = 100;
    float field = 0.5f;
    int32_t projection = projectPerspective;
    bool uniformScaling = true;
    // A window on the front plane set by SetPlane; the field applies otherwise.
    bool planeSet = false;
    float planeLeft = 0, planeRight = 0, planeBottom = 0, planeTop = 0;
    // Set by Configure; otherwise the viewport covers the whole view.
    bool configured = false;
    int32_t x = 0, y = 0, width = 0, height = 0;

    void followView();
};

struct PickHit {
    Ref<Object> visual;
    Ref<FrameObject> frame;
    PickDescriptor descriptor;
    float distance = 0;
};

class PickArrayObject : public Object {
public:
    const char* className() const override { return "PickedArray"; }
    std::vector<PickHit> hits;
};

// Records values against an index and plays them back onto viewports and
// scene frames.
class InterpolatorObject : public Object {
public:
    const char* className() const override { return "Interpolator"; }
    Ref<Object> cloneObject() const override;

    enum class Key { back, backColour, field, fogColour, front, fogParams, plane };
    void record(Key key, std::array<float, 4> values);
    // Sets the interpolated values at `at` on one object.
    void play(float at, int32_t options, Object& target) const;

    float index = 0;
    std::vector<Ref<Object>> attached;

private:
    std::map<Key, std::vector<std::pair<float, std::array<float, 4>>>> keys_;
};

} // namespace hozokko::vexom
