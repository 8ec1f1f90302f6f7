// Lighting of vertices and faces.
#include "platform/vexom/lighting.h"

#include <algorithm>
#include <cmath>

namespace hozokko::vexom {

// Rebuilds all state on every call, so lights from an earlier call never linger. Ambient lights
// are summed into one colour and left out of the list. Every other light is kept, and any light
// that is not directional marks the lighting as positional.
void Lighting::setLights(const std::vector<LightInstance>& lights, Vector toViewer) {
    ambient_ = {};
    lights_.clear();
    positional_ = false;
    toViewer_ = normalised(toViewer);
    for (const LightInstance& l : lights) {
        if (l.type == lightAmbient) {
            ambient_.r += l.colour.r;
            ambient_.g += l.colour.g;
            ambient_.b += l.colour.b;
            continue;
        }
        lights_.push_back(l);
        if (l.type != lightDirectional)
            positional_ = true;
    }
}

ColourValue Lighting::shade(ColourValue base, Vector normal, Vector position,
                            const MaterialObject* material) const {
    // Diffuse starts at the summed ambient, so with no other lights the result is base times
    // ambient, plus emissive.
    ColourValue diffuse = ambient_;
    ColourValue specular;
    // Without a material the power is 0, which skips the specular block and keeps it from reading
    // through a null material.
    const float power = material ? material->power : 0;
    for (const LightInstance& l : lights_) {
        Vector toLight;
        float strength = 1;
        if (l.type == lightDirectional) {
            toLight = -l.direction;
        } else {
            // Point, spot and parallel point lights fall off with distance.
            const Vector offset = l.position - position;
            const float distance = length(offset);
            // A light exactly at the point (distance 0) would divide by zero below. A positive
            // range drops points beyond it, and a range of 0 or less means unlimited.
            if (distance <= 0 || (l.range > 0 && distance > l.range))
                continue;
            toLight = offset * (1.0f / distance);
            const float attenuation = l.constantAttenuation + l.linearAttenuation * distance +
                                      l.quadraticAttenuation * distance * distance;
            // Example: constant 1, linear 0.5 and distance 2 give attenuation 2 and strength 0.5.
            // A sum of zero or less keeps full strength.
            strength = attenuation > 0 ? 1.0f / attenuation : 1.0f;
            if (l.type == lightSpot) {
                // This is the angle between the spot's axis and the ray from the light to the
                // point. At or past the penumbra the spot gives no light. Between umbra and
                // penumbra the strength falls linearly: umbra 0.2, penumbra 0.4 and angle 0.3
                // halve it.
                const float angle = std::acos(std::clamp(dot(-toLight, l.direction), -1.0f, 1.0f));
                if (angle >= l.penumbra)
                    continue;
                if (angle > l.umbra && l.penumbra > l.umbra)
                    strength *= (l.penumbra - angle) / (l.penumbra - l.umbra);
            }
        }
        const float facing = dot(normal, toLight);
        // A surface facing away from the light gets neither diffuse nor specular light from it.
        if (facing <= 0)
            continue;
        diffuse.r += l.colour.r * facing * strength;
        diffuse.g += l.colour.g * facing * strength;
        diffuse.b += l.colour.b * facing * strength;
        if (power > 0) {
            // The half-vector between the light and the fixed viewer direction, so no per-point
            // eye vector is needed.
            const float h = dot(normal, normalised(toLight + toViewer_));
            if (h > 0) {
                const float s = std::pow(h, power) * strength;
                specular.r += l.colour.r * s * material->specular.r;
                specular.g += l.colour.g * s * material->specular.g;
                specular.b += l.colour.b * s * material->specular.b;
            }
        }
    }
    ColourValue out{base.r * diffuse.r + specular.r, base.g * diffuse.g + specular.g,
                    base.b * diffuse.b + specular.b};
    if (material) {
        out.r += material->emissive.r;
        out.g += material->emissive.g;
        out.b += material->emissive.b;
    }
    // Example: base 1, diffuse 0.8 and specular 0.5 give 1.3, which is clamped to 1.
    return {std::min(out.r, 1.0f), std::min(out.g, 1.0f), std::min(out.b, 1.0f)};
}

} // namespace hozokko::vexom
