// Material members, forwarded to the engine.
#include "scene/material.h"

#include "platform/vexom/vexom.h"

namespace hozokko {

using namespace vexom;

// The clone is a new wrapper around cloneHandle; there are no fields to copy.
Material Material::Clone() const {
    return Material(cloneHandle(), messages());
}

// Emissive and Specular fill the three references through the engine and return true only on a
// nonzero engine result.
bool Material::Emissive(float& red, float& green, float& blue) const {
    return d3dGetEmissive(lp(), &red, &green, &blue) != 0;
}
bool Material::setEmissive(float red, float green, float blue) {
    return d3dSetEmissive(lp(), red, green, blue) != 0;
}
float Material::Power() const {
    return d3dGetPower(lp());
}
// setPower gives no result, unlike setEmissive and setSpecular.
void Material::setPower(float power) {
    d3dSetPower(lp(), power);
}
bool Material::Specular(float& red, float& green, float& blue) const {
    return d3dGetSpecular(lp(), &red, &green, &blue) != 0;
}
bool Material::setSpecular(float red, float green, float blue) {
    return d3dSetSpecular(lp(), red, green, blue) != 0;
}

} // namespace hozokko
