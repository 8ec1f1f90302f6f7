// Mesh: groups of vertices and faces, each group with its own colour,
// material, texture, quality and mapping.
#pragma once

#include <vector>

#include "scene/scene_object.h"

namespace hozokko {

class Material;
class Texture;

class Mesh : public NamedSceneObject {
public:
    Mesh() = default;
    explicit Mesh(vexom::Handle handle, const SceneMessages& messages = {})
        : NamedSceneObject(handle, messages) {}
    std::string_view className() const override { return "Mesh"; }
    Mesh Clone() const;

    // Face data: the vertex indices of each face, each face led by its
    // corner count when vertexPerFace is 0. The new group's index, or -1.
    int32_t AddGroup(int32_t vertexCount, int32_t faceCount, int32_t vertexPerFace,
                     const std::vector<int32_t>& faceData);
    vexom::Colour Color(int32_t group) const;
    void setColor(int32_t group, vexom::Colour colour);
    int32_t FaceCount(int32_t group) const;
    bool GetBox(vexom::Box& box) const;
    std::vector<int32_t> GetGroupData(int32_t group) const;
    bool GetVertices(int32_t group, int32_t first, int32_t count, vexom::MeshVertex* out) const;
    int32_t GroupCount() const;
    int32_t GroupDataSize(int32_t group) const;
    int32_t Mapping(int32_t group) const;
    void setMapping(int32_t group, int32_t mapping);
    hozokko::Material Material(int32_t group) const;
    void setMaterial(int32_t group, const hozokko::Material& material);
    int32_t Quality(int32_t group) const;
    void setQuality(int32_t group, int32_t quality);
    bool SetVertices(int32_t group, int32_t first, int32_t count,
                     const vexom::MeshVertex* vertices);
    // A y or z of 0 takes the value of x.
    bool size(float x, float y = 0, float z = 0);
    hozokko::Texture Texture(int32_t group) const;
    void setTexture(int32_t group, const hozokko::Texture& texture);
    bool Translate(float x, float y, float z);
    int32_t VertexCount(int32_t group) const;
    int32_t VertexPerFace(int32_t group) const;

private:
    struct GroupShape {
        int32_t vertexCount = 0, faceCount = 0, vertexPerFace = 0, dataSize = 0;
    };
    GroupShape shape(int32_t group) const;
};

} // namespace hozokko
