// The cut-layout window's decisions: activation, view, filter, commands and
// settings (declared in layout_session.h; the pointer is in
// layout_session_mouse.cpp).
#include "cutlayout/layout_session.h"

#include <algorithm>
#include <string>

#include "base/rounding.h"
#include "base/text_value.h"
#include "cutlayout/cut_drawing.h"
#include "cutlayout/cut_sequence.h"
#include "cutlayout/layout_operations.h"
#include "cutlayout/layout_rows.h"
#include "cutlayout/placement.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

constexpr LanguageText confirmAutoPlace{
    "この処理を行うと、配置が初期状態に戻ります。続けてよろしいですか?", 467};
constexpr OwnText confirmOptimize{
    "この処理を行うと、配置が材料の数の少ない配置に置き換わります。続けてよろしいですか?",
    "This replaces the layout with one on as few stocks as the search finds. Continue?"};
constexpr LanguageText nothingToPreview{"データがありません。", 157};
// The window's first width before any stock is known.
constexpr float loadedLayoutWidth = 2500;
// A row's label stands above it, its warning below it: within this many
// millimetres at every zoom (the fonts grow with the zoom).
constexpr double rowTextReach = 300;

// Turns a table index into a vector position; callers keep the index in range first, since a
// negative value would wrap to a huge position.
std::size_t slot(int index) {
    return static_cast<std::size_t>(index);
}

// Parts are numbered from 1, so loops run 1..this count; clamping keeps them inside layoutParts,
// e.g. a count of -3 runs no loop and one above lastSlot stops at lastSlot.
int validLayoutCount(const LayoutTables& layout) {
    return std::clamp<int>(layout.layoutCount, 0, LayoutTables::lastSlot);
}

// The entry of a rebuilt list that shows `text`, else the first.
int entryShowing(const std::vector<std::string>& entries, const std::string& text) {
    // Keeps a choice across a rebuild by its text: with entries {"全て", "9", "12"} and text "12"
    // the result is 2; a text no longer listed falls back to entry 0.
    const auto found = std::find(entries.begin(), entries.end(), text);
    return found == entries.end() ? 0 : static_cast<int>(found - entries.begin());
}

// Out of range, e.g. -1 or any entry of an empty list, gives an empty text, so selectedText is
// empty when nothing is selected.
std::string entryText(const std::vector<std::string>& entries, int entry) {
    return entry >= 0 && entry < static_cast<int>(entries.size()) ? entries[slot(entry)]
                                                                  : std::string();
}

} // namespace

// tables_ holds references, so every command works on the caller's tables; the drawing settings
// start from the shell's defaults.
LayoutSession::LayoutSession(const LayoutSessionTables& tables)
    : tables_(tables), settings_(defaultDrawingSettings(tables.shell)) {}

// The row spacing is kept as text and read back through rowSpacing(). Without a stored layout
// every part's y is set to notLaidY, so no part counts as laid before activate places them.
// windowReady_ opens setZoom, wheel and the other gated calls.
void LayoutSession::load() {
    placement_.kerf = defaultKerf;
    placement_.rowSpacing = std::to_string(defaultRowSpacing);
    LayoutTables& layout = tables_.layout;
    layout.layoutWidth = loadedLayoutWidth;
    if (layout.layoutCount == 0)
        clearLayout(layout, placement_);
    if (!layout.layoutPresent)
        for (int i = 1; i <= validLayoutCount(layout); ++i)
            layout.layoutParts[slot(i)].y = notLaidY;
    windowReady_ = true;
}

