// MeshBuilder: the editable polygon object the program builds every part
// from: vertices, normals, faces, colours, materials, textures.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "scene/scene_object.h"

namespace hozokko {

class Face;
class Material;
class Mesh;
class Texture;

class MeshBuilder : public NamedSceneObject {
public:
    MeshBuilder() = default;
    explicit MeshBuilder(vexom::Handle handle, const SceneMessages& messages = {})
        : NamedSceneObject(handle, messages) {}
    std::string_view className() const override { return "MeshBuilder"; }
    MeshBuilder Clone() const;

    int32_t AddNormal(float x, float y, float z);
    // Adds a mesh, mesh builder, face or frame's contents; anything else is
    // refused with a message and 0.
    int32_t AddObject(const SceneObject& object);
    int32_t AddVertex(float x, float y, float z);
    void setColor(vexom::Colour colour);
    int32_t ColorSource() const;
    void setColorSource(int32_t source);
    hozokko::Face CreateFace();
    hozokko::Mesh CreateMesh();
    hozokko::Face Face(int32_t index) const;
    int32_t FaceCount() const;
    bool GenerateNormals();
    bool GenerateNormals2(float creaseAngle, int32_t flags);
    bool GetBox(vexom::Box& box) const;
    bool GetNormal(int32_t index, vexom::Vector& normal) const;
    bool GetTextureCoordinates(int32_t index, float& u, float& v) const;
    bool GetVertex(int32_t index, vexom::Vector& position) const;
    bool Load(const std::string& fileName);
    bool LoadByIndex(const std::string& fileName, int32_t objectIndex);
    bool LoadByName(const std::string& fileName, const std::string& objectName);
    void setMaterial(const hozokko::Material& material);
    int32_t NormalCount() const;
    bool Perspective() const;
    void setPerspective(bool on);
    int32_t Quality() const;
    void setQuality(int32_t quality);
    // Always saves as text with normals, texture coordinates, materials and
    // texture names, whatever format and options are asked for.
    bool Save(const std::string& fileName, int32_t cFormat = 0, int32_t cOption = 0);
    bool SetNormal(int32_t index, float x, float y, float z);
    bool SetTextureCoordinates(int32_t index, float u, float v);
    bool SetVertex(int32_t index, float x, float y, float z);
    bool size(float x, float y, float z);
    void setTexture(const hozokko::Texture& texture);
    void setTextureTopology(bool wrapU, bool wrapV);
    bool Translate(float x, float y, float z);
    vexom::Colour VertexColor(int32_t index) const;
    bool setVertexColor(int32_t index, vexom::Colour colour);
    int32_t VertexCount() const;

    // ---- Geometry primitives (mesh_primitives.cpp) ----
    // The face methods return the index of the last face added.
    // A flat face: one new normal for every corner.
    int32_t AddFace(std::span<const int32_t> vertexIndices);
    int32_t AddFace(std::initializer_list<int32_t> vertexIndices) {
        return AddFace(std::span<const int32_t>(vertexIndices.begin(), vertexIndices.size()));
    }
    // A two-sided flat face: the face, then its reverse on a normal of its own.
    int32_t AddFace2(std::span<const int32_t> vertexIndices);
    // A smooth face: corner v uses normal v.
    int32_t AddCurvedFace(std::span<const int32_t> vertexIndices);
    int32_t AddCurvedFace(std::initializer_list<int32_t> vertexIndices) {
        return AddCurvedFace(std::span<const int32_t>(vertexIndices.begin(), vertexIndices.size()));
    }
    // A two-sided smooth face: normal 2v in front, 2v + 1 behind.
    int32_t AddCurvedFace2(std::span<const int32_t> vertexIndices);

    // The shapes build into an empty builder only (otherwise a message and
    // nothing added); they return whether they built anything.
    // Box centred on the origin with half-sizes a, b, c (0: the value of a).
    bool Cube(float a, float b = 0, float c = 0);
    // Hexahedron of eight corners (x, y) at -depth/2 (0..3) and +depth/2 (4..7).
    bool Cube2(std::span<const float> X, std::span<const float> Y, float depth);
    // The ten-corner saw-blade figure.
    bool nokoba(std::span<const float> X, std::span<const float> Y, std::span<const float> Z);
    // n segments around Y: radius |a| at y = 0, |b| at y = -h; a negative
    // radius leaves that end open.
    bool Cylinder(int32_t n, float a, float b, float h);
    // As Cylinder with flat sides, centred on y = 0; one radius 0 makes a pyramid.
    bool Prism(int32_t n, float a, float b, float h);
    // Ellipsoid; a SpanAngle stops it at that latitude (positive: closed by a
    // flat face, negative: open).
    bool Sphere(int32_t n, float a, float b = 0, float c = 0, float SpanAngle = 0);
    // Lathe of the profile pairs (radius, y) around Y.
    bool Rotator(int32_t n, std::span<const float> xyData, float CreaseAngle);
    // Height field: D[x][z] is the height at grid point (x, z).
    bool Plot(const std::vector<std::vector<float>>& D, float Xorg = 0, float Yorg = 0,
              float Xsize = 1, float Ysize = 1, bool bCurved = false, bool bOneSide = false);

private:
    // False, after the message, when the builder already holds vertices.
    bool requireEmpty(const char* method);
    bool load(const std::string& fileName, const void* selector, int32_t options,
              const char* member);
};

} // namespace hozokko
