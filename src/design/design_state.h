// What the 3D design step of the main window holds besides the work tables:
// the three size controls with their texts, and the box and centre of the
// work in view.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "work/part_record.h"

namespace hozokko {

// A size control: the value is the size in tenths of a millimetre.
struct SizeControl {
    int32_t value = 0;
    int32_t min = 0;
    int32_t max = 32767;
    int32_t smallChange = 10;
    int32_t largeChange = 100;

    bool operator==(const SizeControl&) const = default;
};

// Press-and-hold of a "+" or "-" button, counted in timer ticks.
struct AutoRepeat {
    int direction = -1; // ruleW, ruleH, ruleD; -1 when no button is held
    int sign = 0;       // +1 for "+", -1 for "-"
    int ticks = 0;
};

struct DesignState {
    // Indexed by direction: W, H, D.
    std::array<SizeControl, 3> sizeControls{};
    // The new-size boxes (whole millimetres as the user sees them).
    std::array<std::string, 3> newSizeText{};
    // The opened-size boxes: the work's size when it was opened.
    std::array<std::string, 3> openedSizeText{};
    // A new-size box whose control has Min = Max is disabled and grey.
    std::array<bool, 3> newSizeEnabled{true, true, true};

    // Bounding box of the corners and the point shown at the middle of the view.
    Point3 boxMin{};
    Point3 boxMax{};
    Point3 viewCentre{7500, 7500, 7500};
    Point3 workCentre{7500, 7500, 7500};
    // Centre the view on the current part instead of the whole work.
    bool centreOnCurrentPart = false;

    AutoRepeat autoRepeat;
};

} // namespace hozokko
