// Mesh builder geometry: normal generation with and without a crease angle,
// merging builders, scaling, wraps and conversion to meshes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace hozokko::vexom::testing {
namespace {

class VexomGeometry : public EngineFixture {
protected:
    Vector cornerNormal(Handle builder, int32_t face, int32_t corner) {
        const Handle f = d3dGetFace(builder, face);
        Vector position, normal;
        d3dGetVertexFC(f, corner, &position, &normal);
        d3dRelease(f);
        return normal;
    }
};

void expectVector(Vector actual, Vector expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(VexomGeometry, NormalsSmoothOverCornersWithinTheCreaseAngle) {
    const float diagonal = 1 / std::sqrt(3.0f);
    struct Case {
        const char* name;
        bool crease;
        float angle;
        Vector expected; // at corner 0 of face 0 (vertex (1, 1, -1), face towards -z)
        int32_t normalCount;
    };
    for (const Case c :
         {Case{"no crease", false, 0, {diagonal, diagonal, -diagonal}, 8},
          {"crease wider than any corner", true, 4, {diagonal, diagonal, -diagonal}, 8},
          {"crease sharper than the box's corners", true, 0.5f, {0, 0, -1}, 8 + 16}}) {
        SCOPED_TRACE(c.name);
        const Handle box = addBox({0, 0, 10}, {1, 1, 1}, 0xFFFFFFFF);
        if (c.crease)
            d3dGenerateNormals2(box, c.angle, normalsPrecompact | normalsUseCreaseAngle);
        else
            d3dGenerateNormals(box);
        expectVector(cornerNormal(box, 0, 0), c.expected);
        EXPECT_EQ(d3dGetNormalCount(box), c.normalCount);
        // Normal i belongs to vertex i.
        Vector first;
        d3dGetNormalMB(box, 0, &first);
        expectVector(first, c.expected);
    }
}

TEST_F(VexomGeometry, MergingEqualPositionsSmoothsSplitCorners) {
    // Two triangles meeting at a fold, each with its own copy of the fold's
    // vertices: only merging lets them share normals there.
    const Handle builder = keep(d3dCreateMeshBuilder(&record));
    for (const Vector v : {Vector{0, 0, 0}, {0, 1, 0}, {-1, 0, 1}, {0, 0, 0}, {0, 1, 0}, {1, 0, 1}})
        d3dAddVertexMB(builder, v.x, v.y, v.z);
    const int32_t a[3] = {0, 1, 2}, b[3] = {3, 5, 4};
    d3dAddFaceIndexed(builder, 3, a, nullptr);
    d3dAddFaceIndexed(builder, 3, b, nullptr);
    d3dGenerateNormals2(builder, 4, normalsUseCreaseAngle);
    const Vector apart = cornerNormal(builder, 0, 0);
    d3dGenerateNormals2(builder, 4, normalsPrecompact | normalsUseCreaseAngle);
    const Vector merged = cornerNormal(builder, 0, 0);
    EXPECT_GT(std::fabs(apart.x), 0.5f);
    EXPECT_NEAR(merged.x, 0, 1e-5f);
    expectVector(merged, cornerNormal(builder, 1, 0));
}

TEST_F(VexomGeometry, MergedBuildersKeepTheirFacesLooks) {
    const Handle red = addSquare({0, 0, 0}, 1, D3DRMCreateColorRGB(1, 0, 0));
    const Handle box = addBox({0, 0, 0}, {1, 1, 1}, D3DRMCreateColorRGB(0, 1, 0));
    const Handle group = keep(d3dCreateMeshBuilder(&record));
    d3dAddMeshBuilder(group, red);
    d3dAddMeshBuilder(group, box);
    EXPECT_EQ(d3dGetVertexCountMB(group), 12);
    EXPECT_EQ(d3dGetFaceCount(group), 7);
    const Handle first = d3dGetFace(group, 0), last = d3dGetFace(group, 6);
    EXPECT_EQ(d3dGetColorFC(first), D3DRMCreateColorRGB(1, 0, 0));
    EXPECT_EQ(d3dGetColorFC(last), D3DRMCreateColorRGB(0, 1, 0));
    EXPECT_EQ(d3dGetVertexIndex(last, 0), 4 + 5); // box vertex 5 after the square's 4
    d3dRelease(first);
    d3dRelease(last);
    // Scaling and moving the group changes only the group.
    d3dScaleMB(group, 2, 3, 4);
    d3dTranslateMB(group, 10, 0, 0);
    Box bounds;
    d3dGetBoxMB(group, &bounds);
    expectVector(bounds.min, {8, -3, -4});
    expectVector(bounds.max, {12, 3, 4});
    d3dGetBoxMB(box, &bounds);
    expectVector(bounds.max, {1, 1, 1});
}

TEST_F(VexomGeometry, WrapsGiveEveryVertexTextureCoordinates) {
    const Handle square = addSquare({0, 0, 0}, 1, 0xFFFFFFFF);
    // A flat wrap looking along z with y up, one texture per two units,
    // starting at the square's top left.
    const Handle flat =
        keep(d3dCreateWrap(&record, wrapFlat, 0, -1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0.5f, 0.5f));
    ASSERT_EQ(d3dApply(flat, square), 1);
    float u = 0, v = 0;
    d3dGetTextureCoordMB(square, 2, &u, &v); // bottom right
    EXPECT_FLOAT_EQ(u, 1);
    EXPECT_FLOAT_EQ(v, 1);
    // A cylinder wrap about y: a quarter turn round is a quarter of the texture.
    const Handle cylinder =
        keep(d3dCreateWrap(&record, wrapCylinder, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1));
    const Handle points = keep(d3dCreateMeshBuilder(&record));
    d3dAddVertexMB(points, 0, 0, 1);
    d3dAddVertexMB(points, 1, 0, 0);
    d3dApply(cylinder, points);
    d3dGetTextureCoordMB(points, 0, &u, &v);
    EXPECT_NEAR(u, 0, 1e-6f);
    d3dGetTextureCoordMB(points, 1, &u, &v);
    EXPECT_NEAR(u, 0.25f, 1e-6f);
    EXPECT_EQ(d3dCreateWrap(&record, wrapFlat, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 1), 0)
        << "direction along up";
}

TEST_F(VexomGeometry, AMeshMadeFromABuilderDrawsTheSame) {
    const Handle box = addBox({0, 0, 10}, {1, 1, 1}, D3DRMCreateColorRGB(1, 0, 0));
    d3dRender(&record);
    const std::vector<uint32_t> fromBuilder = d3dGetViewImage(view)->pixels;
    const Handle mesh = keep(d3dCreateMeshMB(box));
    EXPECT_EQ(d3dGetGroupCount(mesh), 1);
    int32_t vertices = 0, faces = 0, perFace = 0, size = 0;
    d3dGetGroup(mesh, 0, &vertices, &faces, &perFace, &size, nullptr);
    EXPECT_EQ(faces, 6);
    EXPECT_EQ(size, 6 * 5);
    const Handle frame = keep(d3dGetParent(record.camera));
    EXPECT_EQ(frame, record.scene);
    // Swap the builder for the mesh in its frame.
    const Handle pick = keep(d3dPick(&record, 100, 50));
    const Handle holder = keep(d3dPickedFrame(pick, 0));
    d3dDeleteVisual(holder, box);
    d3dAddVisual(holder, mesh);
    d3dRender(&record);
    EXPECT_EQ(d3dGetViewImage(view)->pixels, fromBuilder);
}

} // namespace
} // namespace hozokko::vexom::testing
