// The geometry and the texts of one dimension line: its value from two
// measured points, the preview that follows the mouse, the arrowheads, and
// the value as drawn and as typed in the value box.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "drawings/drawing_views.h"
#include "platform/surface.h"
#include "work/dimension_line.h"

namespace hozokko {

// How the next dimension is measured: along the segment between the two
// points ("自動"), only its vertical ("縦") or only its horizontal ("横") part.
enum class DimensionDirection { automatic, vertical, horizontal };

// The kind of line the editor makes; other kinds are texts without lines.
inline constexpr const char* dimensionLineKind = "R";

// The value as drawn, and the text whose size the value's label takes.
inline constexpr const char* valueTextPattern = " ####.0";
// The value as the value box shows it.
inline constexpr const char* valueBoxPattern = "####.0";

// Text sizes of the values are held to 8..20 points when drawn.
inline constexpr int16_t smallestValueSize = 8;
inline constexpr int16_t largestValueSize = 20;

// Arrowheads go inside the extension lines when the line is longer than this.
inline constexpr double insideArrowLength = 15;

inline constexpr Colour dimensionLineColour = 0xFF0000;   // RGB(0, 0, 255)
inline constexpr Colour selectedValueColour = 0x3232FF;   // RGB(255, 50, 50)
inline constexpr Colour measuredSegmentColour = 0x004000; // RGB(0, 64, 0)

struct ViewSegment {
    ViewPoint a;
    ViewPoint b;

    bool operator==(const ViewSegment&) const = default;
};

// The two extension lines and the dimension line of a preview.
struct DimensionPreview {
    ViewSegment extension1;
    ViewSegment extension2;
    ViewSegment dimension;

    bool operator==(const DimensionPreview&) const = default;
};

// The dimension line at distance t beside the measured segment, its
// extension lines reaching 10 % beyond it: to the right of a vertical
// segment, above a horizontal one, along the normal of a slanted one.
DimensionPreview previewDimensionLine(const ViewSegment& measured, float t);

// The distance of `mouse` from the line through the measured segment, as
// the preview takes it: the dimension line then passes through the mouse.
float previewDistance(const ViewSegment& measured, const ViewPoint& mouse);

// The measured segment after the direction: "横" moves its first end to the
// second end's height, "縦" to the second end's horizontal place.
ViewSegment alignMeasured(const ViewSegment& measured, DimensionDirection direction);

// The value between two measured points on the 0.05-mm grid; in the front
// view the four coordinates are snapped to the grid first.
float measuredValue(int view, const ViewPoint& first, const ViewPoint& second,
                    DimensionDirection direction);

// The four strokes of the arrowheads of the line from e1 to e2, each of
// length `arrow`: inside when the line is longer than 15 mm, else outside.
std::array<ViewSegment, 4> arrowStrokes(const ViewPoint& e1, const ViewPoint& e2, double arrow);
bool arrowsInside(const ViewPoint& e1, const ViewPoint& e2);

// " ####.0": 305.95 as " 306.0", 0.5 as " .5".
std::string dimensionValueText(float value);
// "####.0" for the value box.
std::string valueBoxText(float value);
// The number the value box stores: the typed text's number to one decimal;
// text that is no number gives 0 (the line is deleted).
float valueFromBox(std::string_view text);

int16_t clampedValueSize(int16_t fontSize);

} // namespace hozokko
