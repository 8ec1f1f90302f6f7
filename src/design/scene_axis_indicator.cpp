// The orientation view's engine and its three axis boxes.
#include "design/scene_axis_indicator.h"

#include "platform/vexom/retained_mode_utility.h"
#include "platform/vexom/vexom.h"
#include "scene/light.h"
#include "scene/mesh_builder.h"

namespace hozokko {

using namespace vexom;

namespace {

constexpr float axisHalfLength = 40;
// Far enough that the boxes fill most of a small view.
constexpr float axisDistance = 100;
// The background is white, which none of the three boxes is ever drawn in:
// the overlay keys it out.
constexpr uint8_t backgroundLevel = 255;

} // namespace

AxisIndicator::AxisIndicator(const SceneMessages& messages, int32_t width, int32_t height)
    : view_(d3dCreateView(width, height)), engine_(messages) {}

AxisIndicator::~AxisIndicator() {
    quit();
    d3dRelease(view_);
}

bool AxisIndicator::start(int32_t mainViewWidth) {
    quit();
    if (!engine_.Init(view_, 18)) {
        engine_.Quit();
        return false;
    }
    engine_.setRenderMode(renderBlendedTransparency);
    engine_.setQuality(qualityFlat);
    engine_.setProjection(projectPerspective);
    engine_.setBackColor(D3DRMCreateColorRGBA(1, 1, 1, 0));
    Frame scene = engine_.Scene();
    scene.AddObject(engine_.CreateLightRGB(lightAmbient, 0.9f, 0.9f, 0.9f));

    // Thin against the length whatever the size of the main view.
    const float a =
        mainViewWidth > 0 ? 11205.0f / static_cast<float>(mainViewWidth) * 0.05f : 0.05f;
    axisFrame_ = engine_.CreateFrame();
    struct Box {
        float x, y, z;
        Colour colour;
    };
    const Box boxes[] = {{axisHalfLength, a, a, D3DRMCreateColorRGBA(1, 0, 0, 1)},
                         {a, axisHalfLength, a, D3DRMCreateColorRGBA(0, 0.7f, 0, 1)},
                         {a, a, axisHalfLength, D3DRMCreateColorRGBA(0, 0, 1, 1)}};
    for (const Box& box : boxes) {
        MeshBuilder builder = engine_.CreateMeshBuilder();
        builder.Cube(box.x, box.y, box.z);
        builder.setColor(box.colour);
        axisFrame_.AddObject(builder);
    }
    axisFrame_.SetPosition(0, 0, axisDistance);
    return true;
}

void AxisIndicator::quit() {
    axisFrame_ = Frame();
    if (engine_.Initialized())
        engine_.Quit();
}

void AxisIndicator::setRotation(float x, float y, float z, float theta) {
    axisFrame_.SetRotation(x, y, z, theta);
}

void AxisIndicator::tick(float delta) {
    if (engine_.Initialized())
        engine_.Tick(delta);
}

RgbaImage AxisIndicator::overlayImage() {
    RgbaImage picture = engine_.Image();
    for (uint32_t& pixel : picture.pixels) {
        const RgbaPixel p = unpackRgba(pixel);
        if (p.r == backgroundLevel && p.g == backgroundLevel && p.b == backgroundLevel)
            pixel = packRgba(p.r, p.g, p.b, 0);
    }
    return picture;
}

bool AxisIndicator::render() {
    return engine_.Initialized() && engine_.Render();
}

} // namespace hozokko
