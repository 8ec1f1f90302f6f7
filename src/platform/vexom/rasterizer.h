// Draws screen-space triangles, lines and points into a colour buffer with a
// depth buffer. Opaque triangles first only claim their pixels (depth and the
// triangle that owns each pixel); resolve() then colours every claimed pixel
// once, so hidden surfaces cost a depth test and no shading. See-through
// triangles, lines and points are coloured as they are drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/vexom/rgba_image.h"

namespace hozokko::vexom {

// A projected vertex. q is the depth key (larger is nearer; 1/z under
// perspective); s and t are the texture coordinates, multiplied by q when the
// style asks for perspective correction. Colours are 0..255.
struct RasterVertex {
    float x = 0, y = 0, q = 0;
    float r = 0, g = 0, b = 0, a = 255;
    float s = 0, t = 0;
};

struct RasterStyle {
    const RgbaImage* texture = nullptr;
    bool linearFilter = false;
    bool perspective = false;
    bool gouraud = false; // colours vary over the primitive (else vertex 0's)
    bool blend = false;
    bool depthWrite = true;
};

// What rows of pixels are drawn with (used inside the rasterizer).
namespace raster {

struct TextureView {
    const uint32_t* pixels = nullptr;
    int32_t width = 1, height = 1;
    float widthF = 1, heightF = 1;
    // Power-of-two sizes wrap by masking; other sizes by a remainder.
    bool powerOfTwo = false;
    int32_t maskX = 0, maskY = 0;
    int32_t shiftY = 0; // row offset = y << shiftY for power-of-two widths
};

// Attribute values at a pixel, or their change from one pixel to the next.
struct Attributes {
    float q = 0, r = 0, g = 0, b = 0, a = 0, s = 0, t = 0;
};

struct SpanContext {
    TextureView texture;
    uint32_t r = 0, g = 0, b = 0, a = 255; // the colour of flat primitives
    bool depthWrite = true;
    // Pixels of a row up to here can be read and written four at a time.
    int32_t rowEnd = 0;
};

// Draws pixels [x, end) of one row; true when any pixel was drawn.
using SpanFunction = bool (*)(uint32_t* colour, float* depth, int32_t x, int32_t end,
                              const Attributes& start, const Attributes& step,
                              const SpanContext& context);

// An opaque triangle waiting for its pixels to be coloured: its attribute
// planes (values at (x0, y0) and gradients) and how it is drawn.
struct ClaimedTriangle {
    Attributes origin, dx, dy;
    float x0 = 0, y0 = 0;
    SpanFunction shade = nullptr;
    SpanContext context;
};

} // namespace raster

class Rasterizer {
public:
    // The buffers are `stride` pixels wide and `rows` high; drawing stays
    // inside the clip rectangle [x0, x1) x [y0, y1).
    void setTarget(uint32_t* colour, float* depth, int32_t stride, int32_t rows, int32_t x0,
                   int32_t y0, int32_t x1, int32_t y1) {
        setTarget(colour, depth, stride, rows, x0, y0, x1, y1, y0, y1);
    }
    // The same, drawing only rows [bandY0, bandY1) of the clip rectangle (a
    // band of the picture another rasterizer may draw beside): every pixel of
    // the band comes out as when the whole rectangle is drawn, provided the
    // band starts and ends on a multiple of `bandAlignment` rows (or the
    // rectangle's edges).
    void setTarget(uint32_t* colour, float* depth, int32_t stride, int32_t rows, int32_t x0,
                   int32_t y0, int32_t x1, int32_t y1, int32_t bandY0, int32_t bandY1);
    static constexpr int32_t bandAlignment = 16;
    // Whether a primitive between rows minY and maxY may reach the band.
    bool bandMayHold(float minY, float maxY) const {
        return !(maxY < static_cast<float>(bandY0_) - 2 || minY > static_cast<float>(bandY1_) + 2);
    }

    // Covers pixels whose centres lie inside (top-left rule on the edges).
    void triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                  const RasterStyle& style);
    // Both end pixels included.
    void line(const RasterVertex& a, const RasterVertex& b, const RasterStyle& style);
    void point(const RasterVertex& a, const RasterStyle& style);
    // Colours the pixels opaque triangles claimed; call before drawing
    // see-through primitives over them.
    void resolve();

private:
    // The farthest depth of each 32 x 32 tile lets the parts of triangles
    // hidden behind what is drawn be skipped a tile at a time; a tile is
    // measured again (lazily) after something is drawn in it.
    static constexpr int32_t tileSize = bandAlignment;
    // Whether everything in the tile is nearer than depth key q; a tile
    // drawn in since it was last measured is measured again only if asked.
    bool tileHides(int32_t tx, int32_t ty, float q, bool measure);
    void markDrawn(int32_t y, int32_t x0, int32_t x1);
    void plotLine(const RasterVertex& a, const RasterVertex& b, const RasterStyle& style);

    uint32_t* colour_ = nullptr;
    float* depth_ = nullptr;
    int32_t stride_ = 0;
    int32_t rows_ = 0;
    int32_t clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    int32_t bandY0_ = 0, bandY1_ = 0; // the rows drawn, inside the clip rectangle
    int32_t tilesPerRow_ = 0;
    std::vector<float> tileFarthest_;
    std::vector<uint8_t> tileStale_;
    // Pixels of each tile nothing was drawn in (-1: not known).
    std::vector<int32_t> tileUncovered_;
    std::vector<uint8_t> tileShows_; // per tile under the current triangle
    // Which claimed triangle (index + 1) owns each pixel of the band, from
    // its first row; 0 for none.
    std::vector<uint32_t> owner_;
    size_t ownerAt(int32_t y) const {
        return static_cast<size_t>(y - bandY0_) * static_cast<size_t>(stride_);
    }
    std::vector<raster::ClaimedTriangle> claimed_;
};

} // namespace hozokko::vexom
