// Walks a frame hierarchy: the visuals to draw or pick with their world
// matrices, the lights in world space, and the per-tick motion of frames.
#pragma once

#include <vector>

#include "platform/vexom/scene_objects.h"

namespace hozokko::vexom {

struct VisualInstance {
    const Geometry* geometry = nullptr;
    Matrix world;
    Object* visual = nullptr;
    FrameObject* frame = nullptr;
    int32_t group = 0;
};

struct LightInstance {
    int32_t type = lightAmbient;
    ColourValue colour;
    Vector position;
    Vector direction; // where the light shines, unit length
    float range = 0;
    float constantAttenuation = 1, linearAttenuation = 0, quadraticAttenuation = 0;
    float umbra = 0, penumbra = 0;
};

// Every drawable geometry under `root` (frames used as visuals included, to a
// bounded depth so a frame shown inside itself cannot loop).
void collectVisuals(FrameObject& root, std::vector<VisualInstance>& out);
void collectLights(const FrameObject& root, std::vector<LightInstance>& out);
// Moves every frame of the hierarchy by its rotation and velocity.
void moveHierarchy(FrameObject& root, float delta);

} // namespace hozokko::vexom
