// MeshBuilder: the editable polygon object the program builds every part
// from: vertices, normals, faces, colours, materials, textures.
#pragma once

#include <string>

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

private:
    bool load(const std::string& fileName, const void* selector, int32_t options,
              const char* member);
};

} // namespace hozokko
