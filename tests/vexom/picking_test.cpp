// Picking: what lies under a pixel, nearest first, and rays cast from a frame.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace hozokko::vexom::testing {
namespace {

class VexomPicking : public EngineFixture {
protected:
    // The visuals under a pixel, nearest first.
    std::vector<Handle> pickedAt(int32_t x, int32_t y) {
        const Handle pick = d3dPick(&record, x, y);
        std::vector<Handle> visuals;
        for (int32_t i = 0; i < d3dPickedCount(pick); ++i) {
            const Handle visual = d3dPickedObject(pick, i);
            // Each visual handle is released as soon as its value is copied, so the returned
            // vector holds handle values to compare against the ones addBox returned.
            visuals.push_back(visual);
            d3dRelease(visual);
        }
        d3dRelease(pick);
        return visuals;
    }
};

TEST_F(VexomPicking, ThePixelAtTheCentreOfAMeshPicksIt) {
    const Handle box = addBox({0, 0, 10}, {1, 1, 1}, D3DRMCreateColorRGB(1, 0, 0));
    d3dRender(&record);
    EXPECT_EQ(pickedAt(100, 50), std::vector<Handle>{box});
    // At z = 9 the front face spans 100 ± 200 / 9, that is 77.8 to 122.2, so column 78 is its
    // leftmost drawn pixel and column 77 lies just outside.
    EXPECT_EQ(pickedAt(78, 50), std::vector<Handle>{box}); // its first pixel drawn
}

TEST_F(VexomPicking, TheBackgroundPicksNothing) {
    addBox({0, 0, 10}, {1, 1, 1}, D3DRMCreateColorRGB(1, 0, 0));
    EXPECT_TRUE(pickedAt(5, 5).empty());
    EXPECT_TRUE(pickedAt(77, 50).empty());
    // Columns -1 and width lie just outside the view on either side, and a pick there must come
    // back empty rather than find the box's row.
    EXPECT_TRUE(pickedAt(-1, 50).empty());
    EXPECT_TRUE(pickedAt(width, 50).empty());
}

TEST_F(VexomPicking, MeshesBehindOneAnotherComeNearestFirst) {
    const Handle far = addBox({0, 0, 30}, {2, 2, 2}, D3DRMCreateColorRGB(0, 1, 0));
    const Handle nearer = addBox({0, 0, 10}, {1, 1, 1}, D3DRMCreateColorRGB(1, 0, 0));
    EXPECT_EQ(pickedAt(100, 50), (std::vector<Handle>{nearer, far}));

    const Handle pick = keep(d3dPick(&record, 100, 50));
    PickDescriptor first;
    ASSERT_EQ(d3dPickedFaceInfo(pick, 0, &first), 1);
    EXPECT_EQ(first.faceIndex, 0); // the face towards the camera
    // The hit lies on the nearer box's front face: its centre z 10 minus its half-size 1.
    EXPECT_NEAR(first.position.z, 9, 1e-4f);
    const Handle frame = keep(d3dPickedFrame(pick, 0));
    Vector position;
    d3dGetPosition(frame, 0, &position);
    // The picked frame is the one addBox placed the box in, so its position is the box centre at z
    // 10, not the hit point at 9.
    EXPECT_NEAR(position.z, 10, 1e-4f);
}

TEST_F(VexomPicking, APickBeyondTheBackPlaneFindsNothing) {
    addBox({0, 0, 6000}, {500, 500, 1}, D3DRMCreateColorRGB(1, 0, 0));
    EXPECT_TRUE(pickedAt(100, 50).empty());
}

TEST_F(VexomPicking, ARayFromAFrameMeetsBothSidesOfFaces) {
    const Handle box = addBox({0, 0, 10}, {1, 1, 1}, D3DRMCreateColorRGB(1, 0, 0));
    // From inside the box the ray meets the inside of its far face.
    const Ray ray{{0, 0, 1}, {0, 0, 10}};
    // A hit at z 11 is the centre 10 plus the half-size 1. That shows the ray starts at the second
    // vector and heads along the first, so it meets the far face from inside.
    const Handle pick = keep(d3dRayPick(record.scene, 0, &ray, 0));
    ASSERT_EQ(d3dRayPickedCount(pick), 1);
    const Handle hit = d3dRayPickedObject(pick, 0);
    EXPECT_EQ(hit, box);
    d3dRelease(hit);
    PickDescriptor info;
    d3dRayPickedFaceInfo(pick, 0, &info);
    EXPECT_NEAR(info.position.z, 11, 1e-4f);
    EXPECT_EQ(info.faceIndex, 2);
}

} // namespace
} // namespace hozokko::vexom::testing
