// The printed sheet of the dimension drawing: the three views in their
// frames in third-angle arrangement, the title block with the heading, the
// print date, the author and nine notes, and the program's title. The views
// are drawn as vectors at the target's resolution, looking as the screen's
// boxes would stretched over their cells.
#pragma once

#include <array>
#include <string>

#include "base/date_time.h"
#include "drawings/drawing_texts.h"
#include "drawings/drawing_views.h"
#include "drawings/drawing_window_rules.h"
#include "platform/dialogs.h"
#include "platform/printers.h"
#include "platform/surface.h"
#include "shell/shell_state.h"
#include "work/dimension_line.h"
#include "work/part_record.h"

namespace hozokko {

// Left and top margin of the sheet, in its units (about a twip each).
inline constexpr double sheetLeft = 300;
inline constexpr double sheetTop = 200;

// The size of one view's cell on the sheet: half the page's width, as high
// as the screen's box is for its width, shrunk to fit two rows of cells
// and then two columns, and rounded down to whole printer pixels.
struct SheetCell {
    double width = 0;
    double height = 0;

    bool operator==(const SheetCell&) const = default;
};
SheetCell sheetCellSize(double pageWidth, double pageHeight, const BoxSize& box,
                        double twipsPerPixelX, double twipsPerPixelY);

// What the title block prints: the header boxes as they stand.
struct TitleBlock {
    std::string title;
    std::string author;
    std::array<std::string, drawingNoteCount> notes;
};

struct DimensionSheet {
    const WorkTables& work;
    const DimensionTables& dimensions;
    // The views' windows as the screen shows them, and the screen's box.
    std::array<ViewWindow, drawingViewCount> windows;
    BoxSize box;
    TitleBlock titleBlock;
    DateTime printDate;
    std::string programTitle;
    SheetTexts texts;
    std::string fontFace;
};

// The sheet as the window prints it when it has just been opened: the
// header's title, author, notes, zoom and pans, and the view boxes of a
// window of the nominal size; printed today.
DimensionSheet workSheet(const WorkTables& work, const DimensionTables& dimensions,
                         const ShellState& shell, const DateTime& printDate);

// Draws the sheet on a surface over the printable area of a landscape page
// whose margins outside it are the surface's page offsets.
void drawDimensionSheet(Surface& surface, const DimensionSheet& sheet);

// The print button: the printer choice, then the sheet on the chosen
// printer. Cancelling prints nothing; a failure is told to the user.
PrintoutResult printDimensionDrawing(Printers& printers, Dialogs& dialogs,
                                     const LanguageTable& language, const PrintJob& job,
                                     const DimensionSheet& sheet);

} // namespace hozokko
