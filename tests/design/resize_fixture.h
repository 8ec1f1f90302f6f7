// A small work for the resize engine: parts given by their centre lines,
// with corners taken from the centre lines (the 3D scene computes the real
// box corners; the engine only needs their extent).
#pragma once

#include <gtest/gtest.h>

#include "design/resize_engine.h"
#include <cmath>

#include "application/application_state.h"
#include "base/item_writer.h"
#include "platform/scripted_dialogs.h"

namespace hozokko::testing {

class ResizeFixture : public ::testing::Test {
protected:
    ResizeFixture() {
        scene.updateAllCorners = [this] {
            ++cornerUpdates;
            for (int i = 1; i <= state.work.partCount; ++i) {
                PartRecord& part = state.work.parts[static_cast<std::size_t>(i)];
                // The mesh runs `length` from the start towards the end.
                const float dx = part.endX - part.startX, dy = part.endY - part.startY,
                            dz = part.endZ - part.startZ;
                const float run = std::sqrt(dx * dx + dy * dy + dz * dz);
                const float scale = run > 0 ? part.length / run : 0;
                const Point3 start{part.startX, part.startY, part.startZ};
                const Point3 end{part.startX + dx * scale, part.startY + dy * scale,
                                 part.startZ + dz * scale};
                for (std::size_t k = 0; k < part.corners.size(); ++k)
                    part.corners[k] = k % 2 ? start : end;
            }
        };
        scene.rebuildScene = [this] { ++sceneBuilds; };
    }

    // Appends a part running from start to end.
    int addPart(Point3 start, Point3 end) {
        WorkTables& work = state.work;
        const int index = ++work.partCount;
        PartRecord& part = work.parts[static_cast<std::size_t>(index)];
        part.number = static_cast<int16_t>(index);
        part.startX = start.x, part.startY = start.y, part.startZ = start.z;
        part.endX = end.x, part.endY = end.y, part.endZ = end.z;
        part.length = std::max(
            {std::abs(end.x - start.x), std::abs(end.y - start.y), std::abs(end.z - start.z)});
        return index;
    }

    ResizeRule& rule(int part, int direction) {
        return state.work.parts[static_cast<std::size_t>(part)]
            .rules[static_cast<std::size_t>(direction)];
    }

    PartRecord& part(int index) { return state.work.parts[static_cast<std::size_t>(index)]; }

    // The work as opened: base copy taken, sizes shown.
    void open(float w, float h, float d) {
        WorkTables& work = state.work;
        work.openedPartCount = work.partCount;
        std::copy(work.parts.begin(), work.parts.end(), work.baseParts.begin());
        const float sizes[] = {w, h, d};
        for (std::size_t i = 0; i < 3; ++i) {
            state.design.openedSizeText[i] = formatSingle(sizes[i]);
            state.design.newSizeText[i] = std::to_string(static_cast<int>(sizes[i]));
            state.design.sizeControls[i].value = static_cast<int32_t>(sizes[i] * 10);
        }
    }

    // Centre of the corners' bounding box, as the next build of the scene
    // will find it.
    Point3 boxCentre() {
        scene.updateAllCorners();
        computeWorkBox(state.work, state.design);
        return {(state.design.boxMax.x + state.design.boxMin.x) / 2,
                (state.design.boxMax.y + state.design.boxMin.y) / 2,
                (state.design.boxMax.z + state.design.boxMin.z) / 2};
    }

    ScriptedDialogs dialogs;
    ApplicationState state{dialogs};
    SceneHooks scene;
    int cornerUpdates = 0;
    int sceneBuilds = 0;
};

} // namespace hozokko::testing
