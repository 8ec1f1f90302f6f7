// Face members, forwarded to the engine.
#include "scene/face.h"

#include "platform/vexom/vexom.h"
#include "scene/material.h"
#include "scene/texture.h"

namespace hozokko {

using namespace vexom;

// The new Face wraps the handle from cloneHandle() and keeps this face's messages.
Face Face::Clone() const {
    return Face(cloneHandle(), messages());
}

bool Face::AddVertex(float x, float y, float z) {
    return d3dAddVertexFC(lp(), x, y, z) != 0;
}
bool Face::AddVertexAndNormal(float x, float y, float z, float nx, float ny, float nz) {
    return d3dAddVertexAndNormal(lp(), x, y, z, nx, ny, nz) != 0;
}
Colour Face::Color() const {
    return d3dGetColorFC(lp());
}
void Face::setColor(Colour colour) {
    d3dSetColorFC(lp(), colour);
}
bool Face::GetNormal(Vector& normal) const {
    return d3dGetNormalFC(lp(), &normal) != 0;
}
bool Face::GetTextureCoordinates(int32_t index, float& u, float& v) const {
    return d3dGetTextureCoordFC(lp(), index, &u, &v) != 0;
}
bool Face::GetVertex(int32_t index, Vector& position, Vector& normal) const {
    return d3dGetVertexFC(lp(), index, &position, &normal) != 0;
}
// The return type and constructor are written as hozokko::Material because the member function
// Material hides the class name inside Face.
Material Face::Material() const {
    return hozokko::Material(d3dGetMaterialFC(lp()), messages());
}
void Face::setMaterial(const hozokko::Material& material) {
    d3dSetMaterialFC(lp(), material.lp());
}
bool Face::SetTextureCoordinates(int32_t index, float u, float v) {
    return d3dSetTextureCoordFC(lp(), index, u, v) != 0;
}
Texture Face::Texture() const {
    return hozokko::Texture(d3dGetTextureFC(lp()), messages());
}
void Face::setTexture(const hozokko::Texture& texture) {
    d3dSetTextureFC(lp(), texture.lp());
}
// The ints start at 0, so if the engine writes nothing both flags come out false. Any nonzero
// value becomes true. The result is the engine's success, not the flags.
bool Face::TextureTopology(bool& wrapU, bool& wrapV) const {
    int32_t u = 0, v = 0;
    const bool done = d3dGetTextureTopoFC(lp(), &u, &v) != 0;
    wrapU = u != 0;
    wrapV = v != 0;
    return done;
}
void Face::setTextureTopology(bool wrapU, bool wrapV) {
    d3dSetTextureTopoFC(lp(), wrapU, wrapV);
}
int32_t Face::VertexCount() const {
    return d3dGetVertexCountFC(lp());
}
// which goes to the engine unchanged, with no range check here.
int32_t Face::VertexIndex(int32_t which) const {
    return d3dGetVertexIndex(lp(), which);
}

} // namespace hozokko