// Each activation rebuilds the window's state in order: history tied to the work, marks and
// buttons hidden, pointed and selected part cleared (they name parts of the layout about to be
// reopened or replaced), every row shown, then the layout reopened or placed afresh.
void LayoutSession::activate(double innerWidthTwips, const LetEventsRun& letEventsRun) {
    WorkTables& work = tables_.work;
    LayoutTables& layout = tables_.layout;
    const LanguageTable& language = tables_.shell.language;
    hozokko::setDecimalDisplay(settings_, false);
    history_.follow(workSignature(work));
    // With no stored layout the layout is placed anew below, so no earlier step is kept to undo
    // into.
    if (!layout.layoutPresent)
        history_.clear();
    hideMarks();
    flipButtonsShown_ = false;
    rowButtonsShown_ = false;
    placement_.pointedPart = 0;
    placement_.selectedPart = 0;

    // Before reopening or placing, so a stock without parts keeps its row.
    showEveryRow();
    if (layout.layoutPresent)
        reopenStoredLayout(layout, placement_, language);
    else
        autoPlace(work, tables_.materials, layout, placement_, language, letEventsRun);
    // Both lists start from entry 0 again and the active one becomes the filter's choice.
    thicknessEntry_ = 0;
    materialEntry_ = 0;
    selectFilterEntry();

    // Only with parts and a visible window: every part is shown, full-length pieces merged and all
    // packed to the left, the current stock set to 0 and the layout marked present.
    if (layout.layoutCount > 0 && settings_.windowVisible) {
        for (int i = 1; i <= validLayoutCount(layout); ++i)
            layout.layoutParts[slot(i)].shown = 1;
        mergeFullLengthPieces(layout);
        hozokko::packLeftCommand(work, tables_.materials, layout, placement_,
                                 mouse_.verticalGuide.shown);
        placement_.currentStock = 0;
        layout.layoutPresent = true;
        windowReady_ = true;
    }
    // Rows and lists first, then the zoom, which reads layoutWidth and the scroll ranges these
    // rows give.
    tablesChanged();
    fitToWidth(innerWidthTwips);
}

void LayoutSession::setCanvasSize(double widthPixels, double heightPixels, double pixelsPerInch) {
    // A collapsed canvas still counts as 1 by 1 pixel.
    view_.canvas = DeviceSize::fromPixels(std::max(1.0, widthPixels), std::max(1.0, heightPixels),
                                          pixelsPerInch);
    viewChanged();
}

// Ignored until the window is ready. Buttons and marks stand at pixel positions that no longer
// match the new zoom, so they are hidden.
void LayoutSession::setZoom(int zoom) {
    if (!windowReady_)
        return;
    view_.zoom = clampZoom(zoom);
    flipButtonsShown_ = false;
    rowButtonsShown_ = false;
    hideMarks();
    viewChanged();
}

// Not gated by windowReady_, since activate calls it; the view goes back to its top-left corner.
void LayoutSession::fitToWidth(double innerWidthTwips) {
    view_.zoom = fitZoom(innerWidthTwips, tables_.layout.layoutWidth);
    view_.horizontalValue = 0;
    view_.verticalValue = 0;
    flipButtonsShown_ = false;
    rowButtonsShown_ = false;
    viewChanged();
}

// zoomForWindowWidth gives a zoom only for some widths; otherwise only the scroll ranges are
// brought up to date.
void LayoutSession::windowResized(double windowWidthTwips) {
    if (!windowReady_ || !tables_.layout.layoutPresent)
        return;
    rowButtonsShown_ = false;
    flipButtonsShown_ = false;
    if (const auto zoom = zoomForWindowWidth(windowWidthTwips, tables_.layout.layoutWidth))
        setZoom(*zoom);
    else
        viewChanged();
}

// A wheel step that leaves the zoom unchanged, e.g. already at its limit, changes nothing and
// hides nothing.
void LayoutSession::wheel(int delta, double pixelX, double pixelY) {
    if (!windowReady_)
        return;
    const int16_t zoom = wheelZoom(view_.zoom, delta);
    if (zoom == view_.zoom)
        return;
    zoomAbout(view_, zoom, {pixelX, pixelY});
    flipButtonsShown_ = false;
    rowButtonsShown_ = false;
    hideMarks();
    viewChanged();
}

