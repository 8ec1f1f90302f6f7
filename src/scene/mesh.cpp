// Mesh members, forwarded to the engine; the group counts all come from one
// engine query.
#include "scene/mesh.h"

#include "platform/vexom/vexom.h"
#include "scene/material.h"
#include "scene/texture.h"

namespace hozokko {

using namespace vexom;

Mesh Mesh::Clone() const {
    return Mesh(cloneHandle(), messages());
}

// Returns -1 without calling the engine when the face data is too short for the counts given.
int32_t Mesh::AddGroup(int32_t vertexCount, int32_t faceCount, int32_t vertexPerFace,
                       const std::vector<int32_t>& faceData) {
    // The engine reads the face data by its counts: give it nothing it could
    // read past.
    const size_t needed =
        vertexPerFace > 0 ? static_cast<size_t>(faceCount) * static_cast<size_t>(vertexPerFace) : 0;
    // With a fixed corner count, faceData needs at least faceCount × vertexPerFace entries. For
    // example, 2 triangles need 6 entries.
    if (faceCount < 0 || (vertexPerFace > 0 && faceData.size() < needed))
        return -1;
    // With vertexPerFace 0, each face is led by its corner count. For example, faceCount 2 with
    // {3,0,1,2, 4,0,2,3,5} steps at from 0 to 4 to 9.
    if (vertexPerFace == 0) {
        size_t at = 0;
        for (int32_t f = 0; f < faceCount; ++f) {
            // The count itself must lie inside the data and must not be negative.
            if (at >= faceData.size() || faceData[at] < 0)
                return -1;
            at += 1 + static_cast<size_t>(faceData[at]);
        }
        // This catches a last face whose indices run past the end. In the example, 9 ≤ 9 passes,
        // but a data size of 8 would fail.
        if (at > faceData.size())
            return -1;
    }
    return d3dAddGroup(lp(), vertexCount, faceCount, vertexPerFace, faceData.data());
}

Colour Mesh::Color(int32_t group) const {
    return d3dGetGroupColor(lp(), group);
}
void Mesh::setColor(int32_t group, Colour colour) {
    d3dSetGroupColor(lp(), group, colour);
}

// One engine query with a null data pointer fills all four counts. Any count the engine leaves
// untouched stays 0.
Mesh::GroupShape Mesh::shape(int32_t group) const {
    GroupShape s;
    d3dGetGroup(lp(), group, &s.vertexCount, &s.faceCount, &s.vertexPerFace, &s.dataSize, nullptr);
    return s;
}

// FaceCount, VertexCount, VertexPerFace and GroupDataSize each make a full shape query.
int32_t Mesh::FaceCount(int32_t group) const {
    return shape(group).faceCount;
}
bool Mesh::GetBox(Box& box) const {
    return d3dGetBoxMS(lp(), &box) != 0;
}

// Two engine calls are made: the size first, then the data into a buffer of that size. A size of 0
// returns an empty vector without the second call.
std::vector<int32_t> Mesh::GetGroupData(int32_t group) const {
    int32_t size = shape(group).dataSize;
    std::vector<int32_t> data(static_cast<size_t>(size));
    // On a failed second call the vector is emptied, so an empty result can mean either no data or
    // failure.
    if (size > 0 && d3dGetGroup(lp(), group, nullptr, nullptr, nullptr, &size, data.data()) == 0)
        data.clear();
    return data;
}

bool Mesh::GetVertices(int32_t group, int32_t first, int32_t count, MeshVertex* out) const {
    return d3dGetVertices(lp(), group, first, count, out) != 0;
}
int32_t Mesh::GroupCount() const {
    return d3dGetGroupCount(lp());
}
int32_t Mesh::GroupDataSize(int32_t group) const {
    return shape(group).dataSize;
}
int32_t Mesh::Mapping(int32_t group) const {
    return d3dGetGroupMapping(lp(), group);
}
void Mesh::setMapping(int32_t group, int32_t mapping) {
    d3dSetGroupMapping(lp(), group, mapping);
}
// The group's material and texture handles are wrapped without a zero check.
Material Mesh::Material(int32_t group) const {
    return hozokko::Material(d3dGetGroupMaterial(lp(), group), messages());
}
void Mesh::setMaterial(int32_t group, const hozokko::Material& material) {
    d3dSetGroupMaterial(lp(), group, material.lp());
}
int32_t Mesh::Quality(int32_t group) const {
    return d3dGetGroupQuality(lp(), group);
}
void Mesh::setQuality(int32_t group, int32_t quality) {
    d3dSetGroupQuality(lp(), group, quality);
}
bool Mesh::SetVertices(int32_t group, int32_t first, int32_t count, const MeshVertex* vertices) {
    return d3dSetVertices(lp(), group, first, count, vertices) != 0;
}

// A y or z of 0 becomes x. For example, size(2) scales by 2,2,2, and size(2,3) scales by 2,3,2.
bool Mesh::size(float x, float y, float z) {
    return d3dScaleMS(lp(), x, y == 0 ? x : y, z == 0 ? x : z) != 0;
}

Texture Mesh::Texture(int32_t group) const {
    return hozokko::Texture(d3dGetGroupTexture(lp(), group), messages());
}
void Mesh::setTexture(int32_t group, const hozokko::Texture& texture) {
    d3dSetGroupTexture(lp(), group, texture.lp());
}
bool Mesh::Translate(float x, float y, float z) {
    return d3dTranslateMS(lp(), x, y, z) != 0;
}
int32_t Mesh::VertexCount(int32_t group) const {
    return shape(group).vertexCount;
}
int32_t Mesh::VertexPerFace(int32_t group) const {
    return shape(group).vertexPerFace;
}

} // namespace hozokko
