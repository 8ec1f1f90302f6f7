// From world millimetres to the units of the 3D scene and back: the view
// centre moves to the origin, Y and Z turn round (the scene's Y is up and its
// Z runs away from the viewer), and everything is scaled by the size slider.
#pragma once

#include "platform/vexom/vexom_types.h"
#include "work/part_record.h"

namespace hozokko {

// The slider value that makes one scene unit one millimetre is this divisor.
inline constexpr float displayScaleDivisor = 240.0f;

struct DisplayTransform {
    Point3 viewCentre{7500, 7500, 7500};
    // The size slider `size3d`.
    float size3d = 10;

    float displayScale() const { return size3d / displayScaleDivisor; }

    // The scene point of a world point before the scale is applied.
    vexom::Vector toSceneUnscaled(const Point3& world) const {
        return {world.x - viewCentre.x, -(world.y - viewCentre.y), -(world.z - viewCentre.z)};
    }
    // The world point of a scaled scene point.
    Point3 toWorld(const vexom::Vector& scene) const {
        const float f = displayScaleDivisor / size3d;
        return {viewCentre.x + scene.x * f, viewCentre.y - scene.y * f, viewCentre.z - scene.z * f};
    }
};

} // namespace hozokko