// The early return compares the asked values before clamping. Clamping uses max(0, maximum), so a
// negative maximum such as -5 still allows only 0.
void LayoutSession::scrollTo(int32_t horizontalValue, int32_t verticalValue) {
    if (horizontalValue == view_.horizontalValue && verticalValue == view_.verticalValue)
        return;
    view_.horizontalValue = std::clamp(horizontalValue, 0, std::max(0, view_.horizontalMaximum));
    view_.verticalValue = std::clamp(verticalValue, 0, std::max(0, view_.verticalMaximum));
    flipButtonsShown_ = false;
    rowButtonsShown_ = false;
    hideMarks();
    viewChanged();
}

const std::vector<std::string>& LayoutSession::thicknessEntries() const {
    return placement_.thicknessFilterEntries;
}

const std::vector<std::string>& LayoutSession::materialEntries() const {
    return placement_.materialFilterEntries;
}

// The parts' y are recomputed around the new rows before the tables are refreshed.
void LayoutSession::setFilterMode(RowFilter::Mode mode) {
    settings_.rowFilter.mode = mode;
    selectFilterEntry();
    relayRows();
    tablesChanged();
}

// E.g. with 3 entries, 7 becomes 2 and -1 becomes 0; an empty list gives 0.
void LayoutSession::chooseThickness(int entry) {
    thicknessEntry_ = std::clamp(entry, 0, std::max(0, int(thicknessEntries().size()) - 1));
    filterEntryChosen();
}

void LayoutSession::chooseMaterial(int entry) {
    materialEntry_ = std::clamp(entry, 0, std::max(0, int(materialEntries().size()) - 1));
    filterEntryChosen();
}

// Copies the active list's entry and its text into settings_.rowFilter, which stockShown reads;
// call it after the mode, an entry or the lists change.
void LayoutSession::selectFilterEntry() {
    RowFilter& filter = settings_.rowFilter;
    const bool byThickness = filter.mode == RowFilter::Mode::byThickness;
    filter.selectedIndex = byThickness ? thicknessEntry_ : materialEntry_;
    filter.selectedText =
        entryText(byThickness ? thicknessEntries() : materialEntries(), filter.selectedIndex);
}

// The snap points follow the new filter before the view is refreshed; the scroll below happens
// only once the window is ready and a layout is present.
void LayoutSession::filterEntryChosen() {
    selectFilterEntry();
    rebuildSnapPoints(mouse_, tables_.layout, placement_.kerf, this->filter());
    viewChanged();
    if (!windowReady_ || !tables_.layout.layoutPresent)
        return;
    // The first row shown comes to the top of the view.
    const LayoutTables& layout = tables_.layout;
    // Bounded by both stockCount and lastSlot; if no row passes the filter the scroll stays as it
    // was.
    for (int s = 0; s < layout.stockCount && s <= LayoutTables::lastSlot; ++s)
        if (stockShown(static_cast<int16_t>(s))) {
            scrollTo(view_.horizontalValue,
                     verticalValueShowing(view_, layout.stockRows[slot(s)].top));
            break;
        }
}

// A stock outside the tables' slots is never shown.
bool LayoutSession::stockShown(int16_t stock) const {
    if (stock < 0 || stock > LayoutTables::lastSlot)
        return false;
    return hozokko::stockShown(settings_.rowFilter, tables_.layout.stocks[slot(stock)]);
}

// The returned function captures this and reads the filter at each call, so it follows later
// filter changes but must not outlive the session.
StockFilter LayoutSession::filter() const {
    return [this](int16_t stock) { return stockShown(stock); };
}

LayoutSnapshot LayoutSession::snapshot() const {
    return takeSnapshot(tables_.layout, placement_, tables_.materials);
}

// Equal snapshots add no undo step and leave workModified untouched, e.g. a command that changed
// nothing.
void LayoutSession::record(LayoutSnapshot before) {
    const LayoutSnapshot after = snapshot();
    if (before == after)
        return;
    history_.record(std::move(before), after);
    tables_.work.workModified = true;
}

