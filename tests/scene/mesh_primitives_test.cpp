// Geometry primitives and the part extrusion: vertex and face orders, the
// placeholder normals, the defaults and the refusal on a non-empty builder.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/mesh_extrusion.h"
#include "scene_fixture.h"

namespace hozokko::testing {
namespace {

using namespace vexom;

class MeshPrimitives : public SceneFixture {
protected:
    // Copies a face's vertex indices in the order the face keeps them, so a winding can be
    // compared with one vector.
    std::vector<int32_t> faceVertices(const MeshBuilder& builder, int32_t face) {
        const Face f = builder.Face(face);
        std::vector<int32_t> indices;
        for (int32_t k = 0; k < f.VertexCount(); ++k)
            indices.push_back(f.VertexIndex(k));
        return indices;
    }
    // A refused index fails the test without stopping it and returns a default Vector.
    Vector vertex(const MeshBuilder& builder, int32_t index) {
        Vector v;
        EXPECT_TRUE(builder.GetVertex(index, v));
        return v;
    }
};

TEST_F(MeshPrimitives, CubeDefaultsItsHalfSizesAndKeepsTheFaceOrder) {
    MeshBuilder cube = d3d->CreateMeshBuilder();
    // Zero half-sizes take the first one, so all eight corners lie at plus or minus 10 on every
    // axis.
    ASSERT_TRUE(cube.Cube(10, 0, 0));
    ASSERT_EQ(cube.VertexCount(), 8);
    for (int32_t i = 0; i < 8; ++i) {
        const Vector v = vertex(cube, i);
        EXPECT_EQ(std::fabs(v.x), 10);
        EXPECT_EQ(std::fabs(v.y), 10);
        EXPECT_EQ(std::fabs(v.z), 10);
    }
    // Vertex 0 at z -10 and vertex 6 at x -10, with face 0 as 0, 1, 2, 3 and face 5 as 5, 6, 2, 1,
    // pin the vertex and face order.
    EXPECT_EQ(vertex(cube, 0).z, -10);
    EXPECT_EQ(vertex(cube, 6).x, -10);
    ASSERT_EQ(cube.FaceCount(), 6);
    EXPECT_EQ(faceVertices(cube, 0), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(faceVertices(cube, 5), (std::vector<int32_t>{5, 6, 2, 1}));
}

TEST_F(MeshPrimitives, ShapesRefuseABuilderThatHoldsVertices) {
    MeshBuilder builder = d3d->CreateMeshBuilder();
    builder.AddVertex(1, 2, 3);
    const float corners[8] = {};
    // Each shape call is refused while the builder holds a vertex: the vertex stays, no face is
    // added, and each refusal shows one warning.
    EXPECT_FALSE(builder.Cube(5));
    EXPECT_FALSE(builder.Cube2(corners, corners, 2));
    EXPECT_FALSE(builder.Sphere(8, 5));
    EXPECT_EQ(builder.VertexCount(), 1);
    EXPECT_EQ(builder.FaceCount(), 0);
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[0].text,
              "このメソッドはMeshBuilderオブジェクトが空の状態で実行してください。");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::warning);
    // Cube2 borrows the title of Cube.
    EXPECT_EQ(dialogs.messages[1].title, "MeshBuilder.Cube");
    EXPECT_EQ(dialogs.messages[2].title, "MeshBuilder.Sphere");
}

TEST_F(MeshPrimitives, FourSegmentSphereIsAnOctahedron) {
    MeshBuilder sphere = d3d->CreateMeshBuilder();
    // Four segments give one ring of four points between the poles: 2 + 4 = 6 vertices and 4 + 4 =
    // 8 triangles.
    ASSERT_TRUE(sphere.Sphere(4, 6, 0, 0, 0));
    ASSERT_EQ(sphere.VertexCount(), 6);
    // Vertex 0 is the top pole at the radius 6, vertex 1 the bottom pole, and vertices 2 to 5 the
    // ring at y 0.
    EXPECT_EQ(vertex(sphere, 0).y, 6);
    EXPECT_NEAR(vertex(sphere, 1).y, -6, 1e-5);
    for (int32_t i = 2; i < 6; ++i)
        EXPECT_NEAR(vertex(sphere, i).y, 0, 1e-5);
    ASSERT_EQ(sphere.FaceCount(), 8);
    for (int32_t f = 0; f < 8; ++f)
        EXPECT_EQ(sphere.Face(f).VertexCount(), 3);
    // The first triangle joins the top pole to ring points 3 and 2, the last joins ring points 5
    // and 2 to the bottom pole.
    EXPECT_EQ(faceVertices(sphere, 0), (std::vector<int32_t>{0, 3, 2}));
    EXPECT_EQ(faceVertices(sphere, 7), (std::vector<int32_t>{5, 2, 1}));
}

TEST_F(MeshPrimitives, SpanAngleCutsTheSphereClosedOrOpen) {
    // Eight segments: rings at latitudes pi/4 and pi/2; the second reaches 1.0.
    struct Case {
        float span;
        int32_t faces;
        // Corner count of the last face: 3 when the cut is closed by a fan of triangles, 4 when
        // the last band of quads is left open.
        int32_t bottomCorners; // of the last face
    };
    // A positive span fans the last ring into the centre vertex, 8 top triangles + 8 quads + 8
    // closing triangles = 24; a negative span leaves the fan out, 8 + 8 = 16.
    for (const Case c : {Case{1.0f, 24, 3}, Case{-1.0f, 16, 4}}) {
        SCOPED_TRACE(c.span);
        MeshBuilder sphere = d3d->CreateMeshBuilder();
        ASSERT_TRUE(sphere.Sphere(8, 5, 0, 0, c.span));
        // The vertex count is the same either way: vertex 0, vertex 1 as the cut's centre, and two
        // rings of eight.
        EXPECT_EQ(sphere.VertexCount(), 2 + 2 * 8);
        // The centre of the cut sits at the last ring's height.
        EXPECT_NEAR(vertex(sphere, 1).y, 0, 1e-5);
        ASSERT_EQ(sphere.FaceCount(), c.faces);
        EXPECT_EQ(sphere.Face(c.faces - 1).VertexCount(), c.bottomCorners);
    }
    MeshBuilder cut = d3d->CreateMeshBuilder();
    cut.Sphere(8, 5, 0, 0, 1.0f);
    // The second ring holds vertices 10 to 17, so the last closing triangle runs from its last
    // point 17 to its first point 10 and the centre 1.
    EXPECT_EQ(faceVertices(cut, 23), (std::vector<int32_t>{17, 10, 1}));
}

TEST_F(MeshPrimitives, NegativeCylinderRadiusLeavesThatEndOpen) {
    MeshBuilder cylinder = d3d->CreateMeshBuilder();
    // Twelve sides give 24 vertices, two per side; the radius -5 is used at its size 5 but its end
    // gets no cap, leaving 12 sides and 1 cap.
    ASSERT_TRUE(cylinder.Cylinder(12, 5, -5, 30));
    ASSERT_EQ(cylinder.VertexCount(), 24);
    // Odd vertices form the open end, at y -30 and radius 5; even ones form the capped end.
    EXPECT_NEAR(vertex(cylinder, 1).y, -30, 1e-5);
    EXPECT_NEAR(vertex(cylinder, 1).x, 5, 1e-5);
    ASSERT_EQ(cylinder.FaceCount(), 12 + 1);
    EXPECT_EQ(faceVertices(cylinder, 0), (std::vector<int32_t>{1, 0, 2, 3}));
    // The cap lists the twelve even vertices backwards, from 22 down to 0.
    EXPECT_EQ(faceVertices(cylinder, 12),
              (std::vector<int32_t>{22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0}));

    MeshBuilder none = d3d->CreateMeshBuilder();
    // Both radii zero is refused without a vertex and, unlike the non-empty refusal, without a
    // message.
    EXPECT_FALSE(none.Cylinder(12, 0, 0, 30));
    EXPECT_EQ(none.VertexCount(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MeshPrimitives, AddFace2AddsTheReverseOnANormalOfItsOwn) {
    MeshBuilder builder = d3d->CreateMeshBuilder();
    for (int i = 0; i < 4; ++i)
        builder.AddVertex(static_cast<float>(i % 2), static_cast<float>(i / 2), 0);
    const int32_t indices[] = {0, 1, 3, 2};
    // AddFace2 returns 1 here and adds two faces, each on a normal of its own.
    EXPECT_EQ(builder.AddFace2(indices), 1);
    EXPECT_EQ(builder.FaceCount(), 2);
    EXPECT_EQ(builder.NormalCount(), 2);
    // The second face lists the indices backwards: 0, 1, 3, 2 becomes 2, 3, 1, 0.
    EXPECT_EQ(faceVertices(builder, 1), (std::vector<int32_t>{2, 3, 1, 0}));
}

// Five points where the last repeats the first close a 10 by 4 rectangle; the calls below are
// given 4 as the point count.
const OutlinePoint square[] = {{5, 2}, {-5, 2}, {-5, -2}, {5, -2}, {5, 2}};

TEST_F(MeshPrimitives, ClosedOutlineExtrudesFourSidesAndTheCentreLine) {
    MeshBuilder prism = d3d->CreateMeshBuilder();
    OutlineOffsets offsets{};
    // Each of the four points gets a bottom and a top vertex, 8 in all, and vertices 8 and 9 end
    // the centre line, giving 10.
    extrudeOutline(prism, square, {}, -100, offsets, 100, 4);
    ASSERT_EQ(prism.VertexCount(), 10);
    ASSERT_EQ(prism.FaceCount(), 4 + 2);
    // Side face 3 closes the loop, joining the last pair 6, 7 back to the first pair 0, 1; faces 4
    // and 5 take the even and the odd vertices as the two ends.
    EXPECT_EQ(faceVertices(prism, 3), (std::vector<int32_t>{6, 7, 1, 0}));
    EXPECT_EQ(faceVertices(prism, 4), (std::vector<int32_t>{0, 2, 4, 6}));
    EXPECT_EQ(faceVertices(prism, 5), (std::vector<int32_t>{7, 5, 3, 1}));
    // Read from the numbers: a bottom lies at base + offsets[i] and a top at base + offsets[4 + i]
    // + height, so point 0's top is -100 + 0 + 100 = 0.
    EXPECT_EQ(vertex(prism, 1).y, 0);
    EXPECT_EQ(vertex(prism, 8).y, 0);
    EXPECT_EQ(vertex(prism, 9).y, -100);

    // The corner-only outline: the same vertices, no face.
    MeshBuilder corners = d3d->CreateMeshBuilder();
    // outlineVertices places the same ten vertices and adds no face.
    outlineVertices(corners, square, square, -100, offsets, 100, 4);
    EXPECT_EQ(corners.VertexCount(), 10);
    EXPECT_EQ(corners.FaceCount(), 0);
}

TEST_F(MeshPrimitives, EdgeWithMeetingEndsIsMovedApart) {
    MeshBuilder prism = d3d->CreateMeshBuilder();
    // Point 1's bottom lies at 0 + 50 and its top at -50 + 100: the same height.
    OutlineOffsets offsets = {0, 50, 0, 0, 0, -50, 0, 0};
    extrudeOutline(prism, square, square, 0, offsets, 100, 4);
    // The bottom is lowered by 0.01 in the caller's own array, so bottom 49.99 and top 50 no
    // longer meet, and point 0's offset is left alone.
    EXPECT_FLOAT_EQ(offsets[1], 49.99f);
    EXPECT_FLOAT_EQ(vertex(prism, 2).y, 49.99f);
    EXPECT_FLOAT_EQ(vertex(prism, 3).y, 50);
    EXPECT_EQ(offsets[0], 0);
}

TEST_F(MeshPrimitives, ShiftedExtrusionMovesBottomAndTopApart) {
    MeshBuilder prism = d3d->CreateMeshBuilder();
    OutlineOffsets offsets{};
    const OutlineOffsets shifts = {1, 0, 0, 0, 2, 0, 0, 0};
    extrudeOutlineShifted(prism, square, square, 0, offsets, shifts, 10, 4);
    // The bottom of point 0 moves from x 5 to 6 by shifts[0] = 1; its top moves to x 3, two units
    // the other way by shifts[4] = 2.
    EXPECT_EQ(vertex(prism, 0).x, 6);
    EXPECT_EQ(vertex(prism, 1).x, 3);
}

TEST_F(MeshPrimitives, RotateMeshTurnsByTheRightHandRuleAndKeepsDistances) {
    // The sense every part orientation depends on: a quarter turn about Z
    // takes -Y to +X, about X takes -Y to -Z, about Y takes +X to -Z.
    struct Case {
        Vector axis, from, to;
    };
    for (const Case c :
         {Case{{0, 0, 1}, {0, -600, 0}, {600, 0, 0}}, Case{{1, 0, 0}, {0, -600, 0}, {0, 0, -600}},
          Case{{0, 1, 0}, {600, 0, 0}, {0, 0, -600}}}) {
        MeshBuilder builder = d3d->CreateMeshBuilder();
        builder.AddVertex(c.from.x, c.from.y, c.from.z);
        builder.AddNormal(0, 0, 1);
        // 1.5707964f is pi / 2 as a float, a quarter turn.
        rotateMesh(builder, c.axis.x, c.axis.y, c.axis.z, 1.5707964f);
        const Vector v = vertex(builder, 0);
        EXPECT_NEAR(v.x, c.to.x, 1e-3);
        EXPECT_NEAR(v.y, c.to.y, 1e-3);
        EXPECT_NEAR(v.z, c.to.z, 1e-3);
        Vector n;
        builder.GetNormal(0, n);
        // The normal must keep unit length through the turn.
        EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1, 1e-5);
    }
}

} // namespace
} // namespace hozokko::testing
