// Direct3DRM: starting, restarting and stopping the engine, the checks of
// Init2, drawing, and the objects it makes.
#include <gtest/gtest.h>

#include "platform/vexom/retained_mode_utility.h"
#include "scene_fixture.h"

namespace hozokko::testing {
namespace {

using namespace vexom;

class SceneDirect3DRM : public SceneFixture {};

TEST_F(SceneDirect3DRM, InitStartsTheEngineOnTheView) {
    // The fixture has already started the engine, so the test begins with it running.
    EXPECT_TRUE(d3d->Initialized());
    EXPECT_EQ(d3d->record().window, view);
    EXPECT_EQ(d3d->record().driverFlags, 18);
    EXPECT_EQ(d3d->DxVersion(), 5);
    EXPECT_EQ(d3d->Back(), 5000.0f);
    // The 160-wide device matches the image width checked by the drawing test below.
    EXPECT_EQ(d3d->DeviceWidth(), 160);
    EXPECT_EQ(d3d->ViewportHeight(), 120);
    EXPECT_EQ(d3d->Viewport(), d3d->record().viewport);
    EXPECT_NE(d3d->Camera().lp(), 0);
    EXPECT_FALSE(d3d->UpdateDriver());
    EXPECT_TRUE(d3d->Quit());
    EXPECT_FALSE(d3d->Initialized());
    // Quit clears the scene handle in the record, and a second Quit reports false.
    EXPECT_EQ(d3d->record().scene, 0);
    EXPECT_FALSE(d3d->Quit()) << "nothing left to stop";
}

TEST_F(SceneDirect3DRM, InitAgainStopsTheRunningEngineAndLetsEventsRun) {
    const Handle firstScene = d3d->lp();
    int eventRuns = 0;
    // The hook records that Init on a running engine stops it, runs pending events exactly once,
    // and only then starts again.
    d3d->processPendingEvents = [&] {
        ++eventRuns;
        EXPECT_FALSE(d3d->Initialized()) << "events run between the stop and the start";
    };
    ASSERT_TRUE(d3d->Init(view, 0));
    EXPECT_EQ(eventRuns, 1);
    EXPECT_NE(d3d->lp(), firstScene);
    // The first scene's handle no longer names a class once the restart has released it.
    EXPECT_STREQ(d3dGetClassName(firstScene), "") << "the old scene was given back";
}

TEST_F(SceneDirect3DRM, Init2RefusesShallowBitDepthsAndRecordsTheDirectDrawBlock) {
    Direct3DRM other;
    // Depth 8 is refused before anything is recorded. Depth 16 is accepted, and the handles passed
    // in come back unchanged in the DirectDraw block.
    EXPECT_FALSE(other.Init2(view, 11, 12, 8, 0));
    EXPECT_EQ(other.record().engine, 0) << "the engine was not touched";
    EXPECT_EQ(other.record().directDraw.nBitDepth, 0);
    ASSERT_TRUE(other.Init2(view, 11, 12, 16, 0));
    EXPECT_EQ(other.record().directDraw.lpDD, 11);
    EXPECT_EQ(other.record().directDraw.lpDDSBack, 12);
    EXPECT_EQ(other.record().directDraw.nBitDepth, 16);
    EXPECT_EQ(other.record().directDraw.filled, 1);
    EXPECT_NE(other.record().directDrawBlock, 0);
}

TEST_F(SceneDirect3DRM, GoingAwayStopsARunningEngine) {
    // The object count returns to its earlier value when second goes out of scope, so its
    // destructor stops the engine and releases what it made.
    const int32_t before = d3dGetObjectCount();
    {
        Direct3DRM second;
        ASSERT_TRUE(second.Init(view, 0));
        EXPECT_GT(d3dGetObjectCount(), before);
    }
    EXPECT_EQ(d3dGetObjectCount(), before);
    Direct3DRM neverStarted; // going away without a start does nothing
}

TEST_F(SceneDirect3DRM, RenderAndTickDrawTheScene) {
    // A white background and a red square ten units out along z, which covers the centre pixel
    // (80, 60) of the 160×120 image. The corner pixel (2, 2) shows only the background, with or
    // without force.
    d3d->setBackColor(D3DRMCreateColorRGB(1, 1, 1));
    d3d->setQuality(fillSolid);
    MeshBuilder square = d3d->CreateMeshBuilder();
    for (const Vector v : {Vector{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}})
        square.AddVertex(v.x, v.y, v.z);
    const int32_t corners[4] = {0, 1, 2, 3};
    d3dAddFaceIndexed(square.lp(), 4, corners, nullptr);
    square.setColor(D3DRMCreateColorRGB(1, 0, 0));
    Frame frame = d3d->CreateFrame();
    frame.SetPosition(0, 0, 10);
    frame.AddObject(square);
    for (const bool force : {false, true}) {
        ASSERT_TRUE(d3d->Render(force));
        const RgbaImage image = d3d->Image();
        ASSERT_EQ(image.width, 160);
        EXPECT_EQ(image.pixel(80, 60), (RgbaPixel{255, 0, 0, 255}));
        EXPECT_EQ(image.pixel(2, 2), (RgbaPixel{255, 255, 255, 255}));
    }
    // A quarter turn per tick about y: after one tick the square is edge-on.
    frame.SetRotation(0, 1, 0, 1.5707964f);
    // Tick returns 0 and redraws, so the centre pixel now shows the background.
    EXPECT_EQ(d3d->Tick(1), 0);
    EXPECT_EQ(d3d->Image().pixel(80, 60), (RgbaPixel{255, 255, 255, 255}));
}

TEST_F(SceneDirect3DRM, MadeObjectsPassOnWhereMessagesGo) {
    MeshBuilder builder = d3d->CreateMeshBuilder();
    // Objects made by the engine, and objects looked up by name, report the same dialogs as the
    // fixture.
    EXPECT_EQ(builder.messages().dialogs, &dialogs);
    Frame frame = d3d->CreateFrame();
    const Frame child = frame.Child(0);
    // A frame with no children gives a zero handle for Child(0) rather than failing.
    EXPECT_EQ(child.lp(), 0);
    builder.setName("part 7");
    const std::unique_ptr<SceneObject> named = d3d->GetNamedObject("part 7");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->className(), "MeshBuilder");
    EXPECT_EQ(named->messages().dialogs, &dialogs);
}

TEST_F(SceneDirect3DRM, WrapsTakeTheirReferenceFrame) {
    Frame reference = d3d->CreateFrame();
    reference.SetPosition(10, 0, 0);
    // The reference frame sits at x = 10, so with the holder at the origin the point's u is 3 − 10
    // = −7.
    Wrap wrap = d3d->CreateWrap(wrapFlat, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1, &reference);
    ASSERT_NE(wrap.lp(), 0);
    MeshBuilder points = d3d->CreateMeshBuilder();
    points.AddVertex(3, 0, 0);
    Frame holder = d3d->CreateFrame();
    // Placed by the holder at the scene's origin, the point is 7 to the left
    // of the wrap's origin; on its own it is 3 to the right.
    EXPECT_TRUE(wrap.Apply(points, &holder));
    float u = 0, v = 0;
    points.GetTextureCoordinates(0, u, v);
    EXPECT_FLOAT_EQ(u, -7);
    EXPECT_TRUE(wrap.Apply(points));
    points.GetTextureCoordinates(0, u, v);
    EXPECT_FLOAT_EQ(u, 3);
}

} // namespace
} // namespace hozokko::testing
