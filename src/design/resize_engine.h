// The resize engine: a new width, height or depth recomputes every part from
// the work as opened (`baseParts`), repeats the parts that repeat, and centres
// the work again on 7500. Any sequence of changes is reversible: the result
// depends only on the three sizes.
#pragma once

#include <functional>

namespace hozokko {

struct DesignState;
struct WorkTables;
struct WorkTables;

// What the 3D scene does for the engine; empty functions do nothing.
struct SceneHooks {
    // Recomputes the 10 corners of every part from its mesh.
    std::function<void()> updateAllCorners;
    // Rebuilds every part's mesh after the tables changed.
    std::function<void()> rebuildScene;
};

// Apply the change of one direction (ruleW, ruleH, ruleD): run when the value
// of that size control changes.
void applySizeChange(WorkTables& work, DesignState& design, int direction, const SceneHooks& scene);
inline void applyWidthChange(WorkTables& work, DesignState& design, const SceneHooks& scene) {
    applySizeChange(work, design, 0, scene);
}
inline void applyHeightChange(WorkTables& work, DesignState& design, const SceneHooks& scene) {
    applySizeChange(work, design, 1, scene);
}
inline void applyDepthChange(WorkTables& work, DesignState& design, const SceneHooks& scene) {
    applySizeChange(work, design, 2, scene);
}

// After the rules were edited: every coordinate from the base through all
// three rules, the limits from the rules, then the three changes again.
void applyAllRules(WorkTables& work, DesignState& design, const SceneHooks& scene);

// Appends the repeat copies of every part that repeats (W, H, D per part).
void rebuildRepeats(WorkTables& work);

// Brings the centre of the corners' bounding box to (7500, 7500, 7500), in
// `parts` and in `baseParts`, and updates `workSize`.
void recentreWork(WorkTables& work, DesignState& design, const SceneHooks& scene);

// Bounding box of the corners of the parts that are not deleted (snapped),
// or only the view centre with the current-part option.
void computeWorkBox(WorkTables& work, DesignState& design);

// Centre of the parts' centre lines (or of the current part's) as the view
// centre.
void computeWorkCentre(WorkTables& work, DesignState& design);

// Min, Max and steps of the size controls from the rules of parts
// 1..partCount, or from the rules held in slot 0 (which also greys out the
// boxes whose control cannot move).
void applySizeLimits(WorkTables& work, DesignState& design, bool fromSlotZero = false);

// The change of one direction: the new size minus the opened size, in mm.
float sizeDelta(const DesignState& design, int direction);

} // namespace hozokko
