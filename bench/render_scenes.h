// The large works of the render benchmarks, shared with the peer that draws
// them through Mesa's software OpenGL: 999 parts, each a textured box of 10
// vertices and 6 faces, at 1280 x 800, set up as the main view sets the
// engine. Two works: an open lattice of lumber (a large but ordinary
// structure) and 999 parts packed into one cubic metre (the worst case:
// every pixel lies behind many parts).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/vexom/retained_mode_utility.h"
#include "platform/vexom/vexom.h"

namespace hozokko::bench {

using namespace hozokko::vexom;

using namespace hozokko::vexom;

// A part: a box from 0 down to -length along its y, turned onto an axis.
struct PartShape {
    int axis = 1; // 0 x, 1 y, 2 z
    bool rolled = false;
    float length = 0, halfWidth = 0, halfThickness = 0;
    float centre[3] = {0, 0, 0};
};

inline std::vector<PartShape> latticeWork() {
    // Lumber 45 x 45 on the edges of a 300 mm grid, 1800 x 2100 x 1800 mm.
    std::vector<PartShape> parts;
    const int points[3] = {7, 8, 7};
    for (int axis = 0; axis < 3 && parts.size() < 999; ++axis)
        for (int i = 0; i < points[0]; ++i)
            for (int j = 0; j < points[1]; ++j)
                for (int k = 0; k < points[2]; ++k) {
                    const int at[3] = {i, j, k};
                    if (at[axis] + 1 >= points[axis] || parts.size() >= 999)
                        continue;
                    PartShape p;
                    p.axis = axis;
                    p.length = 300 - 45;
                    p.halfWidth = p.halfThickness = 22.5f;
                    for (int a = 0; a < 3; ++a)
                        p.centre[a] = 300.0f * (static_cast<float>(at[a]) -
                                                static_cast<float>(points[a] - 1) / 2) +
                                      (a == axis ? 150.0f : 0.0f);
                    parts.push_back(p);
                }
    return parts;
}

inline std::vector<PartShape> packedWork() {
    // Boards (90 x 18) and square lumber (45 x 45) of 200 to 900 mm along the
    // three axes, all inside 1000 mm each way.
    std::vector<PartShape> parts;
    uint32_t seed = 1;
    auto random = [&seed] {
        seed = seed * 1664525 + 1013904223;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int n = 0; n < 999; ++n) {
        PartShape p;
        const bool board = random() < 0.6f;
        p.length = 200 + 700 * random();
        p.halfWidth = board ? 45 : 22.5f;
        p.halfThickness = board ? 9 : 22.5f;
        p.rolled = random() < 0.5f;
        p.axis = static_cast<int>(random() * 3);
        for (float& c : p.centre)
            c = (1000 - 90) * random() - 455;
        p.centre[p.axis] = (500 - p.length / 2) * (2 * random() - 1);
        parts.push_back(p);
    }
    return parts;
}

// A wood-like picture: rings of light and dark brown with a little noise.
inline std::vector<uint8_t> woodPicture(int32_t size) {
    std::vector<uint8_t> bgr(static_cast<size_t>(size) * size * 3);
    uint32_t noise = 12345;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            noise = noise * 1103515245 + 12345;
            const float ring = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.3f +
                                                      std::sin(static_cast<float>(y) * 0.05f) * 3);
            const float shade = 0.75f + 0.25f * ring + static_cast<float>(noise >> 28) / 150.0f;
            uint8_t* p = &bgr[(static_cast<size_t>(y) * size + x) * 3];
            p[2] = static_cast<uint8_t>(std::fmin(255.0f, 222 * shade));
            p[1] = static_cast<uint8_t>(std::fmin(255.0f, 170 * shade));
            p[0] = static_cast<uint8_t>(std::fmin(255.0f, 110 * shade));
        }
    return bgr;
}

enum class Look { solid, wireframe, seeThrough };

