// Mesh builders, meshes and interpolators through the scene objects: the
// members that do more than forward.
#include <gtest/gtest.h>

#include <filesystem>

#include "scene_fixture.h"

namespace hozokko::testing {
namespace {

using namespace vexom;

class SceneMeshes : public SceneFixture {};

TEST_F(SceneMeshes, MeshSizeTakesXForMissingFactors) {
    Mesh mesh = d3d->CreateMesh();
    // Three vertices, one face of three corners; the first group returns index 0.
    ASSERT_EQ(mesh.AddGroup(3, 1, 3, {0, 1, 2}), 0);
    MeshVertex vertices[3];
    vertices[0].position = {1, 1, 1};
    vertices[1].position = {2, 0, 0};
    vertices[2].position = {0, 2, 0};
    ASSERT_TRUE(mesh.SetVertices(0, 0, 3, vertices));
    // Zero factors take the x factor, so (1, 1, 1) scaled by 2 becomes (2, 2, 2).
    ASSERT_TRUE(mesh.size(2, 0, 0));
    MeshVertex out[3];
    mesh.GetVertices(0, 0, 3, out);
    EXPECT_FLOAT_EQ(out[0].position.x, 2);
    EXPECT_FLOAT_EQ(out[0].position.y, 2);
    EXPECT_FLOAT_EQ(out[0].position.z, 2);
    // Scaling works on the current positions: (2, 2, 2) by (1, 3, 0.5) gives y 6 and z 1.
    mesh.size(1, 3, 0.5f);
    mesh.GetVertices(0, 0, 1, out);
    EXPECT_FLOAT_EQ(out[0].position.y, 6);
    EXPECT_FLOAT_EQ(out[0].position.z, 1);
}

TEST_F(SceneMeshes, GroupFiguresComeFromTheGroup) {
    Mesh mesh = d3d->CreateMesh();
    // With 0 per face, each face's data opens with its own corner count: 3, 0, 1, 2 and then 3, 0,
    // 2, 3, eight entries for two triangles.
    ASSERT_EQ(mesh.AddGroup(4, 2, 0, {3, 0, 1, 2, 3, 0, 2, 3}), 0);
    EXPECT_EQ(mesh.GroupCount(), 1);
    EXPECT_EQ(mesh.VertexCount(0), 4);
    EXPECT_EQ(mesh.FaceCount(0), 2);
    EXPECT_EQ(mesh.VertexPerFace(0), 0);
    EXPECT_EQ(mesh.GroupDataSize(0), 8);
    EXPECT_EQ(mesh.GetGroupData(0), (std::vector<int32_t>{3, 0, 1, 2, 3, 0, 2, 3}));
    // Face data that does not hold what its counts say is refused.
    EXPECT_EQ(mesh.AddGroup(4, 2, 0, {3, 0, 1, 2, 3, 0}), -1);
    EXPECT_EQ(mesh.AddGroup(4, 2, 3, {0, 1, 2}), -1);
    EXPECT_EQ(mesh.AddGroup(4, 1, 3, {0, 1, 9}), -1);
}

TEST_F(SceneMeshes, ABuilderTakesMeshesBuildersFacesAndFrames) {
    MeshBuilder group = d3d->CreateMeshBuilder();
    MeshBuilder part = d3d->CreateMeshBuilder();
    part.AddVertex(0, 0, 0);
    part.AddVertex(1, 0, 0);
    // Adding a builder copies its two vertices into the group.
    EXPECT_NE(group.AddObject(part), 0);
    EXPECT_EQ(group.VertexCount(), 2);
    Face face = d3d->CreateFace();
    face.AddVertex(0, 0, 0);
    face.AddVertex(0, 1, 0);
    face.AddVertex(1, 0, 0);
    // The face brings its own three vertices, so the count grows from 2 to 5 with one face.
    EXPECT_NE(group.AddObject(face), 0);
    EXPECT_EQ(group.FaceCount(), 1);
    EXPECT_EQ(group.VertexCount(), 5);
    EXPECT_TRUE(dialogs.messages.empty());

    Light light = d3d->CreateLightRGB(lightAmbient, 1, 1, 1);
    // A light is refused with 0 and a warning whose text names the light's class, and the group
    // keeps its five vertices.
    EXPECT_EQ(group.AddObject(light), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Light\nDirect3D Error");
    EXPECT_EQ(dialogs.messages[0].title, "MeshBuilder.AddObject");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::warning);
    EXPECT_EQ(group.VertexCount(), 5);
}

TEST_F(SceneMeshes, SavingNeedsVerticesAndKeepsEverything) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "scene_meshes_saved.x";
    MeshBuilder empty = d3d->CreateMeshBuilder();
    // An empty builder is refused with a message before any file is written.
    EXPECT_FALSE(empty.Save(file.string()));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "保存すべき頂点がありません。");
    EXPECT_FALSE(std::filesystem::exists(file));

