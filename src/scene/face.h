// Face: one polygon of a mesh builder (or a loose one, until added to one).
#pragma once

#include "scene/scene_object.h"

namespace hozokko {

class Material;
class Texture;

// className() gives "Face", which Frame::AddObject does not accept, so adding a Face to a frame is
// refused with a warning.
class Face : public NamedSceneObject {
public:
    Face() = default;
    // explicit, so a bare handle never turns into a Face by itself. Without messages, an empty
    // SceneMessages is used.
    explicit Face(vexom::Handle handle, const SceneMessages& messages = {})
        : NamedSceneObject(handle, messages) {}
    std::string_view className() const override { return "Face"; }
    Face Clone() const;

    bool AddVertex(float x, float y, float z);
    bool AddVertexAndNormal(float x, float y, float z, float nx, float ny, float nz);
    vexom::Colour Color() const;
    void setColor(vexom::Colour colour);
    bool GetNormal(vexom::Vector& normal) const;
    bool GetTextureCoordinates(int32_t index, float& u, float& v) const;
    bool GetVertex(int32_t index, vexom::Vector& position, vexom::Vector& normal) const;
    // Written with hozokko:: because these member functions hide the Material and Texture class
    // names.
    hozokko::Material Material() const;
    void setMaterial(const hozokko::Material& material);
    bool SetTextureCoordinates(int32_t index, float u, float v);
    hozokko::Texture Texture() const;
    void setTexture(const hozokko::Texture& texture);
    bool TextureTopology(bool& wrapU, bool& wrapV) const;
    void setTextureTopology(bool wrapU, bool wrapV);
    int32_t VertexCount() const;
    int32_t VertexIndex(int32_t which) const;
};

} // namespace hozokko