class LargeWork {
public:
    // `slider` is the size slider of the view: the display scale is slider / 240.
    LargeWork(const std::vector<PartShape>& parts, Look look, int slider) {
        view_ = d3dCreateView(1280, 800);
        d3dInit(view_, &record_, 18);
        d3dSetRenderMode(&record_, renderBlendedTransparency | renderSortedTransparency);
        d3dSetDeviceQuality(&record_, look == Look::wireframe ? qualityWireframe : qualityGouraud);
        d3dSetTextureQuality(&record_, textureLinear);
        d3dSetBackColor(&record_, D3DRMCreateColorRGBA(1, 1, 1, 0));
        d3dAddLight(record_.scene,
                    keep(d3dCreateLightRGB(&record_, lightAmbient, 0.9f, 0.9f, 0.9f)));
        const Handle lightFrame = keep(d3dCreateFrame(&record_, record_.scene));
        d3dSetOrientation(lightFrame, 0, -1, -1, -1, 0, 1, 0);
        d3dAddLight(lightFrame,
                    keep(d3dCreateLightRGB(&record_, lightDirectional, 0.1f, 0.1f, 0.1f)));

        const std::vector<uint8_t> wood = woodPicture(128);
        ImageDescriptor picture;
        picture.width = picture.height = 128;
        picture.bytesPerLine = 128 * 3;
        picture.buffer = wood.data();
        const Handle texture = keep(d3dCreateTexture(&record_, &picture));
        const Handle material = keep(d3dCreateMaterial(&record_, 30));

        // The work frame in front of the camera as the main view places it,
        // turned a little as a user would look at it.
        const Handle work = keep(d3dCreateFrame(&record_, record_.scene));
        d3dSetPosition(work, 0, 0, 0, 60);
        d3dSetOrientation(work, 0, 0.5f, -0.35f, 1, 0, 1, 0);
        const float scale = static_cast<float>(slider) / 240.0f;
        const float alpha = look == Look::seeThrough ? 0.4f : 1.0f;
        alpha_ = alpha;
        for (const PartShape& part : parts) {
            const Handle box = keep(d3dCreateMeshBuilder(&record_));
            const float w = part.halfWidth, t = part.halfThickness, l = part.length;
            const float corners[8][3] = {{w, 0, t},  {-w, 0, t},  {-w, 0, -t},  {w, 0, -t},
                                         {w, -l, t}, {-w, -l, t}, {-w, -l, -t}, {w, -l, -t}};
            for (const auto& c : corners)
                d3dAddVertexMB(box, c[0], c[1], c[2]);
            d3dAddVertexMB(box, 0, 0, 0);
            d3dAddVertexMB(box, 0, -l, 0);
            const int32_t faces[6][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6},
                                         {3, 0, 4, 7}, {0, 3, 2, 1}, {4, 5, 6, 7}};
            for (const auto& f : faces)
                d3dAddFaceIndexed(box, 4, f, nullptr);
            d3dGenerateNormals2(box, 4, normalsPrecompact | normalsUseCreaseAngle);
            d3dSetColorMB(box, D3DRMCreateColorRGBA(0.9f, 0.75f, 0.55f, alpha));
            d3dSetMaterialMB(box, material);
            d3dSetTextureMB(box, texture);
            for (int32_t i = 0; i < 8; ++i)
                d3dSetTextureCoordMB(box, i, (i & 1) ? 1.0f : 0.0f, (i & 4) ? 1.0f : 0.0f);
            d3dSetPerspective(box, 1);

            // Turn the length (-y) onto the part's axis, then centre it.
            const Handle partFrame = keep(d3dCreateFrame(&record_, work));
            d3dAddRotation(partFrame, combineReplace, 0, 1, 0, part.rolled ? 1.5708f : 0);
            if (part.axis == 0) // the length then runs 0..l along x
                d3dAddRotation(partFrame, combineAfter, 0, 0, 1, 1.5708f);
            else if (part.axis == 2) // -l..0 along z
                d3dAddRotation(partFrame, combineAfter, 1, 0, 0, 1.5708f);
            float at[3] = {part.centre[0], part.centre[1], part.centre[2]};
            at[part.axis] += part.axis == 0 ? -l / 2 : l / 2;
            d3dAddTranslation(partFrame, combineAfter, at[0], at[1], at[2]);
            d3dAddScale(partFrame, combineAfter, scale, scale, scale);
            d3dAddVisual(partFrame, box);
            boxes_.push_back(box);
            frames_.push_back(partFrame);
        }
        d3dRender(&record_);
    }

    ~LargeWork() {
        for (Handle h : handles_)
            d3dRelease(h);
        d3dQuit(&record_);
        d3dRelease(view_);
    }

    void render() { d3dRender(&record_); }

    // One corner of a triangle as the scene places it: world position and
    // normal, texture coordinates and colour.
    struct WorldCorner {
        float position[3], normal[3], uv[2], rgba[4];
    };
    // Every triangle of the parts' faces in world space, three corners each.
    std::vector<WorldCorner> worldTriangles() const {
        std::vector<WorldCorner> corners;
        for (size_t p = 0; p < boxes_.size(); ++p) {
            const Handle box = boxes_[p], frame = frames_[p];
            for (int32_t f = 0, faces = d3dGetFaceCount(box); f < faces; ++f) {
                const Handle face = d3dGetFace(box, f);
                const int32_t count = d3dGetVertexCountFC(face);
                std::vector<WorldCorner> polygon;
                for (int32_t k = 0; k < count; ++k) {
                    Vector local, normal, world, tip;
                    d3dGetVertexFC(face, k, &local, &normal);
                    const Vector ahead{local.x + normal.x, local.y + normal.y, local.z + normal.z};
                    d3dFrameToScene(frame, &local, &world);
                    d3dFrameToScene(frame, &ahead, &tip);
                    Vector n{tip.x - world.x, tip.y - world.y, tip.z - world.z};
                    const float size = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
                    if (size > 0)
                        n = {n.x / size, n.y / size, n.z / size};
                    WorldCorner c{};
                    c.position[0] = world.x, c.position[1] = world.y, c.position[2] = world.z;
                    c.normal[0] = n.x, c.normal[1] = n.y, c.normal[2] = n.z;
                    d3dGetTextureCoordFC(face, k, &c.uv[0], &c.uv[1]);
                    c.rgba[0] = 0.9f, c.rgba[1] = 0.75f, c.rgba[2] = 0.55f, c.rgba[3] = alpha_;
                    polygon.push_back(c);
                }
                d3dRelease(face);
                for (size_t k = 2; k < polygon.size(); ++k)
                    corners.insert(corners.end(), {polygon[0], polygon[k - 1], polygon[k]});
            }
        }
        return corners;
    }

private:
    Handle keep(Handle h) {
        handles_.push_back(h);
        return h;
    }

    DeviceRecord record_;
    Handle view_ = 0;
    std::vector<Handle> handles_;
    std::vector<Handle> boxes_, frames_;
    float alpha_ = 1;
};

} // namespace hozokko::bench
