// The drawing pipeline of the engine, from visuals to rasterizer calls.
#include "platform/vexom/renderer.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace hozokko::vexom {

namespace {

// Screen polygons stay within this many pixels of the view centre; farther
// vertices are clipped so the rasterizer's float arithmetic stays exact enough.
constexpr float guardBand = 16384;

enum Plane { nearPlane, farPlane, leftPlane, rightPlane, topPlane, bottomPlane, planeCount };

// The object's quality limited by the device's, component by component.
int32_t effectiveQuality(int32_t device, int32_t object) {
    // Shade and fill levels each take the lower of the device's and the object's. Lighting is on
    // only when both ask for it, so either side can turn it off.
    const int32_t shade = std::min(device & shadeMask, object & shadeMask);
    const int32_t light = (device & lightMask) != 0 && (object & lightMask) != 0 ? lightOn : 0;
    const int32_t fill = std::min(device & fillMask, object & fillMask);
    return shade | light | fill;
}

// The engine colour is ARGB. Its alpha byte is dropped, and red, green and blue are packed at full
// alpha in the byte order the image stores.
uint32_t packColour(Colour argb) {
    return packRgba((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, 255);
}

// These settings are shared by every renderer in the process and read at each draw. They are
// atomics, so reading them does not race with setRenderBanding.
std::atomic<int32_t> bandThreads{0};
std::atomic<int32_t> bandHeight{defaultBandRows};

} // namespace

void setRenderBanding(int32_t threads, int32_t bandRows) {
    // A negative thread count becomes 0 (every core), and a band height below 1 becomes 1. draw
    // later rounds the height up to the band alignment.
    bandThreads = std::max(threads, 0);
    bandHeight = std::max(bandRows, 1);
}

void Renderer::clear(DeviceObject& device, const Projection& p, const FrameObject& scene) {
    clearRows(device, p, scene, p.y0, p.y1);
}

// Depth 0 is the farthest key, since larger is nearer, so any drawn primitive passes the depth
// test. Only columns p.x0..p.x1 of rows y0..y1 are written, so bands clearing at once touch
// separate memory.
void Renderer::clearRows(DeviceObject& device, const Projection& p, const FrameObject& scene,
                         int32_t y0, int32_t y1) {
    RgbaImage& image = device.view->image;
    const uint32_t background = packColour(scene.background);
    const RgbaImage* picture = scene.backgroundImage ? &scene.backgroundImage->image() : nullptr;
    const int32_t width = p.x1 - p.x0, height = p.y1 - p.y0;
    for (int32_t y = y0; y < y1; ++y) {
        uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
        float* depth = device.depth.data() + static_cast<size_t>(y) * image.width;
        std::fill(depth + p.x0, depth + p.x1, 0.0f);
        if (picture == nullptr || picture->empty()) {
            std::fill(row + p.x0, row + p.x1, background);
            continue;
        }
        // The background picture is stretched over the viewport.
        const int32_t sy = (y - p.y0) * picture->height / height;
        for (int32_t x = p.x0; x < p.x1; ++x) {
            const int32_t sx = (x - p.x0) * picture->width / width;
            const RgbaPixel texel = picture->pixel(sx, sy);
            row[x] = packRgba(texel.r, texel.g, texel.b, 255);
        }
    }
}

void Renderer::draw(DeviceObject& device, const Projection& p, FrameObject& scene,
                    bool clearFirst) {
    // The target and the device settings are copied into members before any band runs. The band
    // threads only read them until they are joined.
    RgbaImage& image = device.view->image;
    target_ = {image.pixels.data(), device.depth.data(), image.width, image.height};
    projection_ = p;
    deviceQuality_ = device.quality;
    blending_ = (device.renderMode & renderBlendedTransparency) != 0;
    sortTransparent_ = (device.renderMode & renderSortedTransparency) != 0;
    transparentDepthWrite_ = (device.renderMode & renderNoSortedAlphaDepthWrite) == 0;
    linearFilter_ = device.textureQuality != textureNearest && device.textureQuality != 2;

    lights_.clear();
    collectLights(scene, lights_);
    // The lighting gets the collected lights and row 2 of the camera's world matrix, negated and
    // normalised.
    lighting_.setLights(lights_, -normalised(row(p.cameraWorld, 2)));

    visuals_.clear();
    collectVisuals(scene, visuals_);
    pending_.clear();
    pendingVertices_.clear();
    // drawInstance only records pending primitives. Nothing is rasterized until the bands run; i
    // is the visual's scene order.
    for (size_t i = 0; i < visuals_.size(); ++i)
        drawInstance(visuals_[i], static_cast<int32_t>(i));

    // Opaque primitives nearest first, so that what lies behind them is
    // mostly turned away whole; then their pixels are coloured, once each.
    opaqueOrder_.clear();
    for (size_t i = 0; i < pending_.size(); ++i)
        if (!pending_[i].transparent)
            opaqueOrder_.push_back(static_cast<int32_t>(i));
    // A stable sort keeps scene order among equal depths. That makes the order the same on every
    // frame and for every band.
    std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(), [&](int32_t a, int32_t b) {
        return pending_[static_cast<size_t>(a)].nearest < pending_[static_cast<size_t>(b)].nearest;
    });
    // See-through primitives after them: back to front when sorting is on,
    // else in the order of the scene.
    pendingOrder_.clear();
    for (size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i].transparent)
            pendingOrder_.push_back(static_cast<int32_t>(i));
    if (sortTransparent_)
        std::stable_sort(pendingOrder_.begin(), pendingOrder_.end(), [&](int32_t a, int32_t b) {
            // Depth here is the mean camera z, and a larger z is farther, so the farthest are
            // drawn first.
            return pending_[static_cast<size_t>(a)].depth > pending_[static_cast<size_t>(b)].depth;
        });

    // Bands start on whole multiples of their height, which keeps them on
    // the rasterizer's alignment whatever the viewport.
    const int32_t align = Rasterizer::bandAlignment;
    // The band height is rounded up to the alignment. A height of 64 stays 64; a height of 20
    // becomes (20 + 15) / 16 * 16 = 32.
    const int32_t rows = (std::max(bandHeight.load(), 1) + align - 1) / align * align;
    // For p.y0 = 10, p.y1 = 200 and rows = 64: first = 0 and last = 199 / 64 = 3. That gives 4
    // bands. An empty viewport gives last = first - 1, so no bands.
    const int32_t first = p.y0 / rows, last = p.y1 > p.y0 ? (p.y1 - 1) / rows : first - 1;
    const int32_t bands = last - first + 1;
    if (bands <= 0)
        return;
    int32_t threads = bandThreads.load();
    if (threads == 0)
        threads = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    // No more threads are started than there are bands.
    threads = std::min(threads, bands);
    // Rasterizers only grow in number. Band i reuses the same rasterizer each frame, keeping its
    // buffers.
    if (rasters_.size() < static_cast<size_t>(bands))
        rasters_.resize(static_cast<size_t>(bands));
    // Each thread takes the next unclaimed band index from this counter until none are left. The
    // bands are therefore shared out however fast each thread runs.
    std::atomic<int32_t> next{0};
    auto work = [&] {
        for (int32_t band = next++; band < bands; band = next++) {
            // Bands are clamped to the viewport, which shortens the first and the last: [10, 64)
            // and [192, 200) in the example above.
            const int32_t y0 = std::max(p.y0, (first + band) * rows);
            const int32_t y1 = std::min(p.y1, (first + band + 1) * rows);
            // Each band clears its own rows, so clearing is shared out too.
            if (clearFirst)
                clearRows(device, p, scene, y0, y1);
            drawBand(rasters_[static_cast<size_t>(band)], y0, y1);
        }
    };
    // The calling thread works as well, so threads - 1 helpers are started. They are joined before
    // returning because work refers to locals of this call.
    std::vector<std::thread> helpers;
    for (int32_t t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

void Renderer::drawBand(Rasterizer& raster, int32_t y0, int32_t y1) {
    const Projection& p = projection_;
    // The whole viewport is the clip rectangle and the band is the drawn part. Band edges are
    // multiples of rows, which is a multiple of bandAlignment, so band pixels match a
    // whole-picture draw.
    raster.setTarget(target_.colour, target_.depth, target_.stride, target_.rows, p.x0, p.y0, p.x1,
                     p.y1, y0, y1);
    for (const int32_t i : opaqueOrder_)
        drawPending(raster, pending_[static_cast<size_t>(i)]);
    // resolve runs after every opaque primitive has claimed its pixels, so each pixel is coloured
    // once before see-through ones blend over it.
    raster.resolve();
    for (const int32_t i : pendingOrder_)
        drawPending(raster, pending_[static_cast<size_t>(i)]);
}

void Renderer::drawInstance(const VisualInstance& instance, int32_t order) {
    const Geometry& g = *instance.geometry;
    if (g.faceCount() == 0)
        return;
    const int32_t quality = effectiveQuality(deviceQuality_, g.quality);
    const int32_t fill = quality & fillMask;
    const bool lit = (quality & lightMask) != 0;
    const bool gouraud = (quality & shadeMask) >= shadeGouraud;

    // Vertices go to camera space once per visual and are shared by all its faces.
    const Matrix toCamera = instance.world * projection_.view;
    const std::vector<Vector>& vertices = g.vertices();
    cameraPoints_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        cameraPoints_[i] = transformPoint(vertices[i], toCamera);

    Matrix toWorldNormal;
    if (lit) {
        // World normals per vertex are needed only for Gouraud lighting. World positions are
        // needed only when the lighting is positional.
        toWorldNormal = normalMatrix(instance.world);
        if (gouraud) {
            worldNormals_.resize(g.normals().size());
            for (size_t i = 0; i < worldNormals_.size(); ++i)
                worldNormals_[i] = normalised(transformDirection(g.normals()[i], toWorldNormal));
        }
        if (lighting_.positional()) {
            worldPoints_.resize(vertices.size());
            for (size_t i = 0; i < vertices.size(); ++i)
                worldPoints_[i] = transformPoint(vertices[i], instance.world);
        }
    }
    const std::vector<Vector>& faceNormals = g.faceNormals();
    const std::vector<TexCoord>& texCoords = g.texCoords();
    const std::vector<Colour>& vertexColours = g.colours();

    for (int32_t f = 0; f < g.faceCount(); ++f) {
        const std::span<const Corner> corners = g.cornersOf(f);
        if (corners.size() < 3)
            continue;
        facePoints_.clear();
        for (const Corner& c : corners)
            facePoints_.push_back(cameraPoints_[static_cast<size_t>(c.vertex)]);
        // Back faces (corners running anticlockwise as seen) are not drawn.
        const Vector n = polygonNormal(facePoints_);
        // Under perspective the eye is at the origin, so a face is front-facing when its normal
        // points against a vector to one of its corners. Orthographic views test n.z alone.
        const bool front = projection_.perspective ? dot(n, facePoints_.front()) < 0 : n.z < 0;
        if (!front)
            continue;

        const FaceRecord& face = g.faces()[static_cast<size_t>(f)];
        const TextureObject* texture = face.texture.get();
        // An empty texture image counts as no texture.
        if (texture != nullptr && texture->image().empty())
            texture = nullptr;
        auto cornerColour = [&](const Corner& c) {
            return g.vertexColours ? vertexColours[static_cast<size_t>(c.vertex)] : face.colour;
        };
        // A face is translucent when a filled face's texture has translucent texels, or any
        // corner's alpha is below 255. It is invisible only when every corner's alpha is 0.
        bool translucent =
            texture != nullptr && fill >= fillSolid && texture->hasTranslucentTexels();
        bool invisible = true;
        for (const Corner& c : corners) {
            const uint32_t a = cornerColour(c) >> 24;
            translucent = translucent || a < 255;
            invisible = invisible && a == 0;
        }
        // Without blending, invisible and translucent faces are drawn as opaque.
        if (blending_ && invisible)
            continue;
        const bool transparent = blending_ && translucent;

        // Colours: one per face (flat) or one per corner (Gouraud).
        const MaterialObject* material = face.material.get();
        Vector faceNormal;
        Vector faceCentre;
        if (lit) {
            faceNormal =
                normalised(transformDirection(faceNormals[static_cast<size_t>(f)], toWorldNormal));
            if (lighting_.positional()) {
                for (const Corner& c : corners)
                    faceCentre = faceCentre + worldPoints_[static_cast<size_t>(c.vertex)];
                // The face centre is the mean of its world corners. It is the position that
                // positional lights see under flat shading.
                faceCentre = faceCentre * (1.0f / static_cast<float>(corners.size()));
            }
        }
        ColourValue flat{};
        const Colour first = cornerColour(corners.front());
        // Flat shading lights the first corner's colour once, using the face normal.
        if (!gouraud)
            flat = lit ? lighting_.shade(colourValueOf(first), faceNormal, faceCentre, material)
                       : colourValueOf(first);

        polygon_.clear();
        const TexCoord uv0 = texCoords[static_cast<size_t>(corners.front().vertex)];
        // Whole-number shifts keep texture coordinates small (textures repeat).
        const float shiftU = std::floor(uv0.u), shiftV = std::floor(uv0.v);
        for (const Corner& c : corners) {
            const size_t v = static_cast<size_t>(c.vertex);
            const Colour base = cornerColour(c);
            ColourValue colour = flat;
            if (gouraud) {
                colour = colourValueOf(base);
                if (lit) {
                    // An invalid normal index or a zero normal falls back to the face normal.
                    Vector normal = g.validNormal(c.normal)
                                        ? worldNormals_[static_cast<size_t>(c.normal)]
                                        : Vector{};
                    if (normal == Vector{})
                        normal = faceNormal; // placeholder normals count as none
                    colour = lighting_.shade(colour, normal,
                                             lighting_.positional() ? worldPoints_[v] : Vector{},
                                             material);
                }
            }
            TexCoord uv = texCoords[v];
            // Wrapped topology: take the short way round the seam.
            if (face.wrapU)
                uv.u -= std::round(uv.u - uv0.u);
            if (face.wrapV)
                uv.v -= std::round(uv.v - uv0.v);
            // Only see-through faces carry the corner alpha; the rest are drawn at 255.
            const float alpha = static_cast<float>(transparent ? base >> 24 : 255);
            // Lit colour channels in 0..1 are scaled to the rasterizer's 0..255.
            polygon_.push_back({cameraPoints_[v], colour.r * 255, colour.g * 255, colour.b * 255,
                                alpha, uv.u - shiftU, uv.v - shiftV});
        }

        RasterStyle style;
        // Edges and corners show the face's colour; textures cover filled faces.
        style.texture = texture && fill >= fillSolid ? &texture->image() : nullptr;
        style.linearFilter = linearFilter_;
        style.perspective = g.perspective && projection_.perspective;
        style.gouraud = gouraud;
        style.blend = transparent;
        style.depthWrite = !transparent || transparentDepthWrite_;
        emitFace(polygon_, style, fill, transparent, order);
    }
}

void Renderer::emitFace(std::vector<ClipVertex>& polygon, const RasterStyle& style, int32_t fill,
                        bool transparent, int32_t order) {
    // any collects the planes some vertex is outside; all keeps those every vertex is outside.
    uint32_t any = 0, all = ~0u;
    float depth = 0;
    float nearest = polygon.front().p.z;
    for (const ClipVertex& v : polygon) {
        const uint32_t code = outcode(v);
        any |= code;
        all &= code;
        depth += v.p.z;
        nearest = std::min(nearest, v.p.z);
    }
    if (all != 0)
        return; // wholly outside one plane
    depth /= static_cast<float>(polygon.size());

    // emit projects the vertices into pendingVertices_ as one run (first, count). It records the
    // rows they span for the band test in drawPending.
    auto emit = [&](Kind kind, const ClipVertex* vertices, int32_t count) {
        Pending p;
        p.first = static_cast<int32_t>(pendingVertices_.size());
        p.count = count;
        p.depth = depth;
        p.nearest = nearest;
        p.order = order;
        p.kind = kind;
        p.transparent = transparent;
        p.style = style;
        for (int32_t i = 0; i < count; ++i) {
            const RasterVertex r = project(vertices[i], style.perspective);
            p.minY = i == 0 ? r.y : std::min(p.minY, r.y);
            p.maxY = i == 0 ? r.y : std::max(p.maxY, r.y);
            pendingVertices_.push_back(r);
        }
        pending_.push_back(p);
    };

    if (fill >= fillSolid) {
        // Clipping runs only against planes some vertex is outside. A polygon left with fewer than
        // three vertices is dropped.
        if (any != 0 && !clipPolygon(polygon, any))
            return;
        emit(Kind::polygon, polygon.data(), static_cast<int32_t>(polygon.size()));
    } else if (fill >= fillWireframe) {
        // Wireframe draws each edge k to k + 1, wrapping to corner 0, as a segment clipped on its
        // own.
        for (size_t k = 0; k < polygon.size(); ++k) {
            ClipVertex segment[2] = {polygon[k], polygon[(k + 1) % polygon.size()]};
            if (any == 0 || clipSegment(segment[0], segment[1]))
                emit(Kind::line, segment, 2);
        }
    } else {
        // Point mode draws only corners inside all six planes; points are not clipped.
        for (const ClipVertex& v : polygon)
            if (outcode(v) == 0)
                emit(Kind::point, &v, 1);
    }
}

float Renderer::planeDistance(const ClipVertex& v, int plane) const {
    const Projection& p = projection_;
    // Positive distances are inside. Under perspective the side limits grow with z, so scaleX * x
    // is tested against guardBand * z. Orthographic limits are fixed.
    const float reach = p.perspective ? guardBand * v.p.z : guardBand;
    switch (plane) {
    case nearPlane:
        // Inside the near and far planes means front <= z <= back.
        return v.p.z - p.front;
    case farPlane:
        return p.back - v.p.z;
    case leftPlane:
        return reach + p.scaleX * v.p.x;
    case rightPlane:
        return reach - p.scaleX * v.p.x;
    case topPlane:
        return reach - p.scaleY * v.p.y;
    default:
        return reach + p.scaleY * v.p.y;
    }
}

uint32_t Renderer::outcode(const ClipVertex& v) const {
    uint32_t code = 0;
    for (int plane = 0; plane < planeCount; ++plane)
        if (planeDistance(v, plane) < 0)
            code |= 1u << plane;
    return code;
}

namespace {

// Position, colour, alpha and texture coordinates are interpolated linearly: t = 0 gives a, t = 1
// gives b.
template <typename V> V mix(const V& a, const V& b, float t) {
    return {a.p + (b.p - a.p) * t, a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t,
            a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t, a.u + (b.u - a.u) * t,
            a.v + (b.v - a.v) * t};
}

} // namespace

// Each plane whose bit is set cuts the polygon in turn. Inside vertices are kept, and a crossing
// point is added where an edge changes side.
bool Renderer::clipPolygon(std::vector<ClipVertex>& polygon, uint32_t planes) {
    for (int plane = 0; plane < planeCount; ++plane) {
        if ((planes & (1u << plane)) == 0)
            continue;
        clipScratch_.clear();
        const size_t n = polygon.size();
        for (size_t i = 0; i < n; ++i) {
            const ClipVertex& a = polygon[i];
            const ClipVertex& b = polygon[(i + 1) % n];
            const float da = planeDistance(a, plane), db = planeDistance(b, plane);
            if (da >= 0)
                clipScratch_.push_back(a);
            if ((da >= 0) != (db >= 0))
                clipScratch_.push_back(mix(a, b, da / (da - db)));
        }
        polygon.swap(clipScratch_);
        if (polygon.size() < 3)
            return false;
    }
    return true;
}

bool Renderer::clipSegment(ClipVertex& a, ClipVertex& b) const {
    for (int plane = 0; plane < planeCount; ++plane) {
        // A segment wholly outside one plane is rejected. Otherwise its outside end moves to the
        // crossing, and later planes see the shortened segment.
        const float da = planeDistance(a, plane), db = planeDistance(b, plane);
        if (da < 0 && db < 0)
            return false;
        if (da < 0)
            a = mix(a, b, da / (da - db));
        else if (db < 0)
            b = mix(a, b, da / (da - db));
    }
    return true;
}

RasterVertex Renderer::project(const ClipVertex& v, bool perspectiveTexture) const {
    RasterVertex r;
    r.x = projection_.pixelX(v.p);
    r.y = projection_.pixelY(v.p);
    r.q = projection_.depthKey(v.p.z);
    r.r = v.r;
    r.g = v.g;
    r.b = v.b;
    r.a = v.a;
    // Under perspective correction the texture coordinates are multiplied by q, the form the
    // rasterizer expects.
    r.s = perspectiveTexture ? v.u * r.q : v.u;
    r.t = perspectiveTexture ? v.v * r.q : v.v;
    return r;
}

void Renderer::drawPending(Rasterizer& raster, const Pending& p) {
    // NaN rows fail both tests and go on to the rasterizer, which drops them.
    if (!raster.bandMayHold(p.minY, p.maxY))
        return;
    const RasterVertex* v = pendingVertices_.data() + p.first;
    switch (p.kind) {
    case Kind::point:
        raster.point(v[0], p.style);
        break;
    case Kind::line:
        raster.line(v[0], v[1], p.style);
        break;
    case Kind::polygon:
        // A polygon of n corners is fanned around v[0] into n - 2 triangles. A pentagon gives
        // (0,1,2), (0,2,3) and (0,3,4).
        for (int32_t i = 2; i < p.count; ++i)
            raster.triangle(v[0], v[i - 1], v[i], p.style);
        break;
    }
}

} // namespace hozokko::vexom
