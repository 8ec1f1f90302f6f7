// Draws a scene through a viewport into its device's view: transforms each
// visual once, culls back faces, lights faces or corners, clips against the
// front and back planes, and hands screen polygons to the rasterizer.
// Opaque faces are drawn first, nearest first, so that hidden ones are mostly
// turned away whole; see-through faces follow, sorted back to front. The
// pixels are drawn in horizontal bands on every core, each band by a
// rasterizer of its own going through all primitives in the same order, so
// the picture is the same whatever the number of threads.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vexom/lighting.h"
#include "platform/vexom/projection.h"
#include "platform/vexom/rasterizer.h"

namespace hozokko::vexom {

// How the renderers of this process share out the pixels: `threads` 0 uses
// every core; `bandRows` (rounded up to the rasterizer's band alignment)
// is the height of one band. For tests and measurements; the default suits
// the program.
void setRenderBanding(int32_t threads, int32_t bandRows);
inline constexpr int32_t defaultBandRows = 64;

class Renderer {
public:
    // Fills the viewport with the scene's background and resets its depth.
    void clear(DeviceObject& device, const Projection& projection, const FrameObject& scene);
    // Draws the scene, clearing the viewport first when asked (else the
    // caller clears first).
    void draw(DeviceObject& device, const Projection& projection, FrameObject& scene,
              bool clearFirst = false);

private:
    struct ClipVertex {
        Vector p;         // camera space
        float r, g, b, a; // 0..255
        float u, v;
    };
    enum class Kind : uint8_t { polygon, line, point };
    struct Pending {
        int32_t first = 0;
        int32_t count = 0;
        float depth = 0;   // mean distance, for sorting see-through faces
        float nearest = 0; // nearest distance, for sorting opaque ones
        int32_t order = 0;
        Kind kind = Kind::polygon;
        bool transparent = false;
        float minY = 0, maxY = 0; // rows it may reach
        RasterStyle style;
    };

    void clearRows(DeviceObject& device, const Projection& projection, const FrameObject& scene,
                   int32_t y0, int32_t y1);
    void drawInstance(const VisualInstance& instance, int32_t order);
    void emitFace(std::vector<ClipVertex>& polygon, const RasterStyle& style, int32_t fill,
                  bool transparent, int32_t order);
    uint32_t outcode(const ClipVertex& v) const;
    // Clips `polygon` in place; false when nothing is left.
    bool clipPolygon(std::vector<ClipVertex>& polygon, uint32_t planes);
    bool clipSegment(ClipVertex& a, ClipVertex& b) const;
    float planeDistance(const ClipVertex& v, int plane) const;
    RasterVertex project(const ClipVertex& v, bool perspectiveTexture) const;
    void drawPending(Rasterizer& raster, const Pending& p);
    // Draws rows [y0, y1) of the picture: opaque, resolve, see-through.
    void drawBand(Rasterizer& raster, int32_t y0, int32_t y1);

    // One rasterizer per band, kept between frames.
    std::vector<Rasterizer> rasters_;
    std::vector<int32_t> opaqueOrder_;
    struct Target {
        uint32_t* colour = nullptr;
        float* depth = nullptr;
        int32_t stride = 0, rows = 0;
    } target_;
    Projection projection_;
    Lighting lighting_;
    int32_t deviceQuality_ = 0;
    bool blending_ = false;
    bool sortTransparent_ = false;
    bool transparentDepthWrite_ = true;
    bool linearFilter_ = false;

    // Scratch kept between frames so drawing allocates nothing once warm.
    std::vector<VisualInstance> visuals_;
    std::vector<LightInstance> lights_;
    std::vector<Vector> cameraPoints_;
    std::vector<Vector> worldPoints_;
    std::vector<Vector> worldNormals_;
    std::vector<Vector> facePoints_;
    std::vector<ClipVertex> polygon_;
    std::vector<ClipVertex> clipScratch_;
    std::vector<Pending> pending_;
    std::vector<RasterVertex> pendingVertices_;
    std::vector<int32_t> pendingOrder_; // the see-through primitives
};

} // namespace hozokko::vexom
