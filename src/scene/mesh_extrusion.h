// Building and turning part meshes: a solid extruded between two outlines,
// the corner points alone, and the rotation of a whole mesh about an axis.
#pragma once

#include <array>
#include <span>

namespace hozokko {

class MeshBuilder;

// One point of an outline in the x-z plane.
struct OutlinePoint {
    float x = 0;
    float z = 0;

    bool operator==(const OutlinePoint&) const = default;
};

// Offsets along y of the outline points: 0..3 for the bottom, 4..7 for the top.
using OutlineOffsets = std::array<float, 8>;

// Turns every vertex about the axis (ax, ay, az) through the origin by
// `angle`, keeping its distance from the origin; normals turn the same way.
void rotateMesh(MeshBuilder& builder, float ax, float ay, float az, float angle);

// A solid between the bottom outline at baseY and the top outline at
// baseY + height, each point raised by its y offset. An empty outline takes
// the other's points; a closing point equal to the first is dropped. Vertex
// 2i is bottom point i, 2i + 1 top point i; the two vertices after them are
// the centre-line points (0, baseY + height, 0) and (0, baseY, 0). A bottom
// offset that would meet its top point is lowered by 0.01 (in `yOffsets`),
// so no side face is degenerate.
void extrudeOutline(MeshBuilder& builder, std::span<const OutlinePoint> bottom,
                    std::span<const OutlinePoint> top, float baseY, OutlineOffsets& yOffsets,
                    float height, float creaseAngle);

// As extrudeOutline with bottom point i moved by +xOffsets[i] and top point
// i by -xOffsets[i + 4] along x.
void extrudeOutlineShifted(MeshBuilder& builder, std::span<const OutlinePoint> bottom,
                           std::span<const OutlinePoint> top, float baseY, OutlineOffsets& yOffsets,
                           const OutlineOffsets& xOffsets, float height, float creaseAngle);

// The vertices of extrudeOutline without any face: the corners of a part
// that another visual draws.
void outlineVertices(MeshBuilder& builder, std::span<const OutlinePoint> bottom,
                     std::span<const OutlinePoint> top, float baseY, OutlineOffsets& yOffsets,
                     float height, float creaseAngle);

} // namespace hozokko