// The snapshot comes before the sync, so what the sync changed joins the same undo step even when
// the user answers Cancel. Returns whether the layout was placed; the zoom is refitted only then.
bool LayoutSession::autoPlaceCommand(double innerWidthTwips, const LetEventsRun& letEventsRun) {
    LayoutSnapshot before = snapshot();
    LayoutTables& layout = tables_.layout;
    syncLayoutWithWork(tables_.work, tables_.materials, layout, placement_,
                       mouse_.verticalGuide.shown);
    const DialogAnswer answer =
        tables_.dialogs.showMessage(text(tables_.shell.language, confirmAutoPlace), "",
                                    MessageIcon::question, MessageButtons::okCancel);
    const bool placed = answer == DialogAnswer::ok;
    if (placed) {
        hideMarks();
        autoPlace(tables_.work, tables_.materials, layout, placement_, tables_.shell.language,
                  letEventsRun);
        // The state the first opening shows: packed to the left.
        packAllStocks(layout, tables_.materials, placement_, 0);
        // A fresh placement has new lists, so both filters go back to their first entry.
        thicknessEntry_ = 0;
        materialEntry_ = 0;
        selectFilterEntry();
    }
    record(std::move(before));
    tablesChanged();
    if (placed)
        fitToWidth(innerWidthTwips);
    return placed;
}

// Like autoPlaceCommand, the snapshot precedes the sync.
std::unique_ptr<OptimizeJob> LayoutSession::beginOptimize() {
    LayoutSnapshot before = snapshot();
    syncLayoutWithWork(tables_.work, tables_.materials, tables_.layout, placement_,
                       mouse_.verticalGuide.shown);
    const DialogAnswer answer =
        tables_.dialogs.showMessage(text(tables_.shell.language, confirmOptimize), "",
                                    MessageIcon::question, MessageButtons::okCancel);
    if (answer != DialogAnswer::ok) {
        // What the sync changed stays, as one step.
        record(std::move(before));
        tablesChanged();
        return nullptr;
    }
    hideMarks();
    // OptimizeJob holds LayoutTables and PlacementState by value, so the job gets copies that the
    // search can read while the window keeps changing its own.
    return std::make_unique<OptimizeJob>(
        OptimizeJob{std::move(before), tables_.layout, placement_});
}

// Reads only the job's copies and the shared work and materials; writes nothing of the session.
OptimizedPlacement LayoutSession::planOptimize(const OptimizeJob& job,
                                               const OptimizeOptions& options) const {
    return planOptimizedPlacement(tables_.work, tables_.materials, job.layout, job.placement,
                                  tables_.shell.language, options);
}

// Without a job nothing happens. A missing or cancelled plan leaves the layout as it was, yet
// record still keeps what the sync in beginOptimize changed.
std::optional<OptimizeSummary> LayoutSession::finishOptimize(std::unique_ptr<OptimizeJob> job,
                                                             std::optional<OptimizedPlacement> plan,
                                                             double innerWidthTwips) {
    if (!job)
        return std::nullopt;
    const bool placed = plan && !plan->summary.cancelled;
    std::optional<OptimizeSummary> summary;
    if (placed) {
        // The summary is copied out before the plan is moved away.
        summary = plan->summary;
        // Taken over as the search left it: packing the stocks to the left
        // afterwards would undo the cuts it planned.
        applyOptimizedPlacement(std::move(*plan), tables_.work, tables_.layout, placement_);
        thicknessEntry_ = 0;
        materialEntry_ = 0;
        selectFilterEntry();
    }
    record(std::move(job->before));
    tablesChanged();
    if (!placed)
        return std::nullopt;
    fitToWidth(innerWidthTwips);
    return summary;
}

// Trailing line breaks are dropped so the message box does not end in blank lines.
void LayoutSession::tellOptimizeSummary(const OptimizeSummary& summary) {
    std::string saved = optimizeSummaryText(summary, tables_.shell.language);
    while (saved.ends_with('\n'))
        saved.pop_back();
    tables_.dialogs.showMessage(saved, "", MessageIcon::information);
}

