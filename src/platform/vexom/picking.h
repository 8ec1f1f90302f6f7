// Picking: which visuals a ray meets, nearest first. A viewport pick casts
// the ray through a pixel and, like the renderer, sees front faces only; a
// ray pick tests both sides of every face.
#pragma once

#include <vector>

#include "platform/vexom/projection.h"

namespace hozokko::vexom {

// Visuals under the pixel (x, y) between the front and back planes.
std::vector<PickHit> pickAtPixel(const Projection& projection, FrameObject& scene, int32_t x,
                                 int32_t y);

// Visuals of `root` and its descendants met by a ray given in the coordinates
// of `referenceWorld` (a frame's world matrix, or identity for the scene).
// Hit positions and normals are reported in those coordinates too.
std::vector<PickHit> pickAlongRay(FrameObject& root, const Ray& ray, const Matrix& referenceWorld,
                                  int32_t flags);

} // namespace hozokko::vexom
