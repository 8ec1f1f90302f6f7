// MeshBuilder members: forwarding to the engine, with the object rules of
// AddObject and the messages of loading and saving.
#include "scene/mesh_builder.h"

#include "platform/vexom/vexom.h"
#include "scene/face.h"
#include "scene/material.h"
#include "scene/mesh.h"
#include "scene/texture.h"

namespace hozokko {

using namespace vexom;

// The clone is a new wrapper around cloneHandle with the same messages.
MeshBuilder MeshBuilder::Clone() const {
    return MeshBuilder(cloneHandle(), messages());
}

int32_t MeshBuilder::AddNormal(float x, float y, float z) {
    return d3dAddNormal(lp(), x, y, z);
}

// Dispatches on className by exact string match, so only those four kinds reach the engine.
int32_t MeshBuilder::AddObject(const SceneObject& object) {
    const std::string_view kind = object.className();
    if (kind == "Mesh")
        return d3dAddMesh(lp(), object.lp());
    if (kind == "MeshBuilder")
        return d3dAddMeshBuilder(lp(), object.lp());
    if (kind == "Face")
        return d3dAddFace(lp(), object.lp());
    if (kind == "Frame")
        return d3dAddFrame(lp(), object.lp());
    // Any other kind, such as "Light" or "Texture", brings a warning showing the kind name above a
    // fixed second line, under the member name as caption.
    messages().show(std::string(kind) + "\n" + "Direct3D Error", "MeshBuilder.AddObject",
                    MessageIcon::warning);
    return 0;
}

int32_t MeshBuilder::AddVertex(float x, float y, float z) {
    return d3dAddVertexMB(lp(), x, y, z);
}

void MeshBuilder::setColor(Colour colour) {
    d3dSetColorMB(lp(), colour);
}
int32_t MeshBuilder::ColorSource() const {
    return d3dGetColorSource(lp());
}
void MeshBuilder::setColorSource(int32_t source) {
    d3dSetColorSource(lp(), source);
}

// CreateFace, CreateMesh and Face wrap the engine handle without a zero check.
Face MeshBuilder::CreateFace() {
    return hozokko::Face(d3dCreateFaceMB(lp()), messages());
}
Mesh MeshBuilder::CreateMesh() {
    return hozokko::Mesh(d3dCreateMeshMB(lp()), messages());
}
Face MeshBuilder::Face(int32_t index) const {
    return hozokko::Face(d3dGetFace(lp(), index), messages());
}
int32_t MeshBuilder::FaceCount() const {
    return d3dGetFaceCount(lp());
}

// GenerateNormals2 also takes a crease angle and flags; addCentreLine in mesh_extrusion.cpp calls
// it after adding vertices.
bool MeshBuilder::GenerateNormals() {
    return d3dGenerateNormals(lp()) != 0;
}
bool MeshBuilder::GenerateNormals2(float creaseAngle, int32_t flags) {
    return d3dGenerateNormals2(lp(), creaseAngle, flags) != 0;
}

bool MeshBuilder::GetBox(Box& box) const {
    return d3dGetBoxMB(lp(), &box) != 0;
}
bool MeshBuilder::GetNormal(int32_t index, Vector& normal) const {
    return d3dGetNormalMB(lp(), index, &normal) != 0;
}
bool MeshBuilder::GetTextureCoordinates(int32_t index, float& u, float& v) const {
    return d3dGetTextureCoordMB(lp(), index, &u, &v) != 0;
}
bool MeshBuilder::GetVertex(int32_t index, Vector& position) const {
    return d3dGetVertexMB(lp(), index, &position) != 0;
}

// Shared by the three Load methods. A nonzero engine result is success; otherwise a warning names
// the calling member and false is returned.
bool MeshBuilder::load(const std::string& fileName, const void* selector, int32_t options,
                       const char* member) {
    if (d3dLoadMB(lp(), fileName, selector, options) != 0)
        return true;
    messages().show("オブジェクトをロードできません。", member, MessageIcon::warning);
    return false;
}

// A null selector with loadFirst takes the first object in the file.
bool MeshBuilder::Load(const std::string& fileName) {
    return load(fileName, nullptr, loadFirst, "MeshBuilder.Load");
}
// The selector points at the local copy of objectIndex, so it stays valid only for the length of
// the load call.
bool MeshBuilder::LoadByIndex(const std::string& fileName, int32_t objectIndex) {
    return load(fileName, &objectIndex, loadByPosition, "MeshBuilder.LoadByIndex");
}
// The name's c_str stays valid for the call because objectName outlives it.
bool MeshBuilder::LoadByName(const std::string& fileName, const std::string& objectName) {
    return load(fileName, objectName.c_str(), loadByName, "MeshBuilder.LoadByName");
}

void MeshBuilder::setMaterial(const hozokko::Material& material) {
    d3dSetMaterialMB(lp(), material.lp());
}
int32_t MeshBuilder::NormalCount() const {
    return d3dGetNormalCount(lp());
}
// Any nonzero engine value reads as true.
bool MeshBuilder::Perspective() const {
    return d3dGetPerspective(lp()) != 0;
}
void MeshBuilder::setPerspective(bool on) {
    d3dSetPerspective(lp(), on);
}
int32_t MeshBuilder::Quality() const {
    return d3dGetQualityMB(lp());
}
void MeshBuilder::setQuality(int32_t quality) {
    d3dSetQualityMB(lp(), quality);
}

// The format and option arguments are unnamed and ignored. An empty builder is refused with a
// message that has an empty caption, and nothing is written.
bool MeshBuilder::Save(const std::string& fileName, int32_t, int32_t) {
    if (VertexCount() == 0) {
        messages().show("保存すべき頂点がありません。", {});
        return false;
    }
    constexpr int32_t everything = 15; // normals, texture coordinates, materials, texture names
    return d3dSaveMB(lp(), fileName, 0, everything) != 0;
}

bool MeshBuilder::SetNormal(int32_t index, float x, float y, float z) {
    return d3dSetNormal(lp(), index, x, y, z) != 0;
}
bool MeshBuilder::SetTextureCoordinates(int32_t index, float u, float v) {
    return d3dSetTextureCoordMB(lp(), index, u, v) != 0;
}
bool MeshBuilder::SetVertex(int32_t index, float x, float y, float z) {
    return d3dSetVertex(lp(), index, x, y, z) != 0;
}
// Unlike Mesh::size, a 0 here is passed through and not replaced by x.
bool MeshBuilder::size(float x, float y, float z) {
    return d3dScaleMB(lp(), x, y, z) != 0;
}
void MeshBuilder::setTexture(const hozokko::Texture& texture) {
    d3dSetTextureMB(lp(), texture.lp());
}
void MeshBuilder::setTextureTopology(bool wrapU, bool wrapV) {
    d3dSetTextureTopoMB(lp(), wrapU, wrapV);
}
bool MeshBuilder::Translate(float x, float y, float z) {
    return d3dTranslateMB(lp(), x, y, z) != 0;
}
Colour MeshBuilder::VertexColor(int32_t index) const {
    return d3dGetVertexColor(lp(), index);
}
bool MeshBuilder::setVertexColor(int32_t index, Colour colour) {
    return d3dSetVertexColor(lp(), index, colour) != 0;
}
// Save calls this to refuse an empty builder.
int32_t MeshBuilder::VertexCount() const {
    return d3dGetVertexCountMB(lp());
}

} // namespace hozokko
