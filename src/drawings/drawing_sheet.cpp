// The dimension drawing's printed sheet and the print button's sequence.
#include "drawings/drawing_sheet.h"

#include <algorithm>
#include <cmath>

#include "base/number_format.h"
#include "drawings/view_drawing.h"

namespace hozokko {

namespace {

// The sheet's scale spans the page's size plus this many units.
constexpr double scaleAllowance = 30;
// Space between the edge of the page and the frames of the cells, in sheet units; sheetCellSize
// counts it twice in each direction.
constexpr double cellMargin = 200;
constexpr double lineGap = 20;
constexpr double titleBlockInset = 100;
constexpr double textInset = 200;
// Point sizes for the title, for the date, author and note lines, and for the program title under
// the frames.
constexpr double headingPoints = 16;
constexpr double textPoints = 12;
constexpr double programTitlePoints = 8;

// Draws a closed frame by returning to the first corner, because polyline does not close the shape
// on its own.
void rectangle(Surface& surface, double left, double top, double right, double bottom) {
    const SurfacePoint corners[] = {
        {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    surface.polyline(corners);
}

// One view drawn into its cell: the view's window mapped onto the cell and
// everything outside the cell cut off.
void drawViewInCell(Surface& surface, const DimensionSheet& sheet, int view, double left,
                    double top, double width, double height) {
    // The page scale is kept so that it can be put back at the end; the frames and the title block
    // that follow are drawn in sheet units.
    const UserScale page = surface.scale();
    const ViewWindow& window = sheet.windows[static_cast<std::size_t>(view - 1)];
    // The ratio of view millimetres to sheet units. The scale set below makes sheet point (left,
    // top) land on the window's top left and (left + width, top + height) on its bottom right, so
    // the view's window fills the cell exactly.
    const double acrossPerUnit = window.width / width;
    const double downPerUnit = window.height / height;
    ViewStyle style;
    style.fontFace = sheet.fontFace;
    // Texts grow with the cell's width in twips compared with the screen box's width, so labels
    // look as they would on a screen box stretched over the cell.
    style.sizeFactor = width * surface.twipsPerUnitX() / sheet.box.width;
    surface.setScale({window.left - left * acrossPerUnit, window.top - top * downPerUnit,
                      page.width * acrossPerUnit, page.height * downPerUnit});
    // The clip is given in view millimetres, so it has to follow setScale; this keeps the drawing
    // from running into the neighbouring cells.
    surface.setClip(window.left, window.top, window.width, window.height);
    DrawnView drawn;
    drawView(surface, view, sheet.work, sheet.dimensions, ViewContents{-1, false}, style, drawn);
    surface.clearClip();
    surface.setScale(page);
}

} // namespace

// The sheet holds references to work and dimensions, so both tables must outlive the returned
// sheet. A zoom of 0 in the header is read as 50, which is scale 1. Only the first
// drawingNoteCount notes are copied.
DimensionSheet workSheet(const WorkTables& work, const DimensionTables& dimensions,
                         const ShellState& shell, const DateTime& printDate) {
    const WorkHeader& header = work.header;
    const BoxSize box = nominalViewBox();
    const ViewPans pans{header.scrollTopH, header.scrollTopV, header.scrollFrontV,
                        header.scrollSideH};
    const int zoom = header.zoom != 0 ? header.zoom : drawingZoomDefault;
    TitleBlock title;
    title.title = header.title;
    title.author = header.author;
    std::copy_n(header.notes.begin(), drawingNoteCount, title.notes.begin());
    return {work,
            dimensions,
            viewWindows(cornerBox(work), zoom, pans, box, box),
            box,
            title,
            printDate,
            programTitle(shell.language, shell.appTitle),
            sheetTexts(shell.language),
            shell.uiFontNameProportional};
}

SheetCell sheetCellSize(double pageWidth, double pageHeight, const BoxSize& box,
                        double twipsPerPixelX, double twipsPerPixelY) {
    // Worked example with page 16000 x 11000 and box 8865 x 6120: w = 8000, h = 5522. The height
    // check needs 2 * (200 + 5522) + 200 = 11644, so both sizes shrink by 11000 / 11644 to 7557 x
    // 5216. The width check then needs 15814, which fits. At 2.4 twips per pixel the result is
    // 7555.2 x 5215.2.
    double w = std::floor(pageWidth / 2);
    // A box with no width falls back to a 4:3 proportion.
    double h = std::floor(w * (box.width > 0 ? box.height / box.width : 0.75));
    if (const double needed = 2 * (cellMargin + h) + sheetTop; needed > pageHeight) {
        const double factor = pageHeight / needed;
        w = std::trunc(w * factor);
        h = std::trunc(h * factor);
    }
    if (const double needed = 2 * (cellMargin + w) + sheetLeft; needed > pageWidth) {
        const double factor = pageWidth / needed;
        w = std::trunc(w * factor);
        h = std::trunc(h * factor);
    }
    // A resolution of zero or less skips the pixel rounding.
    if (twipsPerPixelX > 0)
        w = std::floor(w / twipsPerPixelX) * twipsPerPixelX;
    if (twipsPerPixelY > 0)
        h = std::floor(h / twipsPerPixelY) * twipsPerPixelY;
    return {w, h};
}

void drawDimensionSheet(Surface& surface, const DimensionSheet& sheet) {
    const DeviceSize& device = surface.device();
    const PageOffsets margins = surface.pageOffsets();
    // The full page size is the printable area plus the offsets on both sides, so the cells are
    // sized against the whole sheet of paper.
    const double pageWidth = device.widthTwips + margins.left + margins.right;
    const double pageHeight = device.heightTwips + margins.top + margins.bottom;
    // The sheet's units run from the top left of the printable area.
    surface.setPageOffsets({});
    // The allowance of scaleAllowance units makes the scale slightly larger than the page in both
    // directions.
    surface.setScale({0, 0, pageWidth + scaleAllowance, pageHeight + scaleAllowance});
    const SheetCell cell =
        sheetCellSize(pageWidth, pageHeight, sheet.box, twipsPerInch / device.pixelsPerInchX,
                      twipsPerInch / device.pixelsPerInchY);
    const double w = cell.width;
    const double h = cell.height;
    const double x0 = sheetLeft;
    const double y0 = sheetTop;

    // Third-angle arrangement: top view in the upper left, front view below it, side view to the
    // right of the front view. The upper right cell holds the title block.
    drawViewInCell(surface, sheet, topView, x0, y0, w, h);
    drawViewInCell(surface, sheet, frontView, x0, y0 + h, w, h);
    drawViewInCell(surface, sheet, sideView, x0 + w, y0 + h, w, h);

    surface.setPen({blackColour, 1, LineStyle::solid});
    rectangle(surface, x0, y0, x0 + w, y0 + h);
    rectangle(surface, x0, y0 + h, x0 + w, y0 + 2 * h);
    rectangle(surface, x0 + w, y0 + h, x0 + 2 * w, y0 + 2 * h);
    // The title block frame is set in from the left and the bottom of the upper right cell by
    // titleBlockInset.
    rectangle(surface, x0 + w + titleBlockInset, y0, x0 + 2 * w, y0 + h - titleBlockInset);

    const double X = x0 + w + textInset;
    const double ruleFrom = x0 + w + titleBlockInset;
    const double ruleTo = x0 + 2 * w;
    double Y = y0;
    surface.setTextColour(blackColour);
    // Switches the font and returns the line step for it, which is the text height plus lineGap.
    const auto useFont = [&](double points) {
        surface.setFont({sheet.fontFace, points, false});
        return surface.textHeight() + lineGap;
    };
    // Every rule runs the full width of the title block frame at the current Y.
    const auto rule = [&](LineStyle style) {
        surface.setPen({blackColour, 1, style});
        surface.line(ruleFrom, Y, ruleTo, Y);
    };

    double spacing = useFont(headingPoints);
    surface.text(X, Y, sheet.titleBlock.title);
    Y += spacing;
    // Y has already moved one line down, so this solid rule lies under the title.
    rule(LineStyle::solid);

    spacing = useFont(textPoints);
    Y += spacing;
    std::string dateLine =
        sheet.texts.createdPrefix + formatDate(sheet.printDate, "yyyy/mm/dd") + "    ";
    // The author part is added only when an author is set; otherwise the date line ends with its
    // trailing spaces.
    if (!sheet.titleBlock.author.empty())
        dateLine += sheet.texts.authorPrefix + sheet.titleBlock.author;
    surface.text(X, Y, dateLine);
    Y += spacing;
    rule(LineStyle::solid);
    Y += spacing;
    surface.text(X, Y, sheet.texts.notesHeading);
    // Each note line moves down one step, and its dotted rule is drawn at the same Y as its text.
    for (const std::string& note : sheet.titleBlock.notes) {
        Y += spacing;
        surface.text(X, Y, note);
        rule(LineStyle::dotted);
    }

    useFont(programTitlePoints);
    // The program title is right-aligned to the right edge of the side view's frame, at the bottom
    // of the frames.
    surface.text(x0 + 2 * w - surface.textWidth(sheet.programTitle), y0 + 2 * h,
                 sheet.programTitle);
}

PrintoutResult printDimensionDrawing(Printers& printers, Dialogs& dialogs,
                                     const LanguageTable& language, const PrintJob& job,
                                     const DimensionSheet& sheet) {
    // The callback draws the complete sheet on whichever surface it receives and does not use its
    // integer argument.
    return printAfterChoice(printers, dialogs, drawingWindowTexts(language).printFailed, job,
                            [&sheet](Surface& surface, int32_t) {
                                drawDimensionSheet(surface, sheet);
                                return false;
                            });
}

} // namespace hozokko