// All three steps on the calling thread; the plan becomes the optional that finishOptimize takes,
// and the summary is shown only when placed.
std::optional<OptimizeSummary> LayoutSession::optimizeCommand(double innerWidthTwips,
                                                              const OptimizeOptions& options) {
    std::unique_ptr<OptimizeJob> job = beginOptimize();
    if (!job)
        return std::nullopt;
    OptimizedPlacement plan = planOptimize(*job, options);
    const auto summary = finishOptimize(std::move(job), std::move(plan), innerWidthTwips);
    if (summary)
        tellOptimizeSummary(*summary);
    return summary;
}

void LayoutSession::packLeftCommand() {
    LayoutSnapshot before = snapshot();
    hozokko::packLeftCommand(tables_.work, tables_.materials, tables_.layout, placement_,
                             mouse_.verticalGuide.shown);
    record(std::move(before));
    tablesChanged();
}

// Only while the row buttons are shown and name a row; otherwise the current stock stays.
void LayoutSession::targetButtonRow() {
    // The row buttons act on the row they stand beside, whatever a command
    // since has made the current stock.
    if (rowButtonsShown_ && mouse_.buttonRow >= 0)
        placement_.currentStock = mouse_.buttonRow;
}

// A current stock outside 0..stockCount-1 returns false before any snapshot, as does a refused
// insertStock, so neither leaves an undo step.
bool LayoutSession::insertStockCommand() {
    targetButtonRow();
    LayoutTables& layout = tables_.layout;
    const int at = placement_.currentStock;
    if (at < 0 || at >= layout.stockCount)
        return false;
    LayoutSnapshot before = snapshot();
    if (!insertStock(layout, placement_))
        return false;
    record(std::move(before));
    tablesChanged();
    return true;
}

// Only a deletion records a step and hides the buttons, whose row may be gone; other results
// return unchanged.
DeleteStockResult LayoutSession::deleteStockCommand() {
    targetButtonRow();
    LayoutSnapshot before = snapshot();
    const DeleteStockResult result =
        deleteStock(tables_.layout, placement_, tables_.dialogs, tables_.shell.language);
    if (result == DeleteStockResult::deleted) {
        rowButtonsShown_ = false;
        flipButtonsShown_ = false;
        record(std::move(before));
        tablesChanged();
    }
    return result;
}

MaterialDialogState LayoutSession::openStockDialog() {
    targetButtonRow();
    return openMaterialDialog(tables_.layout, tables_.materials, placement_.currentStock);
}

// A refusal returns before anything is recorded. The dialog's stock becomes current before
// applyStockChange, which works on the current stock.
std::optional<std::string> LayoutSession::acceptStockDialog(const MaterialDialogState& dialog) {
    LayoutSnapshot before = snapshot();
    if (auto refusal = acceptMaterialDialog(dialog, tables_.layout, tables_.materials, tables_.work,
                                            tables_.shell.language))
        return refusal;
    placement_.currentStock = dialog.stock;
    applyStockChange(tables_.layout, tables_.materials, placement_);
    record(std::move(before));
    tablesChanged();
    return std::nullopt;
}

// Acts on mouse_.flipPart, the piece the flip buttons were shown for; false when mirrorPiece
// changes nothing.
bool LayoutSession::mirrorCommand() {
    LayoutSnapshot before = snapshot();
    if (!mirrorPiece(tables_.layout, tables_.materials, placement_, mouse_.flipPart))
        return false;
    record(std::move(before));
    tablesChanged();
    return true;
}

bool LayoutSession::turnOverCommand() {
    LayoutSnapshot before = snapshot();
    if (!turnPieceOver(tables_.layout, tables_.materials, placement_, mouse_.flipPart))
        return false;
    record(std::move(before));
    tablesChanged();
    return true;
}

// record runs either way and drops the step itself when nothing changed; only a change refreshes
// the tables.
bool LayoutSession::doubleClick() {
    LayoutSnapshot before = snapshot();
    const bool changed = doubleClickPiece(tables_.layout, tables_.materials, placement_);
    record(std::move(before));
    if (changed)
        tablesChanged();
    return changed;
}

