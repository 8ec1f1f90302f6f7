// Building the part meshes and reading the parts' corners and centre lines
// back from them; the sense of every rotation through the old placement codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "application/open_work.h"
#include "design/scene_hooks.h"
#include "design/size_controls.h"
#include "platform/vexom/retained_mode_utility.h"
#include "scene/face.h"
#include "scene_fixture.h"

namespace hozokko::testing {
namespace {

using namespace vexom;

class SceneBuilder : public WorkSceneFixture {
protected:
    // Extent of the eight box corners along each axis.
    Point3 boxExtent(const PartRecord& p) {
        Point3 low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
        for (std::size_t k = 0; k < 8; ++k) {
            low = {std::min(low.x, p.corners[k].x), std::min(low.y, p.corners[k].y),
                   std::min(low.z, p.corners[k].z)};
            high = {std::max(high.x, p.corners[k].x), std::max(high.y, p.corners[k].y),
                    std::max(high.z, p.corners[k].z)};
        }
        return {high.x - low.x, high.y - low.y, high.z - low.z};
    }

    // Opens a shipped sample with its rules into a 320 x 240 view, the
    // data folders under a temporary folder of its own.
    void openSample(const std::string& name) {
        const auto data = std::filesystem::path(::testing::TempDir()) / ("scene-" + name);
        std::filesystem::create_directories(data);
        state.shell.settings.systemDataPath = data.string();
        state.shell.settings.materialDataPath = data.string();
        scene->setViewSize(320, 240);
        OpenWorkRequest request;
        request.folder = HOZOKKO_DEFAULT_DATA_DIR "/samples";
        request.fileName = name;
        request.rulesFile = request.folder + "/def/" + name + "._";
        const OpenWorkResult result = openWork(state, request, makeOpenWorkHooks(*scene));
        ASSERT_TRUE(result.ok()) << result.error;
    }
};

void expectNear(const Point3& actual, const Point3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(SceneBuilder, PartReadsBackItsEndAndItsBox) {
    addPart(board, 600, {7500, 7500, 7500});
    scene->updatePartCorners(1, 3);
    const PartRecord& p = part(1);
    const Point3 start{p.startX, p.startY, p.startZ}, end{p.endX, p.endY, p.endZ};
    EXPECT_EQ(start, (Point3{7500, 7500, 7500}));
    const float run = std::hypot(end.x - start.x, end.y - start.y, end.z - start.z);
    EXPECT_FLOAT_EQ(run, 600);
    expectNear(boxExtent(p), {90, 18, 600}, 0.01f);
    expectNear(p.corners[8], start, 0.01f);
    expectNear(p.corners[9], end, 0.01f);
}

TEST_F(SceneBuilder, CornersDoNotDependOnTheSizeSlider) {
    addPart(board, 433.3f, {7400, 7650, 7320}, 2, 0, 0, 0.7f, 0.3f);
    addPart(board, 250, {7500, 7510, 7530}, 3, 1.1f, 0, 0, 0.2f);
    scene->options.size3d = 10;
    scene->updateAllCorners();
    const std::array<Point3, 10> first = part(1).corners, second = part(2).corners;
    const Point3 end{part(1).endX, part(1).endY, part(1).endZ};
    scene->options.size3d = 37;
    scene->updateAllCorners();
    for (std::size_t k = 0; k < 10; ++k) {
        expectNear(part(1).corners[k], first[k], 0.02f);
        expectNear(part(2).corners[k], second[k], 0.02f);
    }
    EXPECT_EQ((Point3{part(1).endX, part(1).endY, part(1).endZ}), end);
}

TEST_F(SceneBuilder, NegativeLengthIsBuiltAsZero) {
    addPart(board, -50, {7500, 7500, 7500});
    scene->updatePartCorners(1, 3);
    EXPECT_EQ(part(1).length, 0);
    EXPECT_EQ((Point3{part(1).endX, part(1).endY, part(1).endZ}), (Point3{7500, 7500, 7500}));
}

TEST_F(SceneBuilder, RoundBarIsATwentySegmentCylinderOverTheCorners) {
    addPart(dowel, 300, {7500, 7500, 7500});
    scene->updatePartCorners(1, 3);
    const MeshBuilder& mesh = scene->partMesh(1);
    // Ten corner points without faces, then 2 x 20 ring vertices, 20 sides and 2 caps.
    EXPECT_EQ(mesh.VertexCount(), 10 + 40);
    EXPECT_EQ(mesh.FaceCount(), 22);
    expectNear(boxExtent(part(1)), {18, 18, 300}, 0.01f);
    // The cylinder's diameter is the stock's thickness.
    Vector ring0, ring10;
    mesh.GetVertex(10, ring0);
    mesh.GetVertex(10 + 20, ring10);
    const float scale = 240.0f / static_cast<float>(scene->options.size3d);
    EXPECT_NEAR(std::hypot(ring0.x - ring10.x, ring0.y - ring10.y, ring0.z - ring10.z) * scale, 18,
                0.01);
}

TEST_F(SceneBuilder, SelectedPartIsBlueWhateverTheColourOption) {
    addPart(board, 400, {7500, 7500, 7500}).selected = -1;
    addPart(board, 400, {7600, 7500, 7500});
    scene->options.byType = true;
    scene->buildPartMesh(0);
    const Colour blue = D3DRMCreateColorRGBA(0, 0, 1, 1);
    EXPECT_EQ(scene->partMesh(1).Face(0).Color(), blue);
    EXPECT_EQ(scene->partMesh(1).ItemData(), 1);
    EXPECT_NE(scene->partMesh(2).Face(0).Color(), blue);
    EXPECT_EQ(scene->partMesh(2).ItemData(), 0);
}

TEST_F(SceneBuilder, QuickRebuildGivesTheCornersOfTheFullBuild) {
    addPart(board, 600, {7400, 7500, 7500}, 2, 0, 0, 1.5707964f, 0);
    addPart(dowel, 300, {7500, 7600, 7450}, 3, 1.5707964f, 0, 0, 1.5707964f);
    addPart(board, 200, {7550, 7400, 7500}, 1, 0, 0.4f, 0, 0);
    part(3).endOffsets = {0, 10, 0, 0, 10, 0, 0, 0, 0};
    scene->buildPartMesh(0);
    scene->readCornersFromMeshes();
    std::array<std::array<Point3, 10>, 4> full;
    for (int i = 1; i <= 3; ++i)
        full[static_cast<std::size_t>(i)] = part(i).corners;
    scene->rebuildAllAfterResize();
    scene->readCornersFromMeshes();
    for (int i = 1; i <= 3; ++i)
        for (std::size_t k = 0; k < 10; ++k)
            expectNear(part(i).corners[k], full[static_cast<std::size_t>(i)][k], 0.001f);
}

// After a size change and back the work looks exactly as it did when opened:
// each part keeps its own material's colour, texture and material.
TEST_F(SceneBuilder, ResizedAwayAndBackTheWorkLooksAsOpened) {
    ASSERT_NO_FATAL_FAILURE(openSample("TB_desk.dtz"));
    ASSERT_TRUE(scene->render());
    const RgbaImage opened = scene->image();
    const SceneHooks hooks = makeSceneHooks(*scene);
    const int32_t width = state.design.sizeControls[ruleW].value;
    ASSERT_TRUE(setSizeValue(state.work, state.design, ruleW, width + 2000, hooks));
    ASSERT_TRUE(scene->render());
    EXPECT_NE(scene->image().pixels, opened.pixels) << "the wider work looks the same";
    ASSERT_TRUE(setSizeValue(state.work, state.design, ruleW, width, hooks));
    ASSERT_TRUE(scene->render());
    const RgbaImage back = scene->image();
    ASSERT_EQ(back.pixels.size(), opened.pixels.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < back.pixels.size(); ++i)
        differing += back.pixels[i] != opened.pixels[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

// Size steps build only what changed and move what only moved: the scene
// after them has the corners and the picture of a scene built anew.
TEST_F(SceneBuilder, StepsGiveTheSceneOfAFreshBuild) {
    ASSERT_NO_FATAL_FAILURE(openSample("ST_bookshelf.dtz"));
    const SceneHooks hooks = makeSceneHooks(*scene);
    for (const auto& [direction, change] :
         {std::pair{ruleW, 370}, {ruleH, -1230}, {ruleW, 10}, {ruleD, 250}, {ruleH, 10}}) {
        const int32_t value = state.design.sizeControls[static_cast<std::size_t>(direction)].value;
        setSizeValue(state.work, state.design, direction, value + change, hooks);
    }
    ASSERT_TRUE(scene->render());
    const RgbaImage stepped = scene->image();
    std::vector<std::array<Point3, 10>> corners;
    for (int i = 1; i <= state.work.partCount; ++i)
        corners.push_back(part(i).corners);

    WorkScene fresh(state.sceneTables(), 320, 240);
    ASSERT_EQ(fresh.startEngine(), EngineStart::started);
    fresh.options = scene->options;
    fresh.refreshAllParts();
    fresh.readCornersFromMeshes();
    for (int i = 1; i <= state.work.partCount; ++i)
        for (std::size_t k = 0; k < 10; ++k)
            EXPECT_EQ(part(i).corners[k], corners[static_cast<std::size_t>(i - 1)][k])
                << "part " << i << " corner " << k;
    const RgbaImage built = fresh.image();
    ASSERT_EQ(built.pixels.size(), stepped.pixels.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < built.pixels.size(); ++i)
        differing += built.pixels[i] != stepped.pixels[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

// A part whose inputs are unchanged keeps its mesh through a rebuild; a
// part that changed, or whose colouring changed, gets a new one.
TEST_F(SceneBuilder, RebuildKeepsTheMeshesOfUnchangedParts) {
    addPart(board, 300, {7400, 7500, 7500});
    addPart(dowel, 300, {7500, 7500, 7500});
    scene->buildPartMesh(0);
    const int32_t first = scene->partMesh(1).lp(), second = scene->partMesh(2).lp();
    scene->rebuildAllAfterResize();
    EXPECT_EQ(scene->partMesh(1).lp(), first);
    EXPECT_EQ(scene->partMesh(2).lp(), second);
    part(2).length = 320;
    scene->rebuildAllAfterResize();
    EXPECT_EQ(scene->partMesh(1).lp(), first);
    EXPECT_NE(scene->partMesh(2).lp(), second);
    EXPECT_EQ(scene->partMesh(2).VertexCount(), 10 + 40) << "the round bar stays round";
    scene->options.byType = true;
    scene->rebuildAllAfterResize();
    EXPECT_NE(scene->partMesh(1).lp(), first);
}

TEST_F(SceneBuilder, FewerPartsLeaveNoMeshBehind) {
    for (int i = 0; i < 3; ++i)
        addPart(board, 300, {7400.0f + 100 * static_cast<float>(i), 7500, 7500});
    scene->rebuildAllAfterResize();
    EXPECT_EQ(scene->workFrame().VisualCount(), 3);
    state.work.partCount = 1;
    scene->rebuildAllAfterResize();
    EXPECT_EQ(scene->workFrame().VisualCount(), 1);
    EXPECT_EQ(scene->partMesh(2).lp(), 0);
}

TEST_F(SceneBuilder, PickFindsThePartUnderThePixel) {
    // Upright, its 90-mm face to the viewer.
    addPart(board, 600, {7500, 7200, 7500}, 2, 0, 0, 0, 1.5707964f);
    scene->updateAllCorners();
    scene->refreshAllParts();
    EXPECT_EQ(scene->pickPart(80, 60), 1);
    EXPECT_EQ(scene->pickPart(2, 2), 0);
}

TEST_F(SceneBuilder, OldEngineIsRefusedWithItsMessage) {
    EXPECT_TRUE(acceptEngineVersion(5, dialogs, state.shell.language));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(acceptEngineVersion(4, dialogs, state.shell.language));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "このプログラムはDirectX5のInterpolatorオブジェクトを使う"
                                        "ので、このシステムでは動作しません。");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::warning);
}

// One part of each old placement code: the end read back from the mesh must
// lie where the conversion put it, `length` along the axis the code names.
TEST_F(SceneBuilder, OldPlacementsOpenWithTheirEndsWhereTheConversionPutThem) {
    const auto data = std::filesystem::path(::testing::TempDir()) / "scene-placements";
    std::filesystem::create_directories(data);
    state.shell.settings.systemDataPath = data.string();
    OpenWorkRequest request;
    request.folder = HOZOKKO_TEST_DATA_DIR "/work";
    request.fileName = "placements.dtf";
    const OpenWorkResult result = openWork(state, request, makeOpenWorkHooks(*scene));
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(state.work.partCount, 6);
    const Point3 axes[] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const PartRecord& p = part(i);
        ASSERT_EQ(p.legacyPlacement, i);
        const Point3 axis = axes[i - 1];
        EXPECT_FLOAT_EQ(p.endX, p.startX + p.length * axis.x);
        EXPECT_FLOAT_EQ(p.endY, p.startY + p.length * axis.y);
        EXPECT_FLOAT_EQ(p.endZ, p.startZ + p.length * axis.z);
        // Width and thickness lie as the code says: along Y the thickness
        // for codes 1 and 2, the width for 4 and 5.
        const Point3 extent = boxExtent(p);
        const float expectedY[] = {18, 18, 300, 90, 90, 350};
        EXPECT_NEAR(extent.y, expectedY[i - 1], 0.01);
    }
    // The work's box is centred on 7500 and its size comes from the corners.
    EXPECT_NEAR((state.design.boxMin.x + state.design.boxMax.x) / 2, 7500, 0.05);
    EXPECT_GT(state.work.workSize[0], 0);
}

} // namespace
} // namespace hozokko::testing
