// Synthetic works for the cut-layout benchmarks: the largest works the
// program lays out, in the materials a beginner's work uses.
#pragma once

#include <memory>
#include <random>

#include <fmt/format.h>

#include "application/application_state.h"
#include "cutlayout/placement.h"
#include "platform/scripted_dialogs.h"
#include "shell/language_table.h"

namespace hozokko::bench {

// Holds one application state wired to scripted dialogs, plus a placement state kept apart from it
// for the benches that lay parts out. Members are built in declaration order, so dialogs must stay
// above state, which is constructed with a reference to it.
struct BenchWork {
    ScriptedDialogs dialogs;
    std::unique_ptr<ApplicationState> state = std::make_unique<ApplicationState>(dialogs);
    PlacementState placement;

    // Every bench work runs with the Japanese language table selected, so texts drawn or measured
    // come from that table.
    BenchWork() { selectJapanese(state->shell.language); }

    // The number given is the count of materials before the push, so it is also the new material's
    // index in workMaterials: the first material is 0, the second 1, and so on. Callers index
    // workMaterials with it. Every material gets a unit price of 500.
    int16_t addMaterial(const char* name, float thickness, float width, float length) {
        MaterialRecord material;
        material.number = static_cast<int16_t>(state->materials.materialCount());
        material.name = name;
        material.thickness = thickness;
        material.width = width;
        material.length = length;
        material.unitPrice = 500;
        state->materials.workMaterials.push_back(material);
        return material.number;
    }

    void addPart(int16_t material, float length, float width) {
        // Pre-increment numbers parts from 1, so the first part sits at index 1 and slot 0 stays
        // unused. The key is the number zero-padded to 16 digits, e.g. part 7 gives
        // "0000000000000007".
        const int32_t index = ++state->work.partCount;
        PartRecord& part = state->work.parts[static_cast<std::size_t>(index)];
        part.key = fmt::format("{:016}", index);
        part.material = material;
        part.length = length;
        part.width = width;
        // Lumber and dowel parts are passed width 0, so only board panels carry a width.
        part.endAngles = {90, 90, 0, 0, 0};
    }
};

// 999 parts (the layout takes its 900) in six materials: lumber pieces of
// every length, board panels, dowels.
inline std::unique_ptr<BenchWork> mixedWork() {
    auto work = std::make_unique<BenchWork>();
    // The fixed seed makes every run build the same 999 parts.
    std::mt19937 random(2024);
    // The result is low + random % (high - low), so it lies from low to high - 1; between(150,
    // 1500) gives 150 to 1499. high must exceed low or the modulo divides by zero.
    const auto between = [&](int low, int high) {
        return static_cast<float>(low +
                                  static_cast<int>(random() % static_cast<unsigned>(high - low)));
    };
    const int16_t oneByFour = work->addMaterial("1x4", 19, 89, 1820);
    const int16_t twoByFour = work->addMaterial("2x4", 38, 89, 1820);
    const int16_t oneBySix = work->addMaterial("1x6", 19, 140, 1820);
    const int16_t plywood12 = work->addMaterial("合板12", 12, 910, 1820);
    const int16_t plywood18 = work->addMaterial("合板18", 18, 910, 1820);
    const int16_t dowel = work->addMaterial("丸棒", 24, 24, 910);
    for (int i = 0; i < 999; ++i) {
        // The remainder cycles through the six materials. Of the 999 parts, the cases 0 to 2 get
        // 167 each and the cases 3 to 5 get 166 each.
        switch (i % 6) {
        case 0:
            work->addPart(oneByFour, between(150, 1500), 0);
            break;
        case 1:
            work->addPart(twoByFour, between(300, 1700), 0);
            break;
        case 2:
            work->addPart(oneBySix, between(150, 1200), 0);
            break;
        case 3:
            work->addPart(plywood12, between(150, 900), between(80, 600));
            break;
        case 4:
            work->addPart(plywood18, between(200, 1200), between(100, 800));
            break;
        default:
            work->addPart(dowel, between(100, 800), 0);
            break;
        }
    }
    return work;
}

// 900 small panels on boards: many pieces per stock, many corner points.
inline std::unique_ptr<BenchWork> smallPanels() {
    auto work = std::make_unique<BenchWork>();
    // The seed is fixed, so lengths always fall from 60 to 199 and widths from 40 to 139.
    std::mt19937 random(7);
    const int16_t plywood = work->addMaterial("合板9", 9, 910, 1820);
    for (int i = 0; i < 900; ++i)
        work->addPart(plywood, static_cast<float>(60 + random() % 140),
                      static_cast<float>(40 + random() % 100));
    return work;
}

} // namespace hozokko::bench