// After a restore no earlier part number stays pointed, selected or flipped, and the marks of the
// old layout are hidden.
bool LayoutSession::undo() {
    if (!history_.undo(tables_.layout, placement_, tables_.materials))
        return false;
    tables_.work.workModified = true;
    placement_.pointedPart = 0;
    placement_.selectedPart = 0;
    mouse_.flipPart = 0;
    flipButtonsShown_ = false;
    hideMarks();
    tablesChanged();
    return true;
}

bool LayoutSession::redo() {
    if (!history_.redo(tables_.layout, placement_, tables_.materials))
        return false;
    tables_.work.workModified = true;
    placement_.pointedPart = 0;
    placement_.selectedPart = 0;
    mouse_.flipPart = 0;
    flipButtonsShown_ = false;
    hideMarks();
    tablesChanged();
    return true;
}

// A layoutCount of 0 or below gives the message; any parts give nothing.
std::optional<std::string> LayoutSession::previewRefusal() const {
    if (tables_.layout.layoutCount > 0)
        return std::nullopt;
    return text(tables_.shell.language, nothingToPreview);
}

// Out of range returns false; the same value returns true without relaying. The spacing is kept as
// text.
bool LayoutSession::setRowSpacing(int spacing) {
    if (!rowSpacingRange.contains(spacing))
        return false;
    if (spacing == rowSpacing())
        return true;
    placement_.rowSpacing = std::to_string(spacing);
    relayRows();
    tablesChanged();
    return true;
}

// The stored text is read as a number and rounded by cLng.
int LayoutSession::rowSpacing() const {
    return cLng(textValue(placement_.rowSpacing));
}

// The snap points depend on the kerf, so they are rebuilt; the rows and picture are not touched.
bool LayoutSession::setKerf(double kerf) {
    if (!kerfRange.contains(kerf))
        return false;
    placement_.kerf = static_cast<float>(kerf);
    rebuildSnapPoints(mouse_, tables_.layout, placement_.kerf, filter());
    return true;
}

// Bumping the version makes the window redraw the picture.
void LayoutSession::setDecimalDisplay(bool tenths) {
    hozokko::setDecimalDisplay(settings_, tenths);
    ++pictureVersion_;
}

bool LayoutSession::showsTenths() const {
    return hozokko::showsTenths(settings_);
}

void LayoutSession::setCutsShown(bool shown) {
    cutsShown_ = shown;
    ++pictureVersion_;
}

void LayoutSession::setNumberFont(const FontChoice& font) {
    settings_.numberFont = font;
    ++pictureVersion_;
}

void LayoutSession::setTextFont(const FontChoice& font) {
    settings_.textFont = font;
    ++pictureVersion_;
}

// E.g. "shelf.dtz" gives "shelf"; any other title is returned whole.
std::string LayoutSession::title() const {
    const std::string& title = tables_.work.workTitle;
    const std::string extension = ".dtz";
    return title.ends_with(extension) ? title.substr(0, title.size() - extension.size()) : title;
}

// The y must become row-relative while the old rows still stand; recomputing the rows first would
// lose each part's place within its row.
void LayoutSession::relayRows() {
    toRowRelative(tables_.layout);
    toAbsolute(tables_.layout, placement_);
}

// currentStock is saved and restored around the steps below, so they leave it as it was.
void LayoutSession::tablesChanged() {
    LayoutTables& layout = tables_.layout;
    // What a drawing pass does to the tables, done at once so that the
    // pointer works on the rows and snap points the picture will show.
    const int16_t current = placement_.currentStock;
    showEveryRow();
    prepareRows(layout, placement_);
    // highestStock capped at lastSlot + 1, so s stays within the stock slots.
    const int lastStock = std::min<int>(layout.highestStock, LayoutTables::lastSlot + 1);
    for (int s = 0; s < lastStock; ++s)
        updateRemaining(layout, static_cast<int16_t>(s));
    placement_.currentStock = current;

    // The chosen texts are read before the lists are rebuilt, so e.g. "12" stays chosen even if it
    // moves from entry 2 to entry 1.
    const std::string thickness = entryText(thicknessEntries(), thicknessEntry_);
    const std::string material = entryText(materialEntries(), materialEntry_);
    buildThicknessList(layout, placement_, tables_.shell.language);
    buildMaterialOrder(layout, placement_, tables_.shell.language);
    thicknessEntry_ = entryShowing(thicknessEntries(), thickness);
    materialEntry_ = entryShowing(materialEntries(), material);
    selectFilterEntry();

    rebuildSnapPoints(mouse_, layout, placement_.kerf, filter());
    viewChanged();
}

