// Direct3DRM members: starting and stopping the engine, drawing, and making
// the other scene objects, which inherit its message target.
#include "scene/direct3drm.h"

#include <cstddef>

#include "platform/vexom/vexom.h"
#include "scene/face.h"
#include "scene/frame.h"
#include "scene/interpolator.h"
#include "scene/light.h"
#include "scene/material.h"
#include "scene/mesh.h"
#include "scene/mesh_builder.h"
#include "scene/pick.h"
#include "scene/progressive_mesh.h"
#include "scene/shadow.h"
#include "scene/texture.h"
#include "scene/wrap.h"
#include "scene/wrap_engine_object.h"

namespace hozokko {

using namespace vexom;

namespace {

// The program has no module of its own to take resources from.
constexpr int32_t programModule = 0;

} // namespace

// Stores its own copy of the messages, and every object this class makes is given that same
// messages_, so all of them report to one target.
Direct3DRM::Direct3DRM(const SceneMessages& messages) : messages_(messages) {}

// Quits only while initialized_ is set, so an engine already stopped by Quit, or never started by
// a failed Init, is not quit a second time.
Direct3DRM::~Direct3DRM() {
    if (initialized_)
        d3dQuit(&record_);
}

// A running engine is quit first. processPendingEvents runs only when a function was set, because
// an empty std::function tests false. initialized_ then takes d3dInit's result, so after a failed
// start the destructor skips d3dQuit.
bool Direct3DRM::Init(Handle view, int32_t driver) {
    if (initialized_) {
        Quit();
        if (processPendingEvents)
            processPendingEvents();
    }
    initialized_ = d3dInit(view, &record_, driver) != 0;
    return initialized_;
}

bool Direct3DRM::Init2(Handle view, int32_t lpDD, int32_t lpDDSBack, int32_t nBitDepth,
                       int32_t driver) {
    // The depth check comes before Quit, so a bad depth leaves a running engine running. For
    // example, nBitDepth 8 returns false with initialized_ and record_ unchanged.
    if (nBitDepth < 16)
        return false;
    if (initialized_) {
        Quit();
        if (processPendingEvents)
            processPendingEvents();
    }
    // Fills the record's directDraw block with the two handles, the depth and a fourth field set
    // to 1 before d3dInit2 reads the record.
    record_.directDraw = {lpDD, lpDDSBack, nBitDepth, 1};
    // Records where that block sits, as its byte offset inside DeviceRecord taken with offsetof,
    // so the engine can find it.
    record_.directDrawBlock = static_cast<int32_t>(offsetof(DeviceRecord, directDraw));
    initialized_ = d3dInit2(view, &record_, driver) != 0;
    return initialized_;
}

// initialized_ is cleared even when d3dQuit reports failure. The destructor will therefore not
// call d3dQuit again for this record.
bool Direct3DRM::Quit() {
    const bool done = d3dQuit(&record_) != 0;
    initialized_ = false;
    return done;
}

// Either call gets the same record. A nonzero engine result becomes true.
bool Direct3DRM::Render(bool forceUpdate) {
    return (forceUpdate ? d3dRender2(&record_) : d3dRender(&record_)) != 0;
}

// The result of d3dTick is dropped.
int32_t Direct3DRM::Tick(float delta) {
    d3dTick(&record_, delta);
    return 0;
}

// Returns false whatever the state of the engine.
bool Direct3DRM::UpdateDriver() {
    return false;
}

// rec() hands out the address of the mutable record_, so the const getters below can pass it to
// the engine too.
bool Direct3DRM::AddSearchPath(const std::string& path) {
    return d3dAddSearchPath(rec(), path) != 0;
}
float Direct3DRM::Back() const {
    return d3dGetBack(rec());
}
void Direct3DRM::setBack(float distance) {
    d3dSetBack(rec(), distance);
}
Colour Direct3DRM::BackColor() const {
    return d3dGetBackColor(rec());
}
void Direct3DRM::setBackColor(Colour colour) {
    d3dSetBackColor(rec(), colour);
}
void Direct3DRM::setBackImage(const Texture& texture) {
    d3dSetImage(rec(), texture.lp());
}
int32_t Direct3DRM::BufferCount() const {
    return d3dGetBufferCount(rec());
}
void Direct3DRM::setBufferCount(int32_t count) {
    d3dSetBufferCount(rec(), count);
}
// Wraps the handle d3dGetCamera returns without d3dAddRef, unlike Scene, which adds a reference
// first.
Frame Direct3DRM::Camera() const {
    return Frame(d3dGetCamera(rec()), messages_);
}
void Direct3DRM::setCamera(const Frame& frame) {
    d3dSetCamera(rec(), frame.lp());
}
bool Direct3DRM::Clear() {
    return d3dClear(rec()) != 0;
}
int32_t Direct3DRM::ColorModel() const {
    return d3dGetColorModel(rec());
}
void Direct3DRM::setColorModel(int32_t model) {
    d3dSetColorModel(rec(), model);
}
bool Direct3DRM::Configure(int32_t x, int32_t y, int32_t width, int32_t height) {
    return d3dConfigure(rec(), x, y, width, height) != 0;
}

// Each Create method wraps the new engine handle together with messages_, so the object reports
// through this engine's target.
Face Direct3DRM::CreateFace() {
    return Face(d3dCreateFace(rec()), messages_);
}
// With no parent given, the new frame goes under the scene frame held in record_.scene. The
// overload for a SceneObject passes its lp() to the Handle overload.
Frame Direct3DRM::CreateFrame() {
    return CreateFrame(record_.scene);
}
Frame Direct3DRM::CreateFrame(Handle parent) {
    return Frame(d3dCreateFrame(rec(), parent), messages_);
}
Frame Direct3DRM::CreateFrame(const SceneObject& parent) {
    return CreateFrame(parent.lp());
}
Interpolator Direct3DRM::CreateInterpolator() {
    return Interpolator(d3dCreateInterpolator(rec()), messages_);
}
Light Direct3DRM::CreateLight(int32_t type, Colour colour) {
    return Light(d3dCreateLight(rec(), type, colour), messages_);
}
Light Direct3DRM::CreateLightRGB(int32_t type, float red, float green, float blue) {
    return Light(d3dCreateLightRGB(rec(), type, red, green, blue), messages_);
}
Material Direct3DRM::CreateMaterial(float power) {
    return Material(d3dCreateMaterial(rec(), power), messages_);
}
Mesh Direct3DRM::CreateMesh() {
    return Mesh(d3dCreateMesh(rec()), messages_);
}
MeshBuilder Direct3DRM::CreateMeshBuilder() {
    return MeshBuilder(d3dCreateMeshBuilder(rec()), messages_);
}
ProgressiveMesh Direct3DRM::CreateProgressiveMesh() {
    return ProgressiveMesh(d3dCreateProgressiveMesh(rec()), messages_);
}
Shadow Direct3DRM::CreateShadow(const SceneObject& visual, const Light& light, float px, float py,
                                float pz, float nx, float ny, float nz) {
    return Shadow(d3dCreateShadow(rec(), visual.lp(), light.lp(), px, py, pz, nx, ny, nz),
                  messages_);
}
// The shared image is made first, and only the address of its descriptor goes to the engine. The
// same shared_ptr is then handed to the Texture, so that descriptor stays alive as long as the
// Texture holds it.
Texture Direct3DRM::CreateTexture(const RgbaImage& bitmap) {
    std::shared_ptr<TextureImage> image = makeTextureImage(bitmap);
    return Texture(d3dCreateTexture(rec(), &image->descriptor), messages_, image);
}
Wrap Direct3DRM::CreateWrap(int32_t wrapType, float ox, float oy, float oz, float dx, float dy,
                            float dz, float ux, float uy, float uz, float ou, float ov, float su,
                            float sv, const Frame* frameRef) {
    // The reference frame is turned into a handle by handleOf. It goes to the engine ahead of the
    // origin, direction, up, offset and scale values, an order unlike the parameter list.
    return Wrap(d3dCreateWrap(rec(), wrapType, handleOf(frameRef), ox, oy, oz, dx, dy, dz, ux, uy,
                              uz, ou, ov, su, sv),
                messages_);
}

int32_t Direct3DRM::DeviceHeight() const {
    return d3dGetDeviceHeight(rec());
}
int32_t Direct3DRM::DeviceType() const {
    return d3dGetDeviceType(rec());
}
int32_t Direct3DRM::DeviceWidth() const {
    return d3dGetDeviceWidth(rec());
}
bool Direct3DRM::Dither() const {
    return d3dGetDither(rec()) != 0;
}
void Direct3DRM::setDither(bool dither) {
    d3dSetDither(rec(), dither);
}
int32_t Direct3DRM::DxVersion() const {
    return d3dGetDxVersion(rec());
}
float Direct3DRM::Field() const {
    return d3dGetField(rec());
}
void Direct3DRM::setField(float field) {
    d3dSetField(rec(), field);
}
Colour Direct3DRM::FogColor() const {
    return d3dGetFogColor(rec());
}
void Direct3DRM::setFogColor(Colour colour) {
    d3dSetFogColor(rec(), colour);
}
bool Direct3DRM::FogEnable() const {
    return d3dGetFogEnable(rec()) != 0;
}
void Direct3DRM::setFogEnable(bool enable) {
    d3dSetFogEnable(rec(), enable);
}
int32_t Direct3DRM::FogMode() const {
    return d3dGetFogMode(rec());
}
void Direct3DRM::setFogMode(int32_t mode) {
    d3dSetFogMode(rec(), mode);
}
float Direct3DRM::Front() const {
    return d3dGetFront(rec());
}
void Direct3DRM::setFront(float distance) {
    d3dSetFront(rec(), distance);
}
// The three outputs are written through their addresses. The result is the engine's success.
bool Direct3DRM::GetFogParams(float& start, float& end, float& density) const {
    return d3dGetFogParams(rec(), &start, &end, &density) != 0;
}
// The engine object is looked up by name and turned into a SceneObject of its class by
// wrapEngineObject.
std::unique_ptr<SceneObject> Direct3DRM::GetNamedObject(const std::string& objectName) {
    return wrapEngineObject(d3dGetNamedObject(rec(), objectName), messages_);
}
bool Direct3DRM::GetPlane(float& left, float& right, float& bottom, float& top) const {
    return d3dGetPlane(rec(), &left, &right, &bottom, &top) != 0;
}

// A null picture gives a default RgbaImage. Otherwise the engine's picture is copied into the
// returned value.
RgbaImage Direct3DRM::Image() {
    const RgbaImage* picture = d3dGetPicture(rec());
    return picture ? *picture : RgbaImage();
}

// The module is programModule and the resource type is "RT_BITMAP". When the handle is 0, a
// warning is shown, yet a Texture on handle 0 is still returned, so callers must test it.
Texture Direct3DRM::LoadResTexture(const std::string& resName) {
    const Handle texture = d3dLoadResTexture(rec(), programModule, resName, "RT_BITMAP");
    if (texture == 0)
        messages_.show("オブジェクトをロードできません。", "Direct3DRM.LoadResTexture",
                       MessageIcon::warning);
    return Texture(texture, messages_);
}

// Same as LoadResTexture for a file: on handle 0 it warns and still returns the Texture.
Texture Direct3DRM::LoadTexture(const std::string& fileName) {
    const Handle texture = d3dLoadTexture(rec(), fileName);
    if (texture == 0)
        messages_.show("オブジェクトをロードできません。", "Direct3DRM.LoadTexture",
                       MessageIcon::warning);
    return Texture(texture, messages_);
}

// Passes false as the Pick's third argument, where Frame::RayPick passes true.
Pick Direct3DRM::Pick(int32_t x, int32_t y) {
    return hozokko::Pick(d3dPick(rec(), x, y), messages_, false);
}

int32_t Direct3DRM::Projection() const {
    return d3dGetProjection(rec());
}
void Direct3DRM::setProjection(int32_t type) {
    d3dSetProjection(rec(), type);
}
int32_t Direct3DRM::Quality() const {
    return d3dGetDeviceQuality(rec());
}
void Direct3DRM::setQuality(int32_t quality) {
    d3dSetDeviceQuality(rec(), quality);
}
int32_t Direct3DRM::RenderMode() const {
    return d3dGetRenderMode(rec());
}
void Direct3DRM::setRenderMode(int32_t mode) {
    d3dSetRenderMode(rec(), mode);
}

// Adds a reference to the scene frame before wrapping it. When record_.scene is 0, no reference is
// taken and a Frame on handle 0 is returned.
Frame Direct3DRM::Scene() const {
    if (record_.scene != 0)
        d3dAddRef(record_.scene);
    return Frame(record_.scene, messages_);
}

// Both vectors go to the engine by address. The result is its success.
bool Direct3DRM::SceneToViewport(const Vector& scene, Vector4& viewport) const {
    return d3dSceneToViewport(rec(), &scene, &viewport) != 0;
}
std::string Direct3DRM::SearchPath() const {
    return d3dGetSearchPath(rec());
}
void Direct3DRM::setSearchPath(const std::string& folders) {
    d3dSetSearchPath(rec(), folders);
}
bool Direct3DRM::SelectDriver(const std::string& driverName) {
    return d3dSelectDriver(rec(), driverName) != 0;
}
// Unlike the void setters, these two report the engine's success.
bool Direct3DRM::SetFogParams(float start, float end, float density) {
    return d3dSetFogParams(rec(), start, end, density) != 0;
}
bool Direct3DRM::SetPlane(float left, float right, float bottom, float top) {
    return d3dSetPlane(rec(), left, right, bottom, top) != 0;
}
int32_t Direct3DRM::Shades() const {
    return d3dGetDeviceShades(rec());
}
void Direct3DRM::setShades(int32_t shades) {
    d3dSetDeviceShades(rec(), shades);
}
int32_t Direct3DRM::TextureQuality() const {
    return d3dGetTextureQuality(rec());
}
void Direct3DRM::setTextureQuality(int32_t quality) {
    d3dSetTextureQuality(rec(), quality);
}
bool Direct3DRM::UniformScaling() const {
    return d3dGetUniformScaling(rec()) != 0;
}
void Direct3DRM::setUniformScaling(bool uniform) {
    d3dSetUniformScaling(rec(), uniform);
}
int32_t Direct3DRM::ViewportHeight() const {
    return d3dGetViewportHeight(rec());
}
int32_t Direct3DRM::ViewportWidth() const {
    return d3dGetViewportWidth(rec());
}
int32_t Direct3DRM::ViewportX() const {
    return d3dGetViewportX(rec());
}
int32_t Direct3DRM::ViewportY() const {
    return d3dGetViewportY(rec());
}
// The reverse of SceneToViewport, with the same way of passing the vectors and the result.
bool Direct3DRM::ViewportToScene(const Vector4& viewport, Vector& scene) const {
    return d3dViewportToScene(rec(), &viewport, &scene) != 0;
}

} // namespace hozokko
