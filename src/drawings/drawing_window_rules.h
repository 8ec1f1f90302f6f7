// What the dimension drawing window decides on its own: the 2 x 2 layout of
// its cells, drag panning and the wheel zoom, and the drawing header's
// fields with their date rules.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "drawings/drawing_views.h"
#include "platform/surface.h"
#include "work/part_record.h"

namespace hozokko {

inline constexpr double twipsPerScreenPixel = 15;

struct DrawingLayoutInput {
    // The inside of the window.
    double innerWidth = 0;
    double innerHeight = 0;
    double toolStripHeight = 750; // Picture4
    double scrollBarWidth = 255;  // VScroll1
    double scrollBarHeight = 255; // HScroll1
};

// Where the controls go: the tool strip over the whole width, the top view
// above the front view, the side view right of the front view and the
// drawing header above it, each view with its scroll bars; in window twips.
struct DrawingLayout {
    SurfaceRect toolStrip;          // Picture4
    SurfaceRect top, front, side;   // Picture1, Picture2, Picture3
    SurfaceRect hScroll1, hScroll2; // under the top view, above the side view
    SurfaceRect vScroll1, vScroll2; // right of the top and of the front view
    SurfaceRect header;             // Frame1

    bool operator==(const DrawingLayout&) const = default;
};

// The layout for the window's inside, each cell a whole multiple of 15
// twips; nothing when a cell would be 100 twips or less (the window keeps
// its previous layout).
std::optional<DrawingLayout> layoutDrawingWindow(const DrawingLayoutInput& input);

// The view box of a window 1200 x 900 pixels inside, with the tool strip and
// scroll bars of their nominal sizes: what a drawing made without a window
// takes as the screen's boxes.
BoxSize nominalViewBox();

// The size the window takes when it is activated: the remembered height
// and 1.33 times that as width.
BoxSize activatedWindowSize(double rememberedHeight);

// A drag in a view released: the pans move by the mouse-down point minus
// the mouse-up point (view millimetres), each rounded to a whole number.
// The top view drops a pan that would leave -7500..7500; the front and the
// side view clamp it.
struct DragPanResult {
    ViewPans pans;
    // The placing rectangle of the view is hidden after the pan.
    bool hideLabelBox = false;
};
DragPanResult dragPan(int view, const ViewPoint& down, const ViewPoint& up, const ViewPans& pans);

// The wheel over the drawing: towards the user (negative delta) one step
// closer up to 100, away one step back down to 1; only while the mouse
// area is one of the views (11, 12, 13).
int16_t wheelZoom(int16_t zoom, int wheelDelta, int16_t mouseOverArea);

// The notes the header shows and prints: the first nine.
inline constexpr int drawingNoteCount = 9;
// A note box holds at most this many characters.
inline constexpr int drawingNoteLength = 30;

// The header's boxes.
struct HeaderFields {
    std::string title;                               // Text1
    std::string author;                              // Text3
    std::array<std::string, drawingNoteCount> notes; // Text2(0..8)
    ViewPans pans;
    std::string createdText; // Label3 (hidden)
    std::string updatedText; // Label4

    bool operator==(const HeaderFields&) const = default;
};

// A created date before 2007/01/01 (an unset date too) is replaced by today.
DateTime keptCreatedDate(const DateTime& created, const DateTime& today);

// "yyyy/mm/dd"; an unset date shows nothing.
std::string shortDateText(const DateTime& date);

// The boxes from the header; the created date rule is applied to the header.
HeaderFields loadHeaderFields(WorkHeader& header, const DateTime& today);
// The header from the boxes; the created date rule again, and today becomes
// the updated date.
void storeHeaderFields(WorkHeader& header, const HeaderFields& fields, const DateTime& today);

// Closing the window marks the work changed when its header differs from
// the snapshot taken when the window was loaded (every field counts).
bool headerChanged(const WorkHeader& snapshot, const WorkHeader& header);

} // namespace hozokko
