// Frame's object rules (AddObject, DeleteObject), its loads and messages,
// and the members that do more than forward.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "scene_fixture.h"

namespace hozokko::testing {
namespace {

using namespace vexom;

// SceneFrame adds nothing to SceneFixture, so each test gets a fresh engine on a 160 by 120 view,
// Japanese messages, an empty record of dialogs and, at the end, the check that every engine
// object it made was given back.
class SceneFrame : public SceneFixture {};

TEST_F(SceneFrame, VisualsAndLightsAreAddedByTheirKind) {
    // Builders and meshes both count as visuals and lights are counted apart, so two visuals and
    // one light are expected after the three adds.
    Frame frame = d3d->CreateFrame();
    MeshBuilder builder = d3d->CreateMeshBuilder();
    Mesh mesh = d3d->CreateMesh();
    Light light = d3d->CreateLightRGB(lightAmbient, 1, 1, 1);
    EXPECT_TRUE(frame.AddObject(builder));
    EXPECT_TRUE(frame.AddObject(mesh));
    EXPECT_TRUE(frame.AddObject(light));
    EXPECT_EQ(frame.VisualCount(), 2);
    EXPECT_EQ(frame.LightCount(), 1);
    // Visual returns a fresh SceneObject for the stored visual, so the class name shows that index
    // 0 is the first visual added, the builder.
    const std::unique_ptr<SceneObject> first = frame.Visual(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->className(), "MeshBuilder");
    // Deleting also goes by kind: dropping the builder leaves the mesh as the one visual, and
    // dropping the light brings the light count to zero.
    EXPECT_TRUE(frame.DeleteObject(builder));
    EXPECT_TRUE(frame.DeleteObject(light));
    EXPECT_EQ(frame.VisualCount(), 1);
    EXPECT_EQ(frame.LightCount(), 0);
    // No add or delete here raises a message.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SceneFrame, AFrameIsAddedOnlyWhenItHoldsVisuals) {
    Frame frame = d3d->CreateFrame();
    Frame empty = d3d->CreateFrame();
    // The refusal adds nothing and records exactly one message, titled with the class and member.
    EXPECT_FALSE(frame.AddObject(empty));
    EXPECT_EQ(frame.VisualCount(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "オブジェクトを含まないフレームは指定できません。");
    EXPECT_EQ(dialogs.messages[0].title, "Frame.AddObject");

    // The fixture hands the table by pointer, so switching the code to "EN" changes the text of
    // the very next message, not only of later objects.
    language.languageCode = "EN";
    EXPECT_FALSE(frame.AddObject(empty));
    EXPECT_EQ(dialogs.messages.back().text, "Error : No Object");

    MeshBuilder builder = d3d->CreateMeshBuilder();
    // Once the inner frame holds a builder it is accepted and counts as one visual of the outer
    // frame.
    empty.AddObject(builder);
    EXPECT_TRUE(frame.AddObject(empty));
    EXPECT_EQ(frame.VisualCount(), 1);
}

TEST_F(SceneFrame, OtherKindsAreRefusedWithAMessage) {
    Frame frame = d3d->CreateFrame();
    Material material = d3d->CreateMaterial(10);
    // A material is neither a visual nor a light, so it is refused with a warning that names the
    // member and the class it was given.
    EXPECT_FALSE(frame.AddObject(material));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Frame.AddObject(Material)\nオブジェクトの種類が不正です。");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::warning);
    EXPECT_EQ(frame.VisualCount(), 0);
    // Deleting one is simply refused.
    EXPECT_FALSE(frame.DeleteObject(material));
    // The refused delete raises no second message, so the count stays at one.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Every failed load raises one warning titled Class.Member; the three frame loads share one text
// and the builder, progressive mesh and texture loads share another.
TEST_F(SceneFrame, FailedLoadsSayWhichMemberFailed) {
    Frame frame = d3d->CreateFrame();
    MeshBuilder builder = d3d->CreateMeshBuilder();
    ProgressiveMesh pmesh = d3d->CreateProgressiveMesh();
    // Each case runs one call that reports success, with the text and title of the single message
    // that call should raise.
    struct Case {
        std::function<bool()> load;
        const char* text;
        const char* title;
    };
    // A texture load returns a Texture, so its handle being non-zero stands for success; every one
    // of the nine calls is expected to fail.
    const Case cases[] = {
        {[&] { return frame.Load("missing.x"); }, "フレームを読み込めません。", "Frame.Load"},
        {[&] { return frame.LoadByName("missing.x", "a"); }, "フレームを読み込めません。",
         "Frame.LoadByName"},
        {[&] { return frame.LoadByIndex("missing.x", 1); }, "フレームを読み込めません。",
         "Frame.LoadByIndex"},
        {[&] { return builder.Load("missing.x"); }, "オブジェクトをロードできません。",
         "MeshBuilder.Load"},
        {[&] { return builder.LoadByName("missing.x", "a"); }, "オブジェクトをロードできません。",
         "MeshBuilder.LoadByName"},
        {[&] { return builder.LoadByIndex("missing.x", 0); }, "オブジェクトをロードできません。",
         "MeshBuilder.LoadByIndex"},
        {[&] { return pmesh.Load("missing.x"); }, "オブジェクトをロードできません。",
         "ProgressiveMesh.Load"},
        {[&] { return d3d->LoadTexture("missing.bmp").lp() != 0; },
         "オブジェクトをロードできません。", "Direct3DRM.LoadTexture"},
        {[&] { return d3d->LoadResTexture("WOOD").lp() != 0; }, "オブジェクトをロードできません。",
         "Direct3DRM.LoadResTexture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Clearing before each case makes the size check count only the message of that case.
        dialogs.messages.clear();
        EXPECT_FALSE(c.load());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.text);
        EXPECT_EQ(dialogs.messages[0].title, c.title);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::warning);
    }
}

// The file holds two meshes, a triangle with 3 vertices and a quad with 4, so the vertex count
// tells which one a load picked.
TEST_F(SceneFrame, LoadsPickTheObjectByIndexOrName) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "scene_frame_two_meshes.x";
    // The temporary stream is flushed and closed at the end of this statement, before any load
    // reads the file.
    std::ofstream(file) << "xof 0302txt 0032\n"
                           "Mesh first { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,2,1;; }\n"
                           "Mesh second { 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;; 1; 4; 0,3,2,1;; }\n";
    MeshBuilder builder = d3d->CreateMeshBuilder();
    // The index counts from zero: 1 picks the second mesh, the quad with four vertices.
    EXPECT_TRUE(builder.LoadByIndex(file.string(), 1));
    EXPECT_EQ(builder.VertexCount(), 4);
    // Loading again replaces what the builder held: picking "first" leaves 3 vertices, not 3 + 4 =
    // 7.
    EXPECT_TRUE(builder.LoadByName(file.string(), "first"));
    EXPECT_EQ(builder.VertexCount(), 3);
    Frame frame = d3d->CreateFrame();
    // Loading by name into a frame adds the chosen mesh to it as one visual.
    EXPECT_TRUE(frame.LoadByName(file.string(), "second"));
    EXPECT_EQ(frame.VisualCount(), 1);
    EXPECT_TRUE(dialogs.messages.empty());
    std::filesystem::remove(file);
}

TEST_F(SceneFrame, SetAxesAndSetBoxChangeTheirSwitchesToo) {
    Frame frame = d3d->CreateFrame();
    // A new frame inherits its axes and has no box; setting either one flips its switch.
    EXPECT_TRUE(frame.InheritAxes());
    frame.SetAxes(0, 0, -1, 0, 1, 0);
    EXPECT_FALSE(frame.InheritAxes());
    EXPECT_FALSE(frame.BoxEnable());
    frame.SetBox({{-1, -1, -1}, {1, 1, 1}});
    EXPECT_TRUE(frame.BoxEnable());
}

TEST_F(SceneFrame, PlacementCanBeRelativeToAnotherFrame) {
    Frame base = d3d->CreateFrame();
    base.SetPosition(0, 0, 100);
    Frame part = d3d->CreateFrame(base);
    // part was made as a child of base, so giving base as the reference puts it at (1, 2, 3) both
    // from the parent and from base.
    part.SetPosition(1, 2, 3, &base);
    Vector fromParent, fromBase, fromOther;
    part.GetPosition(fromParent);
    part.GetPosition(fromBase, &base);
    EXPECT_FLOAT_EQ(fromParent.z, 3) << "no reference: the parent, here the base";
    EXPECT_FLOAT_EQ(fromBase.y, 2);
    Frame other = d3d->CreateFrame();
    // other is never moved, so placing part at its origin puts part at world z 0; seen from its
    // parent base, which sits at z 100, that is 0 - 100 = -100.
    part.SetPosition(0, 0, 0, &other);
    part.GetPosition(fromOther, &other);
    EXPECT_FLOAT_EQ(fromOther.z, 0);
    part.GetPosition(fromParent);
    EXPECT_FLOAT_EQ(fromParent.z, -100);
}

TEST_F(SceneFrame, ARayPickReportsThroughTheRayFamily) {
    MeshBuilder square = d3d->CreateMeshBuilder();
    for (const Vector v : {Vector{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}})
        square.AddVertex(v.x, v.y, v.z);
    const int32_t corners[4] = {0, 1, 2, 3};
    // The face goes in through the engine call on the builder's handle, with the four corners in
    // order and no normals.
    d3dAddFaceIndexed(square.lp(), 4, corners, nullptr);
    Frame holder = d3d->CreateFrame();
    holder.SetPosition(0, 0, 10);
    holder.AddObject(square);
    // The ray lies on the Z axis and meets the square's centre, ten units out where the holder
    // frame stands.
    const Pick pick = d3d->Scene().RayPick({{0, 0, 1}, {0, 0, 0}}, 0);
    EXPECT_TRUE(pick.IsRayPick);
    ASSERT_EQ(pick.PickedCount(), 1);
    const std::unique_ptr<SceneObject> hit = pick.PickedObject(0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->className(), "MeshBuilder");
    // The picked object shares the builder's handle, and the picked frame is the one holding it.
    EXPECT_EQ(hit->lp(), square.lp());
    EXPECT_EQ(pick.PickedFrame(0).lp(), holder.lp());
    // The same square under the centre pixel of the view.
    d3d->Render();
    // 80, 60 is the centre of the fixture's 160 by 120 view, where the square shows; a pixel pick
    // reports IsRayPick as false.
    const Pick atPixel = d3d->Pick(80, 60);
    EXPECT_FALSE(atPixel.IsRayPick);
    EXPECT_EQ(atPixel.PickedCount(), 1);
    // Near the corner of the view the pixel pick hits nothing.
    EXPECT_EQ(d3d->Pick(2, 2).PickedCount(), 0);
}

} // namespace
} // namespace hozokko::testing
