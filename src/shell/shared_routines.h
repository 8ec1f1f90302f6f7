// Small routines the drawing, layout and print windows share: the angle and
// distance of lines, fixed-width text columns and the folder picker.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "shell/shell_state.h"

namespace hozokko {

// Angle of the line from (x1, y1) to (x2, y2) in radians, in (-pi, pi].
float lineAngle(float x1, float y1, float x2, float y2);

// Signed distance of (px, py) from the line through (x1, y1) and (x2, y2);
// the sign tells the side and follows the line's direction.
float pointLineDistance(float x1, float y1, float x2, float y2, float px, float py);

// Text in a column of `width` half-width places, for printed tables: in
// Japanese the padded text becomes full-width and keeps round(width / 2)
// characters (a full-width character fills two places); in the other
// language it becomes half-width and is cut the same way. padRight aligns
// left (blanks appended), padLeft aligns right (blanks prepended).
std::string padRight(std::string_view text, int width, const LanguageTable& language);
std::string padLeft(std::string_view text, int width, const LanguageTable& language);

// Full-width and half-width forms: ASCII and the blank, and the katakana
// with their voiced marks. Other characters are kept.
std::string toFullWidth(std::string_view text);
std::string toHalfWidth(std::string_view text);

// The folder the user picks; the start folder when the user cancels.
std::string pickFolder(Dialogs& dialogs, const std::string& title, const std::string& startFolder);

} // namespace hozokko
