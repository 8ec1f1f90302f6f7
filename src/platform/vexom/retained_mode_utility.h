// The system's retained-mode helper functions the program calls directly:
// building and splitting engine colours and a few vector operations.
#pragma once

#include "platform/vexom/vexom_types.h"

namespace hozokko::vexom {

// Channels are 0..1, clamped, and rounded to the nearest of 256 steps.
Colour D3DRMCreateColorRGB(float red, float green, float blue); // opaque
Colour D3DRMCreateColorRGBA(float red, float green, float blue, float alpha);
float D3DRMColorGetRed(Colour colour);
float D3DRMColorGetGreen(Colour colour);
float D3DRMColorGetBlue(Colour colour);
float D3DRMColorGetAlpha(Colour colour);

float D3DRMVectorModulus(const Vector& v);
// v turned about the axis by theta (the engine's sense of rotation), returned
// at unit length: callers scale it back themselves.
Vector D3DRMVectorRotate(const Vector& v, const Vector& axis, float theta);
Vector D3DRMVectorScale(const Vector& v, float factor);
Vector D3DRMVectorNormalize(const Vector& v);

} // namespace hozokko::vexom
