// Small works for the dimension drawing tests: axis-aligned boxes whose
// corners are set directly, the tables of a drawing, recorded dialogs and
// an editor whose labels are measured on a recording surface.
#pragma once

#include <cstdint>
#include <memory>

#include "drawings/dimension_editor.h"
#include "drawings/view_drawing.h"
#include "platform/recording_surface.h"
#include "platform/scripted_dialogs.h"
#include "shell/language_table.h"
#include "work/dimension_line.h"
#include "work/part_record.h"

namespace hozokko::testing {

// The corners of a box from `low` to `high` laid along X: odd points at the
// start (low x), even points at the far end; width along Z, thickness
// along Y, in the order the part records keep them.
inline void setBoxCorners(PartRecord& part, const Point3& low, const Point3& high) {
    const float x0 = low.x, x1 = high.x;
    const float yp = high.y, ym = low.y, zp = high.z, zm = low.z;
    part.corners = {{{x1, yp, zp},
                     {x0, yp, zp},
                     {x1, yp, zm},
                     {x0, yp, zm},
                     {x1, ym, zm},
                     {x0, ym, zm},
                     {x1, ym, zp},
                     {x0, ym, zp},
                     {x0, (ym + yp) / 2, (zm + zp) / 2},
                     {x1, (ym + yp) / 2, (zm + zp) / 2}}};
}

inline int addBox(WorkTables& work, const Point3& low, const Point3& high) {
    const int index = ++work.partCount;
    PartRecord& part = work.parts[static_cast<std::size_t>(index)];
    part.number = static_cast<int16_t>(index);
    setBoxCorners(part, low, high);
    return index;
}

// A 12-point font on a 96-pixel screen is 16 pixels high; with one view
// millimetre a pixel the labels are 16 mm high and " ####.0" 56 mm wide.
inline DeviceSize screenBox() {
    return DeviceSize::fromPixels(400, 300, 96);
}

struct DrawingFixture {
    DrawingFixture() { selectJapanese(shell.language); }

    // A surface over view millimetres 0..400 x 0..300, one pixel each.
    static std::unique_ptr<RecordingSurface> viewSurface() {
        auto surface = std::make_unique<RecordingSurface>(screenBox());
        surface->setScale({0, 0, 400, 300});
        return surface;
    }

    static LabelSize measure(int16_t fontSize) {
        return valueLabelSize(*viewSurface(), fontSize, {});
    }

    // Draws view `view` into the editor's record of it, as the window does.
    void redraw(int view) {
        DrawnView& drawn = editor.drawnView(view);
        drawView(*viewSurface(), view, work, dimensions, editor.contents(), {}, drawn);
        drawn.handleHalf = 3.5;
        editor.viewsRedrawn();
    }
    void redrawAll() {
        for (int view = 1; view <= drawingViewCount; ++view)
            redraw(view);
    }

    const DimensionLine& line(int k) const {
        return dimensions.dimensionLines[static_cast<std::size_t>(k)];
    }

    WorkTables work;
    DimensionTables dimensions;
    ShellState shell;
    ScriptedDialogs dialogs;
    DimensionEditor editor{work, dimensions, shell, dialogs,
                           [](int, int16_t size) { return measure(size); }};
};

} // namespace hozokko::testing
