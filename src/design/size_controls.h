// The size controls of the 3D design step as a model the window shows: the
// new-size boxes, the "+" and "-" buttons with press-and-hold, the scroll
// bars. Every change of a control's value applies the change at once.
#pragma once

#include <string>
#include <string_view>

#include "design/resize_engine.h"

namespace hozokko {

struct DesignState;
struct LanguageTable;
struct WorkTables;

// Sets a control's value; a changed value applies that direction's change.
// Returns true when the value changed.
bool setSizeValue(WorkTables& work, DesignState& design, int direction, int value,
                  const SceneHooks& scene);

// A key typed in a new-size box whose text is `text` (full-width digits and
// point read as their ASCII forms). Enter with a size above 0 clamps the text into the control's
// range, applies it and returns the box that takes the focus next (W to H to D; D stays); any other
// key returns -1 and does nothing.
int newSizeKey(WorkTables& work, DesignState& design, int direction, const std::string& text,
               int keyCode, const SceneHooks& scene);

// A click on "+" (sign +1) or "-" (sign -1): one step in whole millimetres
// when the result stays within the control's range.
void stepClick(WorkTables& work, DesignState& design, int direction, int sign,
               const SceneHooks& scene);

// Press-and-hold of "+" or "-": press, then one call per 100-ms timer tick
// while held, then release. Nothing happens for the first 9 ticks; from the
// 10th on each tick moves 1 mm while within range; after 100 ticks the
// value stops changing. Returns true when a tick changed the value.
void pressStepButton(DesignState& design, int direction, int sign);
bool stepButtonTick(WorkTables& work, DesignState& design, const SceneHooks& scene);
void releaseStepButton(DesignState& design);

// The thumb of a size control dragged to `value`: the text follows in whole
// millimetres and the change applies at once.
void dragSizeThumb(WorkTables& work, DesignState& design, int direction, int value,
                   const SceneHooks& scene);

// How one row of the size controls shows: the new-size box, its "+" and
// "-" and its scroll bar are enabled together, and disabled for a size the
// work's rules keep fixed (Min = Max). The tooltip tells the range a size
// may take, or that it is fixed.
struct SizeRowView {
    bool enabled = true;
    std::string toolTip;
};
SizeRowView sizeRowView(const DesignState& design, const LanguageTable& language, int direction);

// What the window tells after Enter in a size box holding `typed` (read
// like `newSizeKey` reads it, full-width digits included): nothing for a
// size within the range; the range and the size taken for one that was
// brought into the range; the range for text that is no size at all.
std::string sizeEntryNote(const DesignState& design, const LanguageTable& language, int direction,
                          std::string_view typed);

// The sizes of the opened work into the opened-size and new-size boxes and
// the controls (CInt(size x 10)).
void showOpenedSize(WorkTables& work, DesignState& design, const SceneHooks& scene);

} // namespace hozokko
