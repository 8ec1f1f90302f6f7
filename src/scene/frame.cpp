// Frame members: forwarding to the engine, with the object rules of AddObject
// and DeleteObject and the messages of the loads.
#include "scene/frame.h"

#include "platform/vexom/vexom.h"
#include "scene/light.h"
#include "scene/material.h"
#include "scene/pick.h"
#include "scene/texture.h"
#include "scene/wrap_engine_object.h"

namespace hozokko {

using namespace vexom;

namespace {

// An exact match on className(). "Frame" and "Light" are handled by the callers, so, for example,
// "Face" gives false here.
bool isVisualKind(std::string_view name) {
    return name == "Mesh" || name == "MeshBuilder" || name == "Shadow" || name == "Texture" ||
           name == "ProgressiveMesh";
}

} // namespace

Frame Frame::Clone() const {
    return Frame(cloneHandle(), messages());
}

bool Frame::AddChild(const Frame& child) {
    return d3dAddChild(lp(), child.lp()) != 0;
}

// Chooses the engine call by the object's className() string, not by its C++ type.
bool Frame::AddObject(const SceneObject& object) {
    const std::string_view kind = object.className();
    if (isVisualKind(kind))
        return d3dAddVisual(lp(), object.lp()) != 0;
    if (kind == "Light")
        return d3dAddLight(lp(), object.lp()) != 0;
    // Only a frame whose visual count is nonzero is added, and then as a visual. The text is
    // Japanese or English as messages().japanese() says, and no icon is given.
    if (kind == "Frame") {
        if (d3dGetVisualCount(object.lp()) != 0)
            return d3dAddVisual(lp(), object.lp()) != 0;
        messages().show(messages().japanese() ? "オブジェクトを含まないフレームは指定できません。"
                                              : "Error : No Object",
                        "Frame.AddObject");
        return false;
    }
    // Any other kind, such as "Face" or "Material", is refused with a warning. The kind is named
    // in the text and the title is left empty.
    messages().show("Frame.AddObject(" + std::string(kind) + ")\n" +
                        "オブジェクトの種類が不正です。",
                    {}, MessageIcon::warning);
    return false;
}

bool Frame::AddRotation(int32_t combine, float x, float y, float z, float theta) {
    return d3dAddRotation(lp(), combine, x, y, z, theta) != 0;
}

bool Frame::AddScale(int32_t combine, float sx, float sy, float sz) {
    return d3dAddScale(lp(), combine, sx, sy, sz) != 0;
}

bool Frame::AddTransform(int32_t combine, const Matrix& matrix) {
    return d3dAddTransform(lp(), combine, &matrix) != 0;
}

bool Frame::AddTranslation(int32_t combine, float x, float y, float z) {
    return d3dAddTranslation(lp(), combine, x, y, z) != 0;
}

bool Frame::BoxEnable() const {
    return d3dGetBoxEnable(lp()) != 0;
}
void Frame::setBoxEnable(bool enable) {
    d3dSetBoxEnable(lp(), enable);
}

Frame Frame::Child(int32_t index) const {
    return Frame(d3dGetChild(lp(), index), messages());
}
int32_t Frame::ChildCount() const {
    return d3dGetChildCount(lp());
}

Colour Frame::Color() const {
    return d3dGetColorFM(lp());
}
void Frame::setColor(Colour colour) {
    d3dSetColorFM(lp(), colour);
}

bool Frame::DeleteChild(const Frame& child) {
    return d3dDeleteChild(lp(), child.lp()) != 0;
}

// No kind check is made: both handles go straight to d3dReplaceVisual.
bool Frame::ReplaceObject(const SceneObject& object, const SceneObject& replacement) {
    return d3dReplaceVisual(lp(), object.lp(), replacement.lp()) != 0;
}

// Unlike AddObject, a frame is removed as a visual whatever its visual count. Any other kind
// returns false with no message.
bool Frame::DeleteObject(const SceneObject& object) {
    const std::string_view kind = object.className();
    if (kind == "Frame" || isVisualKind(kind))
        return d3dDeleteVisual(lp(), object.lp()) != 0;
    if (kind == "Light")
        return d3dDeleteLight(lp(), object.lp()) != 0;
    return false;
}

bool Frame::FrameToScene(const Vector& local, Vector& scene) const {
    return d3dFrameToScene(lp(), &local, &scene) != 0;
}

bool Frame::GetAxes(Vector& direction, Vector& up) const {
    return d3dGetAxes(lp(), &direction, &up) != 0;
}

bool Frame::GetBox(Box& box) const {
    return d3dGetBoxFM(lp(), &box) != 0;
}

bool Frame::GetHierarchyBox(Box& box) const {
    return d3dGetHierarchyBox(lp(), &box) != 0;
}

// The frame the answer is relative to is passed as handleOf(frameRef), as in the other getters and
// setters that take frameRef.
bool Frame::GetOrientation(Vector& direction, Vector& up, const Frame* frameRef) const {
    return d3dGetOrientation(lp(), handleOf(frameRef), &direction, &up) != 0;
}

bool Frame::GetPosition(Vector& position, const Frame* frameRef) const {
    return d3dGetPosition(lp(), handleOf(frameRef), &position) != 0;
}

bool Frame::GetRotation(Vector& axis, float& theta, const Frame* frameRef) const {
    return d3dGetRotation(lp(), handleOf(frameRef), &axis, &theta) != 0;
}

bool Frame::GetTransform(Matrix& matrix) const {
    return d3dGetTransform(lp(), &matrix) != 0;
}

bool Frame::GetVelocity(Vector& velocity, bool withRotation, const Frame* frameRef) const {
    return d3dGetVelocity(lp(), handleOf(frameRef), &velocity, withRotation) != 0;
}

bool Frame::InheritAxes() const {
    return d3dGetInheritAxes(lp()) != 0;
}
void Frame::setInheritAxes(bool inherit) {
    d3dSetInheritAxes(lp(), inherit);
}

Light Frame::Light(int32_t index) const {
    return hozokko::Light(d3dGetLight(lp(), index), messages());
}
int32_t Frame::LightCount() const {
    return d3dGetLightCount(lp());
}

// Shared by the three Load methods. selector points at the index or the name, options tell the
// engine which of them it is, and member names the caller in the warning shown on failure.
bool Frame::load(const std::string& fileName, const void* selector, int32_t options,
                 const char* member) {
    if (d3dLoadFM(lp(), fileName, selector, options) != 0)
        return true;
    messages().show("フレームを読み込めません。", member, MessageIcon::warning);
    return false;
}

bool Frame::Load(const std::string& fileName) {
    return load(fileName, nullptr, loadFirst, "Frame.Load");
}

// Points at the by-value parameter, which lives for the whole of the load call.
bool Frame::LoadByIndex(const std::string& fileName, int32_t objectIndex) {
    return load(fileName, &objectIndex, loadByPosition, "Frame.LoadByIndex");
}

// The c_str pointer stays valid while objectName is unchanged, which covers the call.
bool Frame::LoadByName(const std::string& fileName, const std::string& objectName) {
    return load(fileName, objectName.c_str(), loadByName, "Frame.LoadByName");
}

bool Frame::LookAt(const Frame& target, int32_t constraint, const Frame* frameRef) {
    return d3dLookAt(lp(), handleOf(frameRef), target.lp(), constraint) != 0;
}

Material Frame::Material() const {
    return hozokko::Material(d3dGetMaterialFM(lp()), messages());
}
void Frame::setMaterial(const hozokko::Material& material) {
    d3dSetMaterialFM(lp(), material.lp());
}

int32_t Frame::MaterialMode() const {
    return d3dGetMaterialMode(lp());
}
void Frame::setMaterialMode(int32_t mode) {
    d3dSetMaterialMode(lp(), mode);
}

bool Frame::Move(float delta) {
    return d3dMove(lp(), delta) != 0;
}

// Adds a reference before wrapping, which Child and Parent do not. With handle 0 it skips
// d3dAddRef.
Frame Frame::Own() const {
    if (lp() != 0)
        d3dAddRef(lp());
    return Frame(lp(), messages());
}

Frame Frame::Parent() const {
    return Frame(d3dGetParent(lp()), messages());
}

// Passes true as the Pick's third argument, where Direct3DRM::Pick passes false.
Pick Frame::RayPick(const Ray& ray, int32_t flags, const Frame* frameRef) const {
    return hozokko::Pick(d3dRayPick(lp(), handleOf(frameRef), &ray, flags), messages(), true);
}

Frame Frame::Scene() const {
    return Frame(d3dGetScene(lp()), messages());
}

bool Frame::SceneToFrame(const Vector& scene, Vector& local) const {
    return d3dSceneToFrame(lp(), &scene, &local) != 0;
}

// Inheriting of axes is turned off even when d3dSetAxes failed. Only the result of setting the
// axes is returned.
bool Frame::SetAxes(float dx, float dy, float dz, float ux, float uy, float uz) {
    const bool done = d3dSetAxes(lp(), dx, dy, dz, ux, uy, uz) != 0;
    d3dSetInheritAxes(lp(), false);
    return done;
}

// The box is turned on even when d3dSetBox failed. The result is that of d3dSetBox.
bool Frame::SetBox(const Box& box) {
    const bool done = d3dSetBox(lp(), &box) != 0;
    d3dSetBoxEnable(lp(), true);
    return done;
}

bool Frame::SetOrientation(float dx, float dy, float dz, float ux, float uy, float uz,
                           const Frame* frameRef) {
    return d3dSetOrientation(lp(), handleOf(frameRef), dx, dy, dz, ux, uy, uz) != 0;
}

bool Frame::SetPosition(float x, float y, float z, const Frame* frameRef) {
    return d3dSetPosition(lp(), handleOf(frameRef), x, y, z) != 0;
}

bool Frame::SetRotation(float x, float y, float z, float theta, const Frame* frameRef) {
    return d3dSetRotation(lp(), handleOf(frameRef), x, y, z, theta) != 0;
}

bool Frame::SetVelocity(float x, float y, float z, bool withRotation, const Frame* frameRef) {
    return d3dSetVelocity(lp(), handleOf(frameRef), x, y, z, withRotation) != 0;
}

int32_t Frame::SortMode() const {
    return d3dGetSortMode(lp());
}
void Frame::setSortMode(int32_t mode) {
    d3dSetSortMode(lp(), mode);
}

Texture Frame::Texture() const {
    return hozokko::Texture(d3dGetTextureFM(lp()), messages());
}
void Frame::setTexture(const hozokko::Texture& texture) {
    d3dSetTextureFM(lp(), texture.lp());
}

// Same conversion as Face::TextureTopology: zeroed ints, nonzero becomes true, and the engine's
// result is returned.
bool Frame::TextureTopology(bool& wrapU, bool& wrapV) const {
    int32_t u = 0, v = 0;
    const bool done = d3dGetTextureTopoFM(lp(), &u, &v) != 0;
    wrapU = u != 0;
    wrapV = v != 0;
    return done;
}
void Frame::setTextureTopology(bool wrapU, bool wrapV) {
    d3dSetTextureTopoFM(lp(), wrapU, wrapV);
}

// wrapEngineObject builds the object of the visual's class from the engine handle.
std::unique_ptr<SceneObject> Frame::Visual(int32_t index) const {
    return wrapEngineObject(d3dGetVisual(lp(), index), messages());
}
int32_t Frame::VisualCount() const {
    return d3dGetVisualCount(lp());
}

int32_t Frame::ZBufferMode() const {
    return d3dGetZBufferMode(lp());
}
void Frame::setZBufferMode(int32_t mode) {
    d3dSetZBufferMode(lp(), mode);
}

} // namespace hozokko