    MeshBuilder builder = d3d->CreateMeshBuilder();
    for (const Vector v : {Vector{0, 0, 0}, {0, 1, 0}, {1, 0, 0}})
        builder.AddVertex(v.x, v.y, v.z);
    const int32_t corners[3] = {0, 1, 2};
    d3dAddFaceIndexed(builder.lp(), 3, corners, nullptr);
    builder.GenerateNormals();
    // Vertex 2 gets the coordinates 0.5, 0.25, which are read back after the round trip.
    builder.SetTextureCoordinates(2, 0.5f, 0.25f);
    // Asked for no normals and no texture coordinates, it keeps them anyway.
    ASSERT_TRUE(builder.Save(file.string(), 1, 0));
    MeshBuilder loaded = d3d->CreateMeshBuilder();
    ASSERT_TRUE(loaded.Load(file.string()));
    float u = 0, v = 0;
    loaded.GetTextureCoordinates(2, u, v);
    EXPECT_FLOAT_EQ(u, 0.5f);
    // The three normals from GenerateNormals come back from the file as well.
    EXPECT_EQ(loaded.NormalCount(), 3);
    std::filesystem::remove(file);
}

TEST(SceneInterpolation, TheOptionWordFollowsTheFields) {
    struct Case {
        bool closed;
        int16_t mode;
        bool vertexColor;
        int32_t flags;
        int32_t expected;
    };
    // Read from the cases: closed adds 2 and open 1, mode 0 adds 4, 1 adds 8, 2 adds 256, 3 and -1
    // add nothing, a vertex colour adds 64, and the flags are carried in.
    for (const Case c : {Case{true, 0, false, 0, 2 + 4},
                         {false, 0, false, 0, 1 + 4},
                         {true, 1, false, 0, 2 + 8},
                         {true, 2, false, 0, 2 + 256},
                         {true, 3, false, 0, 2},
                         {false, -1, true, 0, 1 + 64},
                         {true, 0, true, 16, 2 + 4 + 64 + 16}})
        EXPECT_EQ(interpolationOptions(c.closed, c.mode, c.vertexColor, c.flags), c.expected)
            << c.closed << " " << c.mode << " " << c.vertexColor << " " << c.flags;
}

class SceneInterpolator : public SceneFixture {};

TEST_F(SceneInterpolator, KeysPlayBackOntoAttachedObjects) {
    Interpolator interpolator = d3d->CreateInterpolator();
    // A new interpolator starts closed; it is set open before playing back.
    EXPECT_TRUE(interpolator.Closed);
    Frame scene = d3d->Scene();
    ASSERT_TRUE(interpolator.Attach(scene));
    // setIndex chooses the key's position and the setter after it records a key there: black at 0,
    // 0xC8C8C8 at 10.
    interpolator.setIndex(0);
    interpolator.setBackColor(0xFF000000);
    interpolator.setIndex(10);
    interpolator.setBackColor(0xFFC8C8C8);
    interpolator.Closed = false;
    ASSERT_TRUE(interpolator.Interpolate(5));
    // Halfway, each channel is 0xC8 / 2 = 200 / 2 = 100 = 0x64, and the alpha stays 0xFF.
    EXPECT_EQ(d3d->BackColor(), 0xFF646464u);
    EXPECT_EQ(interpolator.AttachedCount(), 1);
    EXPECT_TRUE(interpolator.Detach(scene));
    EXPECT_EQ(interpolator.AttachedCount(), 0);
}

TEST_F(SceneInterpolator, MissingKeyedViewsAreReported) {
    Interpolator interpolator = d3d->CreateInterpolator();
    // With no keyed object, Frame and Texture give handle 0 and each shows one message titled with
    // its member.
    EXPECT_EQ(interpolator.Frame().lp(), 0);
    EXPECT_EQ(interpolator.Texture().lp(), 0);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, " Form does not suit.  ");
    EXPECT_EQ(dialogs.messages[0].title, "Interpolator.Frame");
    EXPECT_EQ(dialogs.messages[1].title, "Interpolator.Texture");
}

} // namespace
} // namespace hozokko::testing
