// Engine objects: reference counts, the device record, frame transforms and
// their motion per tick, and the projection of scene points to pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine_fixture.h"

namespace hozokko::vexom::testing {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Checks each coordinate to within 1e-4, which absorbs the rounding from sines, cosines and matrix
// products while still telling apart results that differ by whole units.
void expectVector(Vector actual, Vector expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A new object starts with one reference. d3dAddRef raises it to 2, and each d3dRelease returns
// the count that is left, so the second release takes it to 0 and destroys the object.
TEST(VexomObjects, ReferencesKeepAnObjectAliveUntilTheLastRelease) {
    const int32_t before = d3dGetObjectCount();
    // A builder made with no record belongs to no engine, so this test needs no engine running.
    const Handle builder = d3dCreateMeshBuilder(nullptr);
    ASSERT_NE(builder, 0);
    EXPECT_STREQ(d3dGetClassName(builder), "Builder");
    EXPECT_EQ(d3dAddRef(builder), 2);
    EXPECT_EQ(d3dRelease(builder), 1);
    EXPECT_EQ(d3dRelease(builder), 0);
    // The handle is dead: it names nothing, even after its slot is reused.
    const Handle other = d3dCreateFrame(nullptr, 0);
    // Every query on the dead handle gives its empty answer: no class name and zero vertices.
    // AddRef answers 0 rather than bringing the object back.
    EXPECT_STREQ(d3dGetClassName(builder), "");
    EXPECT_EQ(d3dGetVertexCountMB(builder), 0);
    EXPECT_EQ(d3dAddRef(builder), 0);
    // Releasing the frame that filled the slot is what brings the live count back to where it
    // started.
    d3dRelease(other);
    EXPECT_EQ(d3dGetObjectCount(), before);
}

TEST(VexomObjects, AFrameHoldsItsVisualsAndChildren) {
    const int32_t before = d3dGetObjectCount();
    const Handle frame = d3dCreateFrame(nullptr, 0);
    const Handle child = d3dCreateFrame(nullptr, frame);
    const Handle builder = d3dCreateMeshBuilder(nullptr);
    // AddVisual returns 1 and the child frame takes its own reference to the builder, so the
    // builder survives the caller's release two lines below.
    ASSERT_EQ(d3dAddVisual(child, builder), 1);
    d3dRelease(builder);
    d3dRelease(child);
    // Only the frame is still held by the caller; its hierarchy lives on.
    const Handle visual = d3dGetVisual(d3dGetChild(frame, 0), 0);
    EXPECT_EQ(visual, builder);
    d3dRelease(visual);
    d3dRelease(child); // the reference d3dGetChild gave
    // The caller's last reference to the top frame goes here, and the child and builder go with
    // it, as the object count confirms.
    d3dRelease(frame);
    EXPECT_EQ(d3dGetObjectCount(), before);
}

TEST(VexomObjects, FramesRefuseLoops) {
    const Handle a = d3dCreateFrame(nullptr, 0);
    const Handle b = d3dCreateFrame(nullptr, a);
    // b is already a's child, so putting a under b would close a cycle. The call is refused with
    // 0, like making a its own child or its own visual.
    EXPECT_EQ(d3dAddChild(b, a), 0);
    EXPECT_EQ(d3dAddChild(a, a), 0);
    EXPECT_EQ(d3dAddVisual(a, a), 0);
    // Moving a child to another parent takes it from the first.
    const Handle c = d3dCreateFrame(nullptr, 0);
    // Reparenting returns 1, and a's child count drops from 1 to 0.
    EXPECT_EQ(d3dAddChild(c, b), 1);
    EXPECT_EQ(d3dGetChildCount(a), 0);
    EXPECT_EQ(d3dGetChildCount(c), 1);
    for (Handle h : {a, b, c})
        d3dRelease(h);
}

TEST(VexomObjects, InitFillsTheRecordAndQuitReleasesEverything) {
    const int32_t before = d3dGetObjectCount();
    const Handle view = d3dCreateView(64, 48);
    DeviceRecord record;
    // The flags passed to d3dInit, 18 here, are copied into the record unchanged.
    ASSERT_EQ(d3dInit(view, &record, 18), 1);
    EXPECT_EQ(record.window, view);
    EXPECT_STREQ(d3dGetClassName(record.scene), "Frame");
    EXPECT_STREQ(d3dGetClassName(record.camera), "Frame");
    EXPECT_STREQ(d3dGetClassName(record.viewport), "Viewport");
    EXPECT_EQ(record.driverFlags, 18);
    // These are the values the engine reports right after start; the device width follows the
    // 64-pixel view.
    EXPECT_EQ(d3dGetBack(&record), 5000.0f);
    EXPECT_EQ(d3dGetDxVersion(&record), 5);
    EXPECT_EQ(d3dGetDeviceWidth(&record), 64);
    // d3dQuit returns 1 and zeroes the handles it released. Rendering with the emptied record then
    // fails with 0.
    EXPECT_EQ(d3dQuit(&record), 1);
    EXPECT_EQ(record.scene, 0);
    EXPECT_EQ(record.device, 0);
    EXPECT_EQ(d3dRender(&record), 0);
    // The view was made by the caller, not by d3dInit, so it is released on its own. Only after
    // that does the object count return to where it began.
    d3dRelease(view);
    EXPECT_EQ(d3dGetObjectCount(), before);
    // With a zero view handle, d3dInit is refused.
    EXPECT_EQ(d3dInit(0, &record, 0), 0) << "no view";
}

TEST(VexomFrames, AChildFramesWorldPositionComposesItsParents) {
    const Handle parent = d3dCreateFrame(nullptr, 0);
    const Handle child = d3dCreateFrame(nullptr, parent);
    d3dSetPosition(parent, 0, 10, 0, 0);
    d3dSetOrientation(parent, 0, 1, 0, 0, 0, 1, 0); // its z axis along scene x
    // The child's +z of 5 runs along the parent's z axis, which is scene x, so it adds to the
    // parent's 10 and gives (15, 0, 0).
    d3dSetPosition(child, 0, 0, 0, 5);
    Vector inScene;
    const Vector origin;
    d3dFrameToScene(child, &origin, &inScene);
    expectVector(inScene, {15, 0, 0});
    // The same place asked relative to another frame, and set through it.
    const Handle other = d3dCreateFrame(nullptr, 0);
    d3dSetPosition(other, 0, 0, 0, 3);
    Vector seen;
    d3dGetPosition(child, other, &seen);
    // Seen from the unrotated frame at z = 3, the same point is (15, 0, 0) minus (0, 0, 3).
    expectVector(seen, {15, 0, -3});
    // Setting a position relative to another frame places the child at that frame's origin, scene
    // (0, 0, 3), whatever its parent's transform.
    d3dSetPosition(child, other, 0, 0, 0);
    d3dFrameToScene(child, &origin, &inScene);
    expectVector(inScene, {0, 0, 3});
    for (Handle h : {parent, child, other})
        d3dRelease(h);
}

TEST(VexomFrames, TransformsCombineBeforeOrAfter) {
    const Handle frame = d3dCreateFrame(nullptr, 0);
    // combineReplace throws away the earlier transform, so each half of this test starts from the
    // translation alone.
    d3dAddTranslation(frame, combineReplace, 1, 0, 0);
    d3dAddRotation(frame, combineAfter, 0, 0, 1, pi / 2); // then turn the moved frame
    Vector p;
    const Vector origin;
    d3dFrameToScene(frame, &origin, &p);
    // Moved to (1, 0, 0) and then turned a quarter about z, the origin lands on (0, 1, 0).
    expectVector(p, {0, 1, 0});
    d3dAddTranslation(frame, combineReplace, 1, 0, 0);
    d3dAddRotation(frame, combineBefore, 0, 0, 1, pi / 2); // turn first, then move
    d3dFrameToScene(frame, &origin, &p);
    // Turning the origin first leaves it at the origin, so only the move to (1, 0, 0) remains.
    expectVector(p, {1, 0, 0});
    d3dRelease(frame);
}

class VexomMotion : public EngineFixture {};

TEST_F(VexomMotion, EveryTickTurnsAFrameByItsAngleAboutItsAxis) {
    const Handle frame = keep(d3dCreateFrame(&record, record.scene));
    d3dSetPosition(frame, 0, 0, 0, 60);
    // Axis y, given relative to the scene, at 0.1 radians per tick.
    d3dSetRotation(frame, 0, 0, 1, 0, 0.1f);
    for (int i = 0; i < 5; ++i)
        d3dTick(&record, 1);
    Vector direction, up, position;
    d3dGetOrientation(frame, 0, &direction, &up);
    // The direction starts along +z and has turned 5 × 0.1 = 0.5 radians about y. Up lies on the
    // axis, so it stays (0, 1, 0).
    expectVector(direction, {std::sin(0.5f), 0, std::cos(0.5f)});
    expectVector(up, {0, 1, 0});
    d3dGetPosition(frame, 0, &position);
    expectVector(position, {0, 0, 60}); // it turns in place
    Vector axis;
    float theta = 0;
    // GetRotation reports the per-tick axis and angle as they were set, not the total of 0.5
    // turned so far.
    d3dGetRotation(frame, 0, &axis, &theta);
    expectVector(axis, {0, 1, 0});
    EXPECT_FLOAT_EQ(theta, 0.1f);
}

class VexomProjection : public EngineFixture {};

TEST_F(VexomProjection, AScenePointLandsOnItsPixel) {
    // Field 0.5 over the longer side (200 pixels): 200 pixels per unit at
    // distance 1, centred on (100, 50).
    struct Case {
        Vector point;
        float x, y;
    };
    // Worked cases, with y growing downward. (0.25, 0.1, 1) gives x = 100 + 200 × 0.25 = 150 and y
    // = 50 − 200 × 0.1 = 30. Halving through depth 2 gives the same pixel. (−1, −0.5, 10) gives
    // 100 − 20 = 80 and 50 + 10 = 60.
    for (const Case c : {Case{{0, 0, 1}, 100, 50},
                         {{0.25f, 0.1f, 1}, 150, 30},
                         {{0.5f, 0.2f, 2}, 150, 30},
                         {{-1, -0.5f, 10}, 80, 60}}) {
        Vector4 out;
        // The output is homogeneous: x / w and y / w give the pixel. The call returns 1 on
        // success.
        ASSERT_EQ(d3dSceneToViewport(&record, &c.point, &out), 1);
        EXPECT_NEAR(out.x / out.w, c.x, 1e-3f);
        EXPECT_NEAR(out.y / out.w, c.y, 1e-3f);
        Vector back;
        // Feeding the homogeneous output back must recover the scene point, which checks the
        // inverse mapping too.
        ASSERT_EQ(d3dViewportToScene(&record, &out, &back), 1);
        expectVector(back, c.point);
    }
}

TEST_F(VexomProjection, TheCameraFrameMovesTheView) {
    // d3dGetCamera hands out a reference, so it is kept for the fixture to release.
    const Handle camera = keep(d3dGetCamera(&record));
    d3dSetPosition(camera, 0, 1, 0, 0);
    const Vector point{1, 0, 4};
    Vector4 out;
    d3dSceneToViewport(&record, &point, &out);
    // With the camera at x = 1, the point (1, 0, 4) lies straight ahead and lands on the centre
    // column, 100.
    EXPECT_NEAR(out.x / out.w, 100, 1e-3f);
    // Turned a quarter about y the camera looks along scene x.
    d3dSetPosition(camera, 0, 0, 0, 0);
    d3dSetOrientation(camera, 0, 1, 0, 0, 0, 1, 0);
    const Vector ahead{4, 0, 0};
    d3dSceneToViewport(&record, &ahead, &out);
    EXPECT_NEAR(out.x / out.w, 100, 1e-3f);
    // w carries the point's distance ahead of the camera, 4 here.
    EXPECT_NEAR(out.w, 4, 1e-4f);
}

} // namespace
} // namespace hozokko::vexom::testing
