// The engine's scene objects: lights, frames and the visuals hung on them
// (mesh builders, meshes, faces, progressive meshes, shadows) and wraps.
#pragma once

#include <memory>
#include <string>

#include "platform/vexom/geometry.h"

namespace hozokko::vexom {

// Where files named without a folder are looked for (folders separated by ";").
struct SearchPath {
    std::string folders;
};
using SharedSearchPath = std::shared_ptr<SearchPath>;

class LightObject : public Object {
public:
    const char* className() const override { return "Light"; }
    Ref<Object> cloneObject() const override;

    int32_t type = lightAmbient;
    ColourValue colour{1, 1, 1};
    float constantAttenuation = 1;
    float linearAttenuation = 0;
    float quadraticAttenuation = 0;
    float range = 256;
    float umbra = 0.4f;
    float penumbra = 0.5f;
    Handle enableFrame = 0; // kept, not owned: a frame may hold this light
};

// Anything that draws polygons.
class VisualObject : public Object {
public:
    virtual int32_t geometryCount() const = 0;
    virtual const Geometry* geometryAt(int32_t index) const = 0;
};

class BuilderObject : public VisualObject {
public:
    const char* className() const override { return "Builder"; }
    Ref<Object> cloneObject() const override;
    int32_t geometryCount() const override { return 1; }
    const Geometry* geometryAt(int32_t) const override { return &geometry; }

    Geometry geometry;
    SharedSearchPath searchPath;
};

struct MeshGroup {
    std::vector<MeshVertex> vertices;
    int32_t vertexPerFace = 0; // 0: each face's data starts with its corner count
    int32_t faceCount = 0;
    std::vector<int32_t> faceData;
    Colour colour = 0xFFFFFFFF;
    Ref<TextureObject> texture;
    Ref<MaterialObject> material;
    int32_t quality = qualityGouraud;
    int32_t mapping = 0; // 1 wrap u, 2 wrap v, 4 perspective correction
};

// Mapping bits of a mesh group.
inline constexpr int32_t mappingWrapU = 1;
inline constexpr int32_t mappingWrapV = 2;
inline constexpr int32_t mappingPerspective = 4;

class MeshObject : public VisualObject {
public:
    const char* className() const override { return "Mesh"; }
    Ref<Object> cloneObject() const override;
    int32_t geometryCount() const override { return static_cast<int32_t>(groups_.size()); }
    const Geometry* geometryAt(int32_t index) const override;

    int32_t groupCount() const { return static_cast<int32_t>(groups_.size()); }
    const MeshGroup& group(int32_t index) const { return groups_[static_cast<size_t>(index)]; }
    // For edits; the group is redrawn from its new data.
    MeshGroup& editGroup(int32_t index);
    // Adds a group; -1 when the face data does not fit the vertex count.
    int32_t addGroup(MeshGroup group);
    // Makes one group per colour/texture/material of the geometry's faces.
    void buildFrom(const Geometry& geometry);

private:
    std::vector<MeshGroup> groups_;
    mutable std::vector<Geometry> compiled_;
    mutable std::vector<bool> compiledValid_;
};

// A face of a mesh builder, or a loose face not yet added to one.
class FaceObject : public Object {
public:
    FaceObject();
    FaceObject(Ref<BuilderObject> owner, int32_t index);
    const char* className() const override { return "Face"; }
    Ref<Object> cloneObject() const override;

    Geometry& geometry() { return owner_ ? owner_->geometry : own_; }
    int32_t index() const { return owner_ ? index_ : 0; }
    bool valid() { return geometry().validFace(index()); }
    // Moves a loose face into the builder; afterwards it edits the builder's face.
    int32_t moveInto(const Ref<BuilderObject>& builder);

private:
    Ref<BuilderObject> owner_;
    int32_t index_ = 0;
    Geometry own_;
};

class ProgressiveMeshObject : public VisualObject {
public:
    const char* className() const override { return "ProgressiveMesh"; }
    Ref<Object> cloneObject() const override;
    int32_t geometryCount() const override { return loaded ? 1 : 0; }
    const Geometry* geometryAt(int32_t) const override { return &geometry; }

    Geometry geometry;
    bool loaded = false;
    int32_t bytesLoaded = 0;
    float detail = 1;
    float minDetail = 0;
    SharedSearchPath searchPath;
};

// Kept for the program; shadows are not drawn.
class ShadowObject : public VisualObject {
public:
    const char* className() const override { return "Shadow"; }
    Ref<Object> cloneObject() const override;
    int32_t geometryCount() const override { return 0; }
    const Geometry* geometryAt(int32_t) const override { return nullptr; }

    Ref<Object> visual;
    Ref<LightObject> light;
    Vector point, normal;
};

class FrameObject : public Object {
public:
    ~FrameObject() override;
    const char* className() const override { return "Frame"; }
    Ref<Object> cloneObject() const override;

    Matrix world() const;
    FrameObject* parent() const { return parent_; }
    const std::vector<Ref<FrameObject>>& children() const { return children_; }
    // Adds (or moves) a child; false when that would make a loop.
    bool addChild(const Ref<FrameObject>& child);
    bool removeChild(const FrameObject* child);
    bool isSelfOrAncestorOf(const FrameObject* other) const;

    // Turns and moves the frame by its rotation and velocity for `delta` ticks.
    void move(float delta);

    Matrix local;
    std::vector<Ref<Object>> visuals;
    std::vector<Ref<LightObject>> lights;
    Vector rotationAxis;
    float rotationTheta = 0;
    Vector velocity;
    bool velocityWithRotation = false;

    // Kept for the program; the renderer draws meshes with their own colours.
    Colour colour = 0xFFFFFFFF;
    int32_t materialMode = 0;
    Ref<MaterialObject> material;
    Ref<TextureObject> texture;
    bool wrapU = false, wrapV = false;
    int32_t sortMode = 0;
    int32_t zBufferMode = 0;
    bool inheritAxes = true;
    Vector axisDirection{0, 0, 1};
    Vector axisUp{0, 1, 0};
    Box box;
    bool boxEnable = false;

    // Used on the scene frame.
    Colour background = 0xFF000000;
    Ref<TextureObject> backgroundImage;
    // Fog is kept for the program to read back; the renderer does not draw it.
    bool fogEnable = false;
    int32_t fogMode = 0;
    Colour fogColour = 0xFF000000;
    float fogStart = 1, fogEnd = 100, fogDensity = 1;

    SharedSearchPath searchPath;

private:
    FrameObject* parent_ = nullptr; // not owned: parents own children
    std::vector<Ref<FrameObject>> children_;
};

class WrapObject : public Object {
public:
    const char* className() const override { return "Wrap"; }
    Ref<Object> cloneObject() const override;

    // Sets texture coordinates of every vertex; `toWrap` maps the vertices
    // into the wrap's coordinates.
    void apply(Geometry& geometry, const Matrix& toWrap) const;
    // The texture coordinates of one point given in the wrap's coordinates.
    TexCoord coordinatesOf(Vector point) const;

    int32_t type = wrapFlat;
    Ref<FrameObject> reference;
    Vector origin, direction{0, 0, 1}, up{0, 1, 0};
    float ou = 0, ov = 0, su = 1, sv = 1;
};

// The file a name refers to: as given when it exists, else the first folder
// of the search path that holds it; empty when none does.
std::string resolveFile(const std::string& name, const SearchPath* searchPath);

} // namespace hozokko::vexom
