// Whole-layout images and sheets of rows with a header and the material list.
#include "cutlayout/layout_export.h"

#include <algorithm>
#include <optional>

#include "base/number_format.h"
#include "base/text_value.h"
#include "cutlayout/material_list.h"
#include "shell/language_table.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

// The left margin holds the stock labels and the right one holds the end views and remaining
// lengths, in layout units. The last three constants are font point sizes.
constexpr double marginLeft = 300;
constexpr double marginRight = 400;
constexpr double headerPoints = 12;
constexpr double listHeadingPoints = 10;
constexpr double listPoints = 9;

std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

int lastStockIndex(const LayoutTables& layout) {
    // highestStock is treated as a count. This gives -1 when there are no stocks, so the loops
    // over stocks do nothing.
    return std::min<int>(layout.highestStock, LayoutTables::lastSlot + 1) - 1;
}

// The longest stock; the window's least layout width when there is none.
double layoutSpan(const LayoutTables& layout) {
    double span = 0;
    for (int s = 0; s <= lastStockIndex(layout); ++s)
        span = std::max<double>(span, layout.stocks[slot(s)].length);
    // The span falls back to 1900 when there are no stocks or all their lengths are 0.
    return span > 0 ? span : 1900;
}

bool rowDrawn(const LayoutTables& layout, int stock) {
    return layout.stockRows[slot(stock)].shown != 0;
}

} // namespace

UserScale wholeLayoutScale(LayoutTables& layout, PlacementState& placement) {
    prepareRows(layout, placement);
    std::optional<double> top;
    double bottom = 0;
    // Only rows with `shown` set count. `top` is the least row top and `bottom` the greatest row
    // bottom. Example: rows 100..900 with span 2000 give left -300, top -100, width 2700, height
    // max(900 + 200 + 100, 400) = 1200. With no row drawn, the result is top -200 and height 400.
    for (int s = 0; s <= lastStockIndex(layout); ++s) {
        if (!rowDrawn(layout, s))
            continue;
        const StockRow& row = layout.stockRows[slot(s)];
        top = top ? std::min<double>(*top, row.top) : row.top;
        bottom = std::max<double>(bottom, row.bottom);
    }
    const double first = top.value_or(0) - 200;
    return {-marginLeft, first, layoutSpan(layout) + marginLeft + marginRight,
            std::max(bottom + 200 - first, 400.0)};
}

LayoutSheets::LayoutSheets(LayoutTables& layout, PlacementState& placement,
                           const MaterialTables& materials, const ShellState& shell,
                           const LayoutDrawingSettings& settings, std::string workTitle)
    : layout_(layout), placement_(placement), materials_(materials), shell_(shell),
      settings_(settings), workTitle_(std::move(workTitle)) {}

UserScale LayoutSheets::sheetScale(const Surface& surface) const {
    const double width = layoutSpan(layout_) + marginLeft + marginRight;
    const DeviceSize& device = surface.device();
    // The height keeps the device's proportions. Example: width 2700 on a device of 16000 × 11000
    // twips gives 2700 * 11000 / 16000 = 1856.25.
    return {-marginLeft, 0, width, width * device.heightTwips / device.widthTwips};
}

int LayoutSheets::plan(Surface& surface) {
    sheets_.clear();
    prepareRows(layout_, placement_);
    const UserScale scale = sheetScale(surface);
    surface.setScale(scale);
    const double z = surface.twipsPerUnitX();
    // Sets a font of size choice.size * z / k on the sheet scale and measures its line height. The
    // k values 4 and 7 are the ones the drawing passes for the stock label and for the warning and
    // remaining text.
    auto lineHeight = [&](const FontChoice& choice, double k, bool bold) {
        surface.setFont({choice.face, choice.size * z / k, bold});
        return surface.textHeight();
    };
    // The margin is 3% of the sheet height. The header band is 1.6 lines of the 12-point bold
    // header font.
    margin_ = scale.height * 0.03;
    surface.setFont({settings_.textFont.face, headerPoints, true});
    headerHeight_ = surface.textHeight() * 1.6;
    // Room for a row's stock label above it, and its warning or length labels below.
    const double above =
        lineHeight(settings_.textFont, 4, true) + textValue(placement_.rowSpacing) / 3 + 10;
    const double below = std::max(lineHeight(settings_.numberFont, 7, false) + 2,
                                  lineHeight(settings_.numberFont, 5, false) + 3) +
                         10;
    surface.setFont({settings_.textFont.face, listPoints, false});
    const double listLine = surface.textHeight();
    // The list needs one line per material run plus three more lines, plus 20.
    const double listHeight =
        (static_cast<double>(materialRuns(layout_).size()) + 3) * listLine + 20;

    std::optional<LayoutSheet> sheet;
    double lastBottom = 0;
    for (int16_t s = 0; s <= lastStockIndex(layout_); ++s) {
        if (!rowDrawn(layout_, s))
            continue;
        const StockRow& row = layout_.stockRows[slot(s)];
        // A row moves to a new sheet when its bottom plus the room below would pass the sheet's
        // lower margin. Rows are never split. The first row on a sheet is always placed, even if
        // it does not fit.
        if (sheet && row.bottom + below > sheet->top + scale.height - margin_) {
            sheets_.push_back(*sheet);
            sheet.reset();
        }
        if (!sheet) {
            sheet = LayoutSheet{};
            // The sheet's scale top is set so that the row's label, the header band and the top
            // margin fit above its first row.
            sheet->top = row.top - above - headerHeight_ - margin_;
            sheet->firstStock = s;
        }
        sheet->lastStock = s;
        lastBottom = row.bottom;
    }
    // The list would start one list line below the last row's lower labels.
    double listTop = lastBottom + below + listLine;
    // When the list does not fit under the rows, it gets a sheet of its own.
    if (sheet && listTop + listHeight > sheet->top + scale.height - margin_) {
        sheets_.push_back(*sheet);
        sheet.reset();
    }
    // This also covers a layout with no drawn rows. The new sheet keeps firstStock 0 and lastStock
    // -1, so it holds no rows, and top 0, so the list goes below the header. A sheet is always
    // pushed, so plan returns at least 1.
    if (!sheet) {
        sheet = LayoutSheet{};
        listTop = sheet->top + margin_ + headerHeight_ + listLine;
    }
    sheet->materialList = true;
    sheet->listTop = listTop;
    sheets_.push_back(*sheet);
    return static_cast<int>(sheets_.size());
}

