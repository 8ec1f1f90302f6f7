// Extrusion of part outlines and rotation of meshes.
#include "scene/mesh_extrusion.h"

#include <vector>

#include "platform/vexom/retained_mode_utility.h"
#include "platform/vexom/vexom.h"
#include "scene/mesh_builder.h"

namespace hozokko {

using namespace vexom;

namespace {

// The outline points a build uses: the bottom's, less a repeated first point.
struct OutlinePair {
    // The side the builder walks for point positions; when the input bottom is empty, it is the
    // top.
    std::span<const OutlinePoint> bottom;
    // May be shorter than bottom; addOutlineVertices then reuses the bottom point for the missing
    // top ones.
    std::span<const OutlinePoint> top;
    // How many points become vertex pairs; it is taken from bottom alone.
    std::size_t count = 0;
};

// An empty side borrows the other side. A closing point equal to the first is dropped: 5 points
// ending where they started give count 4.
OutlinePair outlinesOf(std::span<const OutlinePoint> bottom, std::span<const OutlinePoint> top) {
    OutlinePair pair{bottom.empty() ? top : bottom, top.empty() ? bottom : top, 0};
    pair.count = pair.bottom.size();
    if (pair.count > 1 && pair.bottom.back() == pair.bottom.front())
        --pair.count;
    return pair;
}

// Offsets exist for four points; points beyond them are not raised or shifted.
float bottomOffset(const OutlineOffsets& offsets, std::size_t i) {
    // Bottom offsets are entries 0 to 3 and top offsets are entries 4 to 7; a point with index 4
    // or more gets 0.
    return i < 4 ? offsets[i] : 0.0f;
}
float topOffset(const OutlineOffsets& offsets, std::size_t i) {
    return i < 4 ? offsets[i + 4] : 0.0f;
}

// Steps shared by every extrusion: the lowered offsets and the vertices.
std::size_t addOutlineVertices(MeshBuilder& builder, std::span<const OutlinePoint> bottom,
                               std::span<const OutlinePoint> top, float baseY,
                               OutlineOffsets& yOffsets, const OutlineOffsets* xOffsets,
                               float height) {
    const OutlinePair outline = outlinesOf(bottom, top);
    const std::size_t n = outline.count;
    // Bottom y is yOffsets[i] + baseY and top y is yOffsets[i+4] + baseY + height. When these are
    // exactly equal, the bottom is lowered by 0.01 so the pair does not coincide. This changes the
    // caller's array.
    for (std::size_t i = 0; i < n && i < 4; ++i)
        if (yOffsets[i + 4] + height == yOffsets[i])
            yOffsets[i] -= 0.01f;
    // Vertices are interleaved: bottom point i goes to index 2i and its top to 2i+1. The faces in
    // extrude depend on this order.
    for (std::size_t i = 0; i < n; ++i) {
        const OutlinePoint b = outline.bottom[i];
        const OutlinePoint t = i < outline.top.size() ? outline.top[i] : b;
        // The x offset is added at the bottom and subtracted at the top.
        const float shiftBottom = xOffsets ? bottomOffset(*xOffsets, i) : 0.0f;
        const float shiftTop = xOffsets ? topOffset(*xOffsets, i) : 0.0f;
        builder.AddVertex(b.x + shiftBottom, bottomOffset(yOffsets, i) + baseY, b.z);
        builder.AddVertex(t.x - shiftTop, topOffset(yOffsets, i) + baseY + height, t.z);
    }
    return n;
}

// The two centre-line vertices land after the outline, at indices 2n and 2n+1, and are used by no
// face. Normals are then generated for the whole builder.
void addCentreLine(MeshBuilder& builder, float baseY, float height, float creaseAngle) {
    builder.AddVertex(0, baseY + height, 0);
    builder.AddVertex(0, baseY, 0);
    builder.GenerateNormals2(creaseAngle, normalsPrecompact | normalsUseCreaseAngle);
}

// The face indices start at 0, so the builder must hold no vertices before the call or the faces
// join the wrong points.
void extrude(MeshBuilder& builder, std::span<const OutlinePoint> bottom,
             std::span<const OutlinePoint> top, float baseY, OutlineOffsets& yOffsets,
             const OutlineOffsets* xOffsets, float height, float creaseAngle) {
    const auto n = static_cast<int32_t>(
        addOutlineVertices(builder, bottom, top, baseY, yOffsets, xOffsets, height));
    for (int32_t i = 0; i < n; ++i) {
        // Wraps the last side back to the first: with n = 4, i = 3 gives the quad {6,7,1,0}.
        const int32_t k = (i + 1) % n;
        builder.AddFace({2 * i, 2 * i + 1, 2 * k + 1, 2 * k});
    }
    // The bottom cap takes the even indices in order.
    std::vector<int32_t> end;
    for (int32_t i = 0; i < n; ++i)
        end.push_back(2 * i);
    builder.AddFace(end);
    end.clear();
    // The top cap takes the odd indices in reverse, for example 7,5,3,1, so it winds opposite to
    // the bottom cap.
    for (int32_t i = n - 1; i >= 0; --i)
        end.push_back(2 * i + 1);
    builder.AddFace(end);
    addCentreLine(builder, baseY, height, creaseAngle);
}

} // namespace

// Turns every vertex and normal by angle about the axis (ax, ay, az).
void rotateMesh(MeshBuilder& builder, float ax, float ay, float az, float angle) {
    const Vector axis{ax, ay, az};
    Vector v;
    for (int32_t i = 0, count = builder.VertexCount(); i < count; ++i) {
        builder.GetVertex(i, v);
        // The rotated vertex is rescaled to its original length, so its distance from the origin
        // is kept.
        const float distance = D3DRMVectorModulus(v);
        const Vector turned = D3DRMVectorScale(D3DRMVectorRotate(v, axis, angle), distance);
        builder.SetVertex(i, turned.x, turned.y, turned.z);
    }
    // Normals are rotated without rescaling.
    for (int32_t i = 0, count = builder.NormalCount(); i < count; ++i) {
        builder.GetNormal(i, v);
        const Vector turned = D3DRMVectorRotate(v, axis, angle);
        builder.SetNormal(i, turned.x, turned.y, turned.z);
    }
}

// extrudeOutline and extrudeOutlineShifted differ only in whether x offsets are applied.
void extrudeOutline(MeshBuilder& builder, std::span<const OutlinePoint> bottom,
                    std::span<const OutlinePoint> top, float baseY, OutlineOffsets& yOffsets,
                    float height, float creaseAngle) {
    extrude(builder, bottom, top, baseY, yOffsets, nullptr, height, creaseAngle);
}

void extrudeOutlineShifted(MeshBuilder& builder, std::span<const OutlinePoint> bottom,
                           std::span<const OutlinePoint> top, float baseY, OutlineOffsets& yOffsets,
                           const OutlineOffsets& xOffsets, float height, float creaseAngle) {
    extrude(builder, bottom, top, baseY, yOffsets, &xOffsets, height, creaseAngle);
}

// Adds the vertex pairs and centre line and generates normals, but adds no faces.
void outlineVertices(MeshBuilder& builder, std::span<const OutlinePoint> bottom,
                     std::span<const OutlinePoint> top, float baseY, OutlineOffsets& yOffsets,
                     float height, float creaseAngle) {
    addOutlineVertices(builder, bottom, top, baseY, yOffsets, nullptr, height);
    addCentreLine(builder, baseY, height, creaseAngle);
}

} // namespace hozokko
