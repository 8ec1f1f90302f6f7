// Light members, forwarded to the engine.
#include "scene/light.h"

#include "platform/vexom/vexom.h"
#include "scene/frame.h"

namespace hozokko {

using namespace vexom;

// A Light carries no fields of its own, so the clone is just a new wrapper around cloneHandle with
// the same messages.
Light Light::Clone() const {
    return Light(cloneHandle(), messages());
}

Colour Light::Color() const {
    return d3dGetColorLT(lp());
}
void Light::setColor(Colour colour) {
    d3dSetColorLT(lp(), colour);
}
float Light::ConstantAtt() const {
    return d3dGetConstantAtt(lp());
}
void Light::setConstantAtt(float value) {
    d3dSetConstantAtt(lp(), value);
}
// The engine's handle is wrapped as it comes; unlike Interpolator's keyed views, a zero handle
// brings no message.
Frame Light::EnableFrame() const {
    return Frame(d3dGetEnableFrame(lp()), messages());
}
void Light::setEnableFrame(const Frame& frame) {
    d3dSetEnableFrame(lp(), frame.lp());
}
float Light::LinearAtt() const {
    return d3dGetLinearAtt(lp());
}
void Light::setLinearAtt(float value) {
    d3dSetLinearAtt(lp(), value);
}
float Light::Penumbra() const {
    return d3dGetPenumbra(lp());
}
void Light::setPenumbra(float angle) {
    d3dSetPenumbra(lp(), angle);
}
float Light::QuadraticAtt() const {
    return d3dGetQuadraticAtt(lp());
}
void Light::setQuadraticAtt(float value) {
    d3dSetQuadraticAtt(lp(), value);
}
float Light::Range() const {
    return d3dGetRange(lp());
}
void Light::setRange(float value) {
    d3dSetRange(lp(), value);
}

// Sets the three attenuation factors in constant, linear, quadratic order. It makes the same
// engine calls as the three single setters.
void Light::SetAttenuation(float vConstant, float vLinear, float vQuadratic) {
    d3dSetConstantAtt(lp(), vConstant);
    d3dSetLinearAtt(lp(), vLinear);
    d3dSetQuadraticAtt(lp(), vQuadratic);
}

// Sets the umbra before the penumbra, with the same engine calls as setUmbra and setPenumbra.
void Light::SetSpot(float vUmbra, float vPenumbra) {
    d3dSetUmbra(lp(), vUmbra);
    d3dSetPenumbra(lp(), vPenumbra);
}

// Style reads and writes the engine's type value unchanged, with no range check.
int32_t Light::Style() const {
    return d3dGetType(lp());
}
void Light::setStyle(int32_t type) {
    d3dSetType(lp(), type);
}
float Light::Umbra() const {
    return d3dGetUmbra(lp());
}
void Light::setUmbra(float angle) {
    d3dSetUmbra(lp(), angle);
}

} // namespace hozokko
