// The lighting model: colour x (ambient + diffuse) + emissive + specular,
// each channel clamped to 1. Specular highlights use the camera's direction
// (the viewer at infinity), so they need no per-vertex eye vector.
#pragma once

#include <vector>

#include "platform/vexom/scene_traversal.h"

namespace hozokko::vexom {

class Lighting {
public:
    // `toViewer` is the unit vector from the scene towards the camera.
    void setLights(const std::vector<LightInstance>& lights, Vector toViewer);
    // Whether any light depends on the lit point's position.
    bool positional() const { return positional_; }

    // The lit colour (0..1 per channel) of a point with unit normal `normal`
    // at `position` (both in world space).
    ColourValue shade(ColourValue base, Vector normal, Vector position,
                      const MaterialObject* material) const;

private:
    ColourValue ambient_;
    std::vector<LightInstance> lights_; // everything but ambient lights
    Vector toViewer_;
    bool positional_ = false;
};

// Channels of an engine colour.
inline ColourValue colourValueOf(Colour c) {
    return {static_cast<float>((c >> 16) & 255) / 255.0f,
            static_cast<float>((c >> 8) & 255) / 255.0f, static_cast<float>(c & 255) / 255.0f};
}

} // namespace hozokko::vexom
