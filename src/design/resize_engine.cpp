// Resize engine: rules applied from the base copy, repeats, re-centring.
#include "design/resize_engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/item_reader.h"
#include "base/rounding.h"
#include "base/text_value.h"
#include "design/design_state.h"
#include "work/part_record.h"
#include "work/work_geometry.h"
#include "work/work_tables.h"

namespace hozokko {

namespace {

// World coordinate that each axis is centred on. recentreWork moves the middle of the work's box
// here, and computeWorkBox treats a work centre at 0 or at twice this value (15000) as unset.
constexpr float worldCentre = 7500.0f;
// Picks one coordinate by axis index: 0 is x, 1 is y, and any other value is z. The start, end and
// move helpers below use the same mapping.
float axisOf(const Point3& point, int axis) {
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

// Returns a reference so the caller can write the start coordinate of the chosen axis in place.
float& startOn(PartRecord& part, int axis) {
    return axis == 0 ? part.startX : axis == 1 ? part.startY : part.startZ;
}

float& endOn(PartRecord& part, int axis) {
    return axis == 0 ? part.endX : axis == 1 ? part.endY : part.endZ;
}

float startOf(const PartRecord& part, int axis) {
    return axis == 0 ? part.startX : axis == 1 ? part.startY : part.startZ;
}

float endOf(const PartRecord& part, int axis) {
    return axis == 0 ? part.endX : axis == 1 ? part.endY : part.endZ;
}

// The percentage of a size change that moves a part's start and end along the given axis.
float moveOf(const ResizeRule& rule, int axis) {
    return axis == 0 ? rule.Xmove : axis == 1 ? rule.Ymove : rule.Zmove;
}

// Repeats part `i` along one axis between itself and part `RptNo`.
void repeatAlong(WorkTables& work, int i, int direction) {
    // The rule of the repeat's own direction holds everything for the repeat: the partner part
    // (RptNo), the element size, the interval and RptCount.
    ResizeRule& rule =
        work.parts[static_cast<std::size_t>(i)].rules[static_cast<std::size_t>(direction)];
    if (rule.RptNo <= 0)
        return;
    float* element = direction == 0 ? &rule.RptX : direction == 1 ? &rule.RptY : &rule.RptZ;
    // For width, an unset element size falls back to 1. For height and depth, nothing is repeated
    // when the element plus the interval is zero.
    if (direction == 0) {
        if (*element == 0)
            *element = 1;
    } else if (*element + rule.RptIntrval == 0) {
        return;
    }
    // The partner must be a part index in 1..partCount. Any other number leaves the part
    // unrepeated.
    const int32_t target = cLng(rule.RptNo);
    if (target < 1 || target > work.partCount)
        return;
    const float s = *element;
    const float g = rule.RptIntrval;
    // A pitch of zero or less would repeat without end.
    if (s + g <= 0)
        return;
    const float dist = std::fabs(startOf(work.parts[static_cast<std::size_t>(i)], direction) -
                                 startOf(work.parts[static_cast<std::size_t>(target)], direction));
    // This is the number of copies that fit between the two starts at a pitch of s + g. Example:
    // starts 1000 apart, s = 50, g = 150 gives n = floor((1000 - 50) / 200) = 4.
    const double n = intFloor((dist - s) / (s + g));
    if (n <= 0)
        return;
    // The leftover span is split over the n + 1 gaps and added to each pitch. With the numbers
    // above it is (1000 - 200 * 5) / 5 = 0, so the copies start 200, 400, 600 and 800 past the
    // original.
    float extra = (dist - (s + g) * static_cast<float>(n + 1)) / static_cast<float>(n + 1);
    // Height and depth repeats whose step (RptCount) is 1 keep the plain pitch without spreading.
    if (direction != 0 && rule.RptCount == 1)
        extra = 0;
    for (int j = 1; j <= n; ++j) {
        const int32_t copy = appendPartCopy(work, i);
        if (copy == 0)
            return; // the table is full
        PartRecord& added = work.parts[static_cast<std::size_t>(copy)];
        const PartRecord& original = work.parts[static_cast<std::size_t>(i)];
        // Only the repeat axis of the copy's start and end is set here, offset by j pitches from
        // the original. The copy then gets a key made from its own index.
        const float step = (s + g + extra) * static_cast<float>(j);
        startOn(added, direction) = startOf(original, direction) + step;
        endOn(added, direction) = endOf(original, direction) + step;
        added.key = makePartKey(copy);
    }
}

} // namespace

// Both sizes are read from the text boxes in mm. For example, opened "1800" and new "2000" give
// 200.
float sizeDelta(const DesignState& design, int direction) {
    const auto d = static_cast<std::size_t>(direction);
    return static_cast<float>(textValue(design.newSizeText[d]) -
                              textValue(design.openedSizeText[d]));
}

// Walks the parts as opened only, so copies are never repeated themselves. Callers reset partCount
// to openedPartCount first; otherwise the copies of earlier calls would stay and pile up.
void rebuildRepeats(WorkTables& work) {
    for (int i = 1; i <= work.openedPartCount; ++i)
        for (int direction = 0; direction < 3; ++direction)
            repeatAlong(work, i, direction);
}

void applySizeChange(WorkTables& work, DesignState& design, int direction,
                     const SceneHooks& scene) {
    const auto d = static_cast<std::size_t>(direction);
    // The control holds tenths of a mm. When it disagrees with the text, the text takes the
    // whole-mm part, so 18005 gives "1800".
    const int32_t value = design.sizeControls[d].value;
    if (static_cast<double>(value) != 10.0 * textValue(design.newSizeText[d]))
        design.newSizeText[d] = std::to_string(static_cast<int32_t>(intFloor(value / 10.0)));
    // Drops every repeat copy made for the previous size. rebuildRepeats below makes them again
    // from the new positions.
    work.partCount = work.openedPartCount;
    const float delta = sizeDelta(design, direction);
    // Each value is computed from the base copy, never from the current one, so steps do not
    // accumulate. Example: a delta of 200 with Length 50 gives the base length + 100, whatever
    // sizes came before. A zero percentage leaves that value as it is now.
    for (int i = 1; i <= work.openedPartCount; ++i) {
        PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        PartRecord& base = work.baseParts[static_cast<std::size_t>(i)];
        const ResizeRule& rule = part.rules[d];
        if (rule.Length != 0)
            part.length = base.length + delta * rule.Length / 100;
        if (const float move = moveOf(rule, direction); move != 0) {
            startOn(part, direction) = startOn(base, direction) + delta * move / 100;
            endOn(part, direction) = endOn(base, direction) + delta * move / 100;
        }
        if (rule.Wide != 0)
            part.width = base.width + delta * rule.Wide / 100;
    }
    // Repeats come after the moves, so their spacing uses the new starts. They come before
    // recentring, so the copies are shifted along with the rest.
    rebuildRepeats(work);
    recentreWork(work, design, scene);
    if (scene.rebuildScene)
        scene.rebuildScene();
}

// Unlike applySizeChange, this walks every part in 1..partCount, copies included. For each of the
// three rules in turn, it writes length, start and end without checking for zero percentages.
void applyAllRules(WorkTables& work, DesignState& design, const SceneHooks& scene) {
    const std::array<float, 3> delta = {sizeDelta(design, 0), sizeDelta(design, 1),
                                        sizeDelta(design, 2)};
    for (int i = 1; i <= work.partCount; ++i) {
        PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        PartRecord& base = work.baseParts[static_cast<std::size_t>(i)];
        for (std::size_t r = 0; r < 3; ++r) {
            const ResizeRule& rule = part.rules[r];
            part.length = base.length + delta[r] * rule.Length / 100;
            for (int axis = 0; axis < 3; ++axis) {
                const float move = moveOf(rule, axis) / 100 * delta[static_cast<std::size_t>(axis)];
                startOn(part, axis) = startOn(base, axis) + move;
                endOn(part, axis) = endOn(base, axis) + move;
            }
        }
    }
    // Limits come from every part, and later parts override earlier ones. The controls hold
    // tenths, so a Wmin of 900 gives 9000.
    for (int i = 1; i <= work.partCount; ++i) {
        const PartRecord& part = work.parts[static_cast<std::size_t>(i)];
        for (std::size_t r = 0; r < 3; ++r) {
            SizeControl& control = design.sizeControls[r];
            if (part.rules[r].Wmin != 0)
                control.min = cInt(part.rules[r].Wmin * 10.0);
            if (part.rules[r].Wmax != 0)
                control.max = cInt(part.rules[r].Wmax * 10.0);
        }
    }
    // The three single-direction changes run again under the new limits. Each one resets partCount
    // and recentres.
    for (int direction = 0; direction < 3; ++direction)
        applySizeChange(work, design, direction, scene);
    recentreWork(work, design, scene);
    if (scene.rebuildScene)
        scene.rebuildScene();
}

void computeWorkBox(WorkTables& work, DesignState& design) {
    // With no parts, the box comes from cornerBox alone and the view goes to the world centre.
    if (work.partCount == 0) {
        const WorkBox box = cornerBox(work);
        design.boxMin = box.min;
        design.boxMax = box.max;
        design.viewCentre = {worldCentre, worldCentre, worldCentre};
    } else if (design.centreOnCurrentPart && work.currentPart >= 1 &&
               work.currentPart <= work.partCount) {
        // With the current-part option, only the view centre moves, to the snapped middle of that
        // part. boxMin and boxMax keep what they held.
        const PartRecord& part = work.parts[static_cast<std::size_t>(work.currentPart)];
        design.viewCentre = {snapToGrid((part.startX + part.endX) / 2),
                             snapToGrid((part.startY + part.endY) / 2),
                             snapToGrid((part.startZ + part.endZ) / 2)};
    } else {
        const WorkBox box = cornerBox(work);
        design.viewCentre = {worldCentre, worldCentre, worldCentre};
        design.boxMin = box.min;
        design.boxMax = box.max;
    }
    const Point3& centre = design.workCentre;
    // A work centre with any coordinate at 0 or 15000 is reset to the world centre, and the view
    // centre follows it.
    for (float value : {centre.x, centre.y, centre.z}) {
        if (value == 0 || value == 15000) {
            design.workCentre = {worldCentre, worldCentre, worldCentre};
            design.viewCentre = design.workCentre;
            break;
        }
    }
}

void computeWorkCentre(WorkTables& work, DesignState& design) {
    // The current part's snapped midpoint is used unless one of its coordinates is 0; in that case
    // the world centre is used.
    if (design.centreOnCurrentPart && work.currentPart >= 1 && work.currentPart <= work.partCount) {
        const PartRecord& part = work.parts[static_cast<std::size_t>(work.currentPart)];
        design.workCentre = {snapToGrid((part.startX + part.endX) / 2),
                             snapToGrid((part.startY + part.endY) / 2),
                             snapToGrid((part.startZ + part.endZ) / 2)};
        if (design.workCentre.x == 0 || design.workCentre.y == 0 || design.workCentre.z == 0)
            design.workCentre = {worldCentre, worldCentre, worldCentre};
    } else {
        // Without the option, or without a valid current part, the centre comes from the parts'
        // centre lines.
        design.workCentre = centreOfCentreLines(work);
    }
    design.viewCentre = design.workCentre;
}

void recentreWork(WorkTables& work, DesignState& design, const SceneHooks& scene) {
    // Corners are read back from the meshes first, so the box reflects the positions just
    // computed.
    if (scene.updateAllCorners)
        scene.updateAllCorners();
    computeWorkBox(work, design);
    // The size and the shift always come from the whole work's box; with the
    // current-part option the box would otherwise be left from an earlier call.
    const bool partOnly = design.centreOnCurrentPart;
    design.centreOnCurrentPart = false;
    computeWorkBox(work, design);
    work.workSize = {snapToGrid(design.boxMax.x - design.boxMin.x),
                     snapToGrid(design.boxMax.y - design.boxMin.y),
                     snapToGrid(design.boxMax.z - design.boxMin.z)};
    // This shift puts the middle of the box on the world centre. Example: an x box of 1000..3000
    // gives size 2000 and shift 7500 - 1000 - 1000 = 5500, so the box becomes 6500..8500.
    const Point3 shift{worldCentre - work.workSize[0] / 2 - design.boxMin.x,
                       worldCentre - work.workSize[1] / 2 - design.boxMin.y,
                       worldCentre - work.workSize[2] / 2 - design.boxMin.z};
    // The option is restored before the parts move; the shift does not depend on it.
    design.centreOnCurrentPart = partOnly;
    for (int i = 1; i <= work.partCount; ++i) {
        // The base copy is shifted too, so later size changes, which start from it, land centred.
        for (auto* table : {&work.parts, &work.baseParts}) {
            PartRecord& part = (*table)[static_cast<std::size_t>(i)];
            for (int axis = 0; axis < 3; ++axis) {
                startOn(part, axis) += axisOf(shift, axis);
                endOn(part, axis) += axisOf(shift, axis);
            }
        }
    }
    // The current part is left unselected after every recentre.
    if (work.currentPart >= 1 && work.currentPart <= work.partCount)
        work.parts[static_cast<std::size_t>(work.currentPart)].selected = 0;
}

void applySizeLimits(WorkTables& work, DesignState& design, bool fromSlotZero) {
    // For min and max, later parts override earlier ones. A non-zero RptCount sets both steps of
    // the control, in tenths like the limits.
    const auto limitFrom = [&design](const PartRecord& part) {
        for (std::size_t r = 0; r < 3; ++r) {
            const ResizeRule& rule = part.rules[r];
            SizeControl& control = design.sizeControls[r];
            if (rule.Wmin != 0)
                control.min = cInt(rule.Wmin * 10.0);
            if (rule.Wmax != 0)
                control.max = cInt(rule.Wmax * 10.0);
            if (rule.RptCount != 0)
                control.smallChange = control.largeChange = cInt(rule.RptCount * 10.0);
        }
    };
    // Slot 0 holds one set of rules for the whole work. A size box stays enabled only when its
    // control's min and max differ, so a size that cannot change is greyed out.
    if (fromSlotZero) {
        limitFrom(work.parts[0]);
        for (std::size_t r = 0; r < 3; ++r)
            design.newSizeEnabled[r] = design.sizeControls[r].min != design.sizeControls[r].max;
        return;
    }
    for (int i = 1; i <= work.partCount; ++i)
        limitFrom(work.parts[static_cast<std::size_t>(i)]);
}

} // namespace hozokko