void LayoutSheets::drawSheet(Surface& surface, int page) {
    // A page outside 1..number of sheets draws nothing.
    if (page < 1 || page > static_cast<int>(sheets_.size()))
        return;
    const LayoutSheet& sheet = sheets_[slot(page - 1)];
    UserScale scale = sheetScale(surface);
    scale.top = sheet.top;
    surface.setScale(scale);

    LayoutDrawingSettings settings = settings_;
    // The filter works on a copy, so settings_ keeps no sheet's row range. The filter refers to
    // the sheet only during this call.
    settings.sheetRows = [&sheet](int16_t stock) {
        return stock >= sheet.firstStock && stock <= sheet.lastStock;
    };
    // drawLayout clears the surface only when it draws. The surface is cleared here otherwise, so
    // the header and list go onto a blank sheet.
    if (!drawLayout(surface, layout_, placement_, materials_, shell_, settings).drawn)
        surface.clear();
    drawHeader(surface, page);
    if (sheet.materialList)
        drawMaterialList(surface, sheet.listTop);
}

// Title and work name at the left, the sheet number at the right, a rule under them.
void LayoutSheets::drawHeader(Surface& surface, int page) {
    const UserScale& scale = surface.scale();
    const LanguageTable& language = shell_.language;
    const double left = scale.left + margin_;
    const double right = scale.left + scale.width - margin_;
    const double top = scale.top + margin_;
    surface.setTextColour(blackColour);
    surface.setFont({settings_.textFont.face, headerPoints, true});
    const std::string title = text(language, {"木取り図", 180});
    surface.text(left, top, title);
    const double titleWidth = surface.textWidth(title + "    ");
    surface.setFont({settings_.textFont.face, headerPoints, false});
    surface.text(left + titleWidth, top, text(language, {"作品名 ", 7}) + " " + workTitle_);
    // The number of sheets comes from the last plan call.
    const std::string pageText = "Page: " + formatNumber(page, "##0") + "/" +
                                 formatNumber(static_cast<double>(sheets_.size()), "##0");
    surface.text(right - surface.textWidth(pageText), top, pageText);
    surface.setPen({blackColour, 1, LineStyle::solid});
    // The rule lies 1.2 header lines below the header's top.
    const double rule = top + surface.textHeight() * 1.2;
    surface.line(left, rule, right, rule);
}

// The runs with count, unit price and amount, the note and the total, framed.
void LayoutSheets::drawMaterialList(Surface& surface, double top) {
    const LanguageTable& language = shell_.language;
    const std::vector<MaterialRun> runs = materialRuns(layout_);
    std::vector<std::string> lines;
    for (const MaterialRun& run : runs)
        lines.push_back(
            materialRunLine(run, settings_.shortFormat, settings_.lengthFormat, language));

    surface.setTextColour(blackColour);
    surface.setFont({settings_.textFont.face, listHeadingPoints, true});
    surface.text(5, top, materialListHeading(language));
    surface.setFont({settings_.textFont.face, listPoints, false});
    const double line = surface.textHeight();
    double longest = surface.textWidth(materialListHeading(language));
    for (const std::string& text : lines)
        longest = std::max(longest, surface.textWidth(text));

    // `right` right-aligns the total with the longest line. The frame reaches one full-width space
    // beyond the longest line.
    const double right = 5 + longest;
    const double frameRight = surface.textWidth("　") + longest;
    double y = top + line + 2;
    surface.setPen({blackColour, 1, LineStyle::solid});
    // A solid line goes under the heading and a dotted line under each run.
    surface.line(0, y - 1, frameRight, y - 1);
    surface.setPen({blackColour, 1, LineStyle::dotted});
    for (const std::string& text : lines) {
        surface.text(5, y, text);
        y += line;
        surface.line(0, y, frameRight, y);
    }
    surface.text(5, y, materialCostNote(language));
    const std::string total = materialTotalText(materialTotal(runs), language);
    surface.text(right - surface.textWidth(total), y, total);
    y += line;

    surface.setPen({blackColour, 1, LineStyle::solid});
    // The frame is closed by repeating its first point. It runs from 7 above the heading to 2
    // below the total line.
    const SurfacePoint frame[] = {
        {0, top - 7}, {frameRight, top - 7}, {frameRight, y + 2}, {0, y + 2}, {0, top - 7}};
    surface.polyline(frame);
}

} // namespace hozokko
