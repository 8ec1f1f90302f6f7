// Direct3DRM: one engine started on a view, with its device, viewport,
// scene and camera, and the maker of every other scene object.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/vexom/rgba_image.h"
#include "scene/scene_object.h"

namespace hozokko {

class Face;
class Frame;
class Interpolator;
class Light;
class Material;
class Mesh;
class MeshBuilder;
class Pick;
class ProgressiveMesh;
class Shadow;
class Texture;
class Wrap;

class Direct3DRM {
public:
    explicit Direct3DRM(const SceneMessages& messages = {});
    // Quits the engine if it is still running.
    ~Direct3DRM();
    // The device record belongs to one engine: not copied.
    Direct3DRM(const Direct3DRM&) = delete;
    Direct3DRM& operator=(const Direct3DRM&) = delete;

    // Run after a Quit inside Init: lets pending window events run.
    std::function<void()> processPendingEvents;

    bool Initialized() const { return initialized_; }
    // The scene frame's handle.
    vexom::Handle lp() const { return record_.scene; }
    const vexom::DeviceRecord& record() const { return record_; }
    const SceneMessages& messages() const { return messages_; }

    bool AddSearchPath(const std::string& path);
    float Back() const;
    void setBack(float distance);
    vexom::Colour BackColor() const;
    void setBackColor(vexom::Colour colour);
    void setBackImage(const Texture& texture);
    int32_t BufferCount() const;
    void setBufferCount(int32_t count);
    Frame Camera() const;
    void setCamera(const Frame& frame);
    bool Clear();
    int32_t ColorModel() const;
    void setColorModel(int32_t model);
    bool Configure(int32_t x, int32_t y, int32_t width, int32_t height);
    Face CreateFace();
    // Under the scene frame; under the frame a handle names; under a frame.
    Frame CreateFrame();
    Frame CreateFrame(vexom::Handle parent);
    Frame CreateFrame(const SceneObject& parent);
    Interpolator CreateInterpolator();
    Light CreateLight(int32_t type, vexom::Colour colour);
    Light CreateLightRGB(int32_t type, float red, float green, float blue);
    Material CreateMaterial(float power);
    Mesh CreateMesh();
    MeshBuilder CreateMeshBuilder();
    ProgressiveMesh CreateProgressiveMesh();
    Shadow CreateShadow(const SceneObject& visual, const Light& light, float px, float py, float pz,
                        float nx, float ny, float nz);
    // The texture keeps the engine image made from the picture.
    Texture CreateTexture(const vexom::RgbaImage& bitmap);
    Wrap CreateWrap(int32_t wrapType, float ox, float oy, float oz, float dx, float dy, float dz,
                    float ux, float uy, float uz, float ou, float ov, float su, float sv,
                    const Frame* frameRef = nullptr);
    int32_t DeviceHeight() const;
    int32_t DeviceType() const;
    int32_t DeviceWidth() const;
    bool Dither() const;
    void setDither(bool dither);
    int32_t DxVersion() const;
    float Field() const;
    void setField(float field);
    vexom::Colour FogColor() const;
    void setFogColor(vexom::Colour colour);
    bool FogEnable() const;
    void setFogEnable(bool enable);
    int32_t FogMode() const;
    void setFogMode(int32_t mode);
    float Front() const;
    void setFront(float distance);
    bool GetFogParams(float& start, float& end, float& density) const;
    std::unique_ptr<SceneObject> GetNamedObject(const std::string& objectName);
    bool GetPlane(float& left, float& right, float& bottom, float& top) const;
    // A copy of the image last drawn (empty when there is no device).
    vexom::RgbaImage Image();
    bool Init(vexom::Handle view, int32_t driver);
    // As Init; refuses bit depths below 16 without touching the engine.
    bool Init2(vexom::Handle view, int32_t lpDD, int32_t lpDDSBack, int32_t nBitDepth,
               int32_t driver);
    Texture LoadResTexture(const std::string& resName);
    Texture LoadTexture(const std::string& fileName);
    hozokko::Pick Pick(int32_t x, int32_t y);
    int32_t Projection() const;
    void setProjection(int32_t type);
    int32_t Quality() const;
    void setQuality(int32_t quality);
    bool Quit();
    // With forceUpdate the whole viewport is marked for drawing first.
    bool Render(bool forceUpdate = false);
    int32_t RenderMode() const;
    void setRenderMode(int32_t mode);
    Frame Scene() const;
    bool SceneToViewport(const vexom::Vector& scene, vexom::Vector4& viewport) const;
    std::string SearchPath() const;
    void setSearchPath(const std::string& folders);
    bool SelectDriver(const std::string& driverName);
    bool SetFogParams(float start, float end, float density);
    bool SetPlane(float left, float right, float bottom, float top);
    int32_t Shades() const;
    void setShades(int32_t shades);
    int32_t TextureQuality() const;
    void setTextureQuality(int32_t quality);
    // Moves the frames and draws; always 0.
    int32_t Tick(float delta);
    bool UniformScaling() const;
    void setUniformScaling(bool uniform);
    // Does nothing: the device never needs rebuilding.
    bool UpdateDriver();
    int32_t Viewport() const { return record_.viewport; }
    int32_t ViewportHeight() const;
    int32_t ViewportWidth() const;
    int32_t ViewportX() const;
    int32_t ViewportY() const;
    bool ViewportToScene(const vexom::Vector4& viewport, vexom::Vector& scene) const;

private:
    vexom::DeviceRecord* rec() const { return &record_; }

    // The engine's calls take the record by address even to read it.
    mutable vexom::DeviceRecord record_;
    bool initialized_ = false;
    SceneMessages messages_;
};

} // namespace hozokko