void LayoutSession::showEveryRow() {
    // Every stock's row takes its place on the screen, a stock without
    // parts too (one just added, or left empty in a stored layout): else its
    // row would fold away, under the parts of the rows after it.
    LayoutTables& layout = tables_.layout;
    // Clamped so a stockCount outside the slots never indexes past stockRows.
    const int stockCount = std::clamp<int>(layout.stockCount, 0, LayoutTables::lastSlot + 1);
    for (int s = 0; s < stockCount; ++s)
        layout.stockRows[slot(s)].shown = 1;
}

void LayoutSession::viewChanged() {
    updateScrollRanges();
    ++pictureVersion_;
}

// The vertical origin is row 0's top; the current scroll values are pulled inside the new maxima.
void LayoutSession::updateScrollRanges() {
    const LayoutTables& layout = tables_.layout;
    view_.verticalOrigin = layout.stockRows[0].top;
    view_.horizontalMaximum = horizontalScrollMaximum(view_, layout.layoutWidth);
    view_.verticalMaximum = verticalScrollMaximum(view_, layoutBottom(layout));
    view_.horizontalValue = std::clamp(view_.horizontalValue, 0, view_.horizontalMaximum);
    view_.verticalValue = std::clamp(view_.verticalValue, 0, view_.verticalMaximum);
}

// Only switches marks off; the selection, snap points and history stay.
void LayoutSession::hideMarks() {
    for (MarkerLine& line : selectionLines_)
        line.shown = false;
    for (MarkerLine& line : placement_.collisionMarkers)
        line.shown = false;
    mouse_.verticalGuide.shown = false;
    mouse_.horizontalGuide.shown = false;
    ghost_.reset();
    rowHighlightShown_ = false;
}

// The settings are copied so the rowsInView test belongs to this pass only; the current stock is
// restored after drawing, and the surface is cleared when nothing was drawn.
LayoutDrawingResult LayoutSession::drawPicture(Surface& surface) {
    const UserScale scale = canvasScale(view_);
    surface.setScale(scale);
    const int16_t current = placement_.currentStock;
    // Only the rows near the view are drawn: a long layout redraws as fast
    // as a short one when it is scrolled or zoomed.
    LayoutDrawingSettings settings = settings_;
    const LayoutTables& layout = tables_.layout;
    // A row is drawn when it reaches within rowTextReach of the view: with a view top of 1000 and
    // height 500, a row from 1700 down qualifies (1400 ≤ 1500), one from 1900 does not (1600 >
    // 1500).
    settings.rowsInView = [&layout, scale](int16_t stock) {
        const StockRow& row = layout.stockRows[slot(stock)];
        return row.bottom + rowTextReach >= scale.top &&
               row.top - rowTextReach <= scale.top + scale.height;
    };
    LayoutDrawingResult result =
        drawLayout(surface, tables_.layout, placement_, tables_.materials, tables_.shell, settings);
    // Cuts are numbered only over a drawn picture, using the same kerf and row filter as the
    // layout.
    if (result.drawn && cutsShown_)
        drawCuts(surface, layout, cutSequence(layout, tables_.materials, placement_.kerf),
                 placement_.kerf, settings_.numberFont.face, filter());
    placement_.currentStock = current;
    if (!result.drawn)
        surface.clear();
    return result;
}

// Stored in pixels; until this is called they are 48 by 24.
void LayoutSession::setRowButtonsSize(double widthPixels, double heightPixels) {
    rowButtonsWidth_ = widthPixels;
    rowButtonsHeight_ = heightPixels;
}

} // namespace hozokko
