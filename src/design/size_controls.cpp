// Size control behaviour of the 3D design step.
#include "design/size_controls.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/item_writer.h"
#include "base/rounding.h"
#include "base/text_value.h"
#include "design/design_state.h"
#include "shell/texts.h"
#include "work/part_record.h"

namespace hozokko {

namespace {

// The only key code newSizeKey acts on.
constexpr int enterKey = 13;
// Together with lastTick, press-and-hold acts on ticks 10 to 100 only. At the 100-ms timer that is
// about 1 s of stillness, then at most 91 steps of 1 mm.
constexpr int silentTicks = 9;
constexpr int lastTick = 100;

// direction must be 0, 1 or 2 (width, height, depth); it indexes unchecked.
SizeControl& controlOf(DesignState& design, int direction) {
    return design.sizeControls[static_cast<std::size_t>(direction)];
}

const SizeControl& controlOf(const DesignState& design, int direction) {
    return design.sizeControls[static_cast<std::size_t>(direction)];
}

// A size in millimetres as the boxes show it.
std::string millimetres(double size) {
    return formatDouble(size);
}

} // namespace

// Values are in tenths of a millimetre. The upper bound max(min, max) folds an inverted range onto
// min: with min 300 and max 200, any value becomes 300. An unchanged value returns false before
// applying, so repeated events do not mark the work modified.
bool setSizeValue(WorkTables& work, DesignState& design, int direction, int value,
                  const SceneHooks& scene) {
    SizeControl& control = controlOf(design, direction);
    value = std::clamp(value, control.min, std::max(control.min, control.max));
    if (value == control.value)
        return false;
    control.value = value;
    applySizeChange(work, design, direction, scene);
    // A size the user set is a change to keep; the opened size is not.
    work.workModified = true;
    return true;
}

// Example: "45.67" with min 300 and max 600 stays 45.67 within 30 to 60 mm. The box shows "45.67"
// and cLng(456.7) gives 457. Focus goes 0 to 1, 1 to 2, and 2 stays 2.
int newSizeKey(WorkTables& work, DesignState& design, int direction, const std::string& text,
               int keyCode, const SceneHooks& scene) {
    if (keyCode != enterKey)
        return -1;
    // Text that is no number reads as 0 or less and leaves the box and the control untouched.
    const double typed = typedNumber(text);
    if (typed <= 0)
        return -1;
    SizeControl& control = controlOf(design, direction);
    const double size = std::clamp(typed, control.min / 10.0, control.max / 10.0);
    auto& box = design.newSizeText[static_cast<std::size_t>(direction)];
    box = formatDouble(size);
    setSizeValue(work, design, direction, cLng(size * 10), scene);
    return std::min(direction + 1, 2);
}

// A row needs both its enable flag and a range wider than one value; min == max shows the
// fixed-size tip.
SizeRowView sizeRowView(const DesignState& design, const LanguageTable& language, int direction) {
    const SizeControl& control = controlOf(design, direction);
    SizeRowView view;
    view.enabled =
        design.newSizeEnabled[static_cast<std::size_t>(direction)] && control.min < control.max;
    if (!view.enabled) {
        view.toolTip = text(language, {"この寸法は作品のルールで固定されています。",
                                       "The work's rules keep this size fixed."});
        return view;
    }
    view.toolTip = fmt::format(fmt::runtime(text(language, {"{0} ～ {1} mm の範囲で変えられます。",
                                                            "Can be changed from {0} to {1} mm."})),
                               millimetres(control.min / 10.0), millimetres(control.max / 10.0));
    return view;
}

// Uses the same folded range as setSizeValue. Example: range 30 to 60 mm and typed 75 gives the
// note that 75 mm became 60 mm.
std::string sizeEntryNote(const DesignState& design, const LanguageTable& language, int direction,
                          std::string_view typed) {
    const SizeControl& control = controlOf(design, direction);
    const double low = control.min / 10.0;
    const double high = std::max(control.min, control.max) / 10.0;
    const double size = typedNumber(typed);
    if (size <= 0)
        return fmt::format(
            fmt::runtime(text(language, {"寸法は {0} ～ {1} mm の数値で入力して下さい。",
                                         "Type a size from {0} to {1} mm."})),
            millimetres(low), millimetres(high));
    if (size >= low && size <= high)
        return {};
    return fmt::format(
        fmt::runtime(text(language, {"{0} mm は範囲外のため {1} mm にしました（{2} ～ {3} mm）。",
                                     "{0} mm is outside the range of {2} to {3} mm; the size is "
                                     "now {1} mm."})),
        millimetres(size), millimetres(std::clamp(size, low, high)), millimetres(low),
        millimetres(high));
}

// The step lands on a whole millimetre: value 453, smallChange 10 and sign +1 give floor(46.3) *
// 10 = 460, and sign -1 gives 440. A step that would leave the range is dropped, not clamped.
void stepClick(WorkTables& work, DesignState& design, int direction, int sign,
               const SceneHooks& scene) {
    const SizeControl& control = controlOf(design, direction);
    const int next =
        static_cast<int>(intFloor((control.value + sign * control.smallChange) / 10.0)) * 10;
    if ((sign > 0 && next <= control.max) || (sign < 0 && next >= control.min))
        setSizeValue(work, design, direction, next, scene);
}

// The tick count restarts at 0 on every press.
void pressStepButton(DesignState& design, int direction, int sign) {
    design.autoRepeat = {direction, sign, 0};
}

// A direction below 0 means no button is held. Each acting tick adds exactly 10 tenths without
// snapping. A tick out of range changes nothing but still counts, so the 100-tick limit runs on.
bool stepButtonTick(WorkTables& work, DesignState& design, const SceneHooks& scene) {
    AutoRepeat& repeat = design.autoRepeat;
    if (repeat.direction < 0)
        return false;
    ++repeat.ticks;
    if (repeat.ticks <= silentTicks || repeat.ticks > lastTick)
        return false;
    const SizeControl& control = controlOf(design, repeat.direction);
    const int next = control.value + 10 * repeat.sign;
    if (next < control.min || next > control.max)
        return false;
    return setSizeValue(work, design, repeat.direction, next, scene);
}

void releaseStepButton(DesignState& design) {
    design.autoRepeat = {};
}

// The text shows whole millimetres by flooring: 457 gives "45". Unlike setSizeValue, this applies
// the change and marks the work modified even when the value did not change.
void dragSizeThumb(WorkTables& work, DesignState& design, int direction, int value,
                   const SceneHooks& scene) {
    design.newSizeText[static_cast<std::size_t>(direction)] =
        std::to_string(static_cast<int>(intFloor(value / 10.0)));
    SizeControl& control = controlOf(design, direction);
    control.value = std::clamp(value, control.min, std::max(control.min, control.max));
    applySizeChange(work, design, direction, scene);
    work.workModified = true;
}

void showOpenedSize(WorkTables& work, DesignState& design, const SceneHooks& scene) {
    for (std::size_t d = 0; d < 3; ++d) {
        work.openedSize[d] = work.workSize[d];
        design.openedSizeText[d] = formatSingle(work.openedSize[d]);
    }
    for (int d = 0; d < 3; ++d) {
        // Setting the control fires its change, which shows whole millimetres
        // and applies the fraction as a first delta.
        SizeControl& control = controlOf(design, d);
        const int value = cInt(work.openedSize[static_cast<std::size_t>(d)] * 10.0);
        if (control.value != value) {
            control.value = std::clamp(value, control.min, std::max(control.min, control.max));
            applySizeChange(work, design, d, scene);
        }
    }
}

} // namespace hozokko
