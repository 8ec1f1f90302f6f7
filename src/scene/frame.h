// Frame: a place in the scene with its own transform, children, visuals and
// lights; turns by a rotation per tick.
#pragma once

#include <memory>
#include <string>

#include "scene/scene_object.h"

namespace hozokko {

class Light;
class Material;
class Pick;
class Texture;

class Frame : public NamedSceneObject {
public:
    Frame() = default;
    explicit Frame(vexom::Handle handle, const SceneMessages& messages = {})
        : NamedSceneObject(handle, messages) {}
    std::string_view className() const override { return "Frame"; }
    Frame Clone() const;

    bool AddChild(const Frame& child);
    // Meshes, mesh builders, shadows, textures, progressive meshes and frames
    // that hold visuals become visuals; lights become lights; anything else
    // is refused with a message.
    bool AddObject(const SceneObject& object);
    bool AddRotation(int32_t combine, float x, float y, float z, float theta);
    bool AddScale(int32_t combine, float sx, float sy, float sz);
    bool AddTransform(int32_t combine, const vexom::Matrix& matrix);
    bool AddTranslation(int32_t combine, float x, float y, float z);
    bool BoxEnable() const;
    void setBoxEnable(bool enable);
    Frame Child(int32_t index) const;
    int32_t ChildCount() const;
    vexom::Colour Color() const;
    void setColor(vexom::Colour colour);
    bool DeleteChild(const Frame& child);
    bool DeleteObject(const SceneObject& object);
    // Puts a visual where another is, so the order of drawing stays.
    bool ReplaceObject(const SceneObject& object, const SceneObject& replacement);
    bool FrameToScene(const vexom::Vector& local, vexom::Vector& scene) const;
    bool GetAxes(vexom::Vector& direction, vexom::Vector& up) const;
    bool GetBox(vexom::Box& box) const;
    bool GetHierarchyBox(vexom::Box& box) const;
    bool GetOrientation(vexom::Vector& direction, vexom::Vector& up,
                        const Frame* frameRef = nullptr) const;
    bool GetPosition(vexom::Vector& position, const Frame* frameRef = nullptr) const;
    bool GetRotation(vexom::Vector& axis, float& theta, const Frame* frameRef = nullptr) const;
    bool GetTransform(vexom::Matrix& matrix) const;
    bool GetVelocity(vexom::Vector& velocity, bool withRotation,
                     const Frame* frameRef = nullptr) const;
    bool InheritAxes() const;
    void setInheritAxes(bool inherit);
    hozokko::Light Light(int32_t index) const;
    int32_t LightCount() const;
    bool Load(const std::string& fileName);
    bool LoadByIndex(const std::string& fileName, int32_t objectIndex);
    bool LoadByName(const std::string& fileName, const std::string& objectName);
    bool LookAt(const Frame& target, int32_t constraint, const Frame* frameRef = nullptr);
    hozokko::Material Material() const;
    void setMaterial(const hozokko::Material& material);
    int32_t MaterialMode() const;
    void setMaterialMode(int32_t mode);
    bool Move(float delta);
    // A second Frame on the same engine frame.
    Frame Own() const;
    Frame Parent() const;
    hozokko::Pick RayPick(const vexom::Ray& ray, int32_t flags,
                          const Frame* frameRef = nullptr) const;
    Frame Scene() const;
    bool SceneToFrame(const vexom::Vector& scene, vexom::Vector& local) const;
    // Also stops the frame inheriting its axes.
    bool SetAxes(float dx, float dy, float dz, float ux, float uy, float uz);
    // Also turns the box on.
    bool SetBox(const vexom::Box& box);
    bool SetOrientation(float dx, float dy, float dz, float ux, float uy, float uz,
                        const Frame* frameRef = nullptr);
    bool SetPosition(float x, float y, float z, const Frame* frameRef = nullptr);
    bool SetRotation(float x, float y, float z, float theta, const Frame* frameRef = nullptr);
    bool SetVelocity(float x, float y, float z, bool withRotation, const Frame* frameRef = nullptr);
    int32_t SortMode() const;
    void setSortMode(int32_t mode);
    hozokko::Texture Texture() const;
    void setTexture(const hozokko::Texture& texture);
    bool TextureTopology(bool& wrapU, bool& wrapV) const;
    void setTextureTopology(bool wrapU, bool wrapV);
    // The visual as an object of its class (nullptr when there is none).
    std::unique_ptr<SceneObject> Visual(int32_t index) const;
    int32_t VisualCount() const;
    int32_t ZBufferMode() const;
    void setZBufferMode(int32_t mode);

private:
    bool load(const std::string& fileName, const void* selector, int32_t options,
              const char* member);
};

} // namespace hozokko
