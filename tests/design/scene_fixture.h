// A work scene on a small view over a state with two materials (a board and
// a dowel) and the default palette; parts are added by their record fields.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "application/application_state.h"
#include "design/scene_builder.h"
#include "platform/scripted_dialogs.h"
#include "platform/vexom/vexom.h"
#include "shell/palette.h"

namespace hozokko::testing {

// Fixture that counts engine objects at SetUp, fills a two-material state and starts a 160 x 120
// scene. TearDown destroys the scene and expects the count back where it began.
class WorkSceneFixture : public ::testing::Test {
protected:
    static constexpr int16_t board = 0; // 90 x 18
    static constexpr int16_t dowel = 1; // 18 across, a round bar

    void SetUp() override {
        // The count is taken before the scene exists, so anything a test leaves alive shows up in
        // TearDown.
        baseline_ = vexom::d3dGetObjectCount();
        state.shell.language.languageCode = "JP";
        state.shell.programFolder = HOZOKKO_DEFAULT_DATA_DIR;
        buildDefaultPalette(state.shell.palette);
        MaterialRecord boardMaterial;
        boardMaterial.name = "Board90x18";
        boardMaterial.thickness = 18;
        boardMaterial.width = 90;
        boardMaterial.colour = woodColour;
        boardMaterial.groupType = "1";
        MaterialRecord dowelMaterial = boardMaterial;
        dowelMaterial.name = "Dowel18";
        dowelMaterial.width = 18;
        dowelMaterial.groupType = roundBarGroup;
        // Vector order matches the constants: index 0 is the board and index 1 the dowel.
        state.materials.workMaterials = {boardMaterial, dowelMaterial};
        scene = std::make_unique<WorkScene>(state.sceneTables(), 160, 120);
        // If the engine does not start, the ASSERT ends this SetUp and the test body does not run.
        ASSERT_EQ(scene->startEngine(), EngineStart::started);
        scene->setSceneBuilt(true);
    }

    void TearDown() override {
        // The scene is released before the check so its own objects are counted as gone.
        scene.reset();
        EXPECT_EQ(vexom::d3dGetObjectCount(), baseline_) << "engine objects left alive";
    }

    // A textured part starting at `start`, with the rotations given.
    PartRecord& addPart(int16_t material, float length, Point3 start, double kind = 1,
                        float rotX = 0, float rotY = 0, float rotZ = 0, float rotExtra = 0) {
        WorkTables& work = state.work;
        // Parts are numbered from 1; addPart never fills record 0.
        const int index = ++work.partCount;
        PartRecord& part = work.parts[static_cast<std::size_t>(index)];
        part.number = static_cast<int16_t>(index);
        part.material = material;
        // Only the start is set; the end coordinates are left for the scene to read back from the
        // built mesh.
        part.length = length;
        part.textured = true;
        part.kind = kind;
        part.rotX = rotX, part.rotY = rotY, part.rotZ = rotZ, part.rotExtra = rotExtra;
        part.startX = start.x, part.startY = start.y, part.startZ = start.z;
        part.colour = woodColour;
        // Returns the record so a test can set further fields, such as selected.
        return part;
    }

    PartRecord& part(int index) { return state.work.parts[static_cast<std::size_t>(index)]; }

    ScriptedDialogs dialogs;
    ApplicationState state{dialogs};
    std::unique_ptr<WorkScene> scene;

private:
    int32_t baseline_ = 0;
};

} // namespace hozokko::testing
