// Colour and vector helpers of the retained-mode layer.
#include "platform/vexom/retained_mode_utility.h"

#include <algorithm>

#include "platform/vexom/vector_math.h"

namespace hozokko::vexom {

namespace {

// The value is clamped to 0..1, scaled to 255 and rounded half up: 0.5 gives 127.5 + 0.5 = 128.
Colour channel(float value) {
    return static_cast<Colour>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

Colour D3DRMCreateColorRGB(float red, float green, float blue) {
    return D3DRMCreateColorRGBA(red, green, blue, 1.0f);
}

Colour D3DRMCreateColorRGBA(float red, float green, float blue, float alpha) {
    // Alpha goes in the top byte, followed by red, green and blue, the layout the getters below
    // take apart.
    return channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

// Each getter divides its byte by 255, so 255 gives 1 and 128 gives about 0.502.
float D3DRMColorGetRed(Colour c) {
    return static_cast<float>((c >> 16) & 255) / 255.0f;
}
float D3DRMColorGetGreen(Colour c) {
    return static_cast<float>((c >> 8) & 255) / 255.0f;
}
float D3DRMColorGetBlue(Colour c) {
    return static_cast<float>(c & 255) / 255.0f;
}
float D3DRMColorGetAlpha(Colour c) {
    return static_cast<float>(c >> 24) / 255.0f;
}

float D3DRMVectorModulus(const Vector& v) {
    return length(v);
}

Vector D3DRMVectorRotate(const Vector& v, const Vector& axis, float theta) {
    // The result is normalised, so the input's length is lost.
    return normalised(rotateVector(v, axis, theta));
}

Vector D3DRMVectorScale(const Vector& v, float factor) {
    return v * factor;
}

Vector D3DRMVectorNormalize(const Vector& v) {
    return normalised(v);
}

} // namespace hozokko::vexom
