// Everything the cut-layout window decides, without the window: loading and
// activation, the view and its scroll bars, the row filter, the commands on
// stocks and pieces with their undo and redo, the settings, the pointer on
// the canvas and what the canvas shows. The window turns its events into
// these calls and paints what `drawPicture` and `overlay` draw.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cutlayout/layout_commands.h"
#include "cutlayout/layout_drawing.h"
#include "cutlayout/layout_history.h"
#include "cutlayout/layout_mouse.h"
#include "cutlayout/layout_overlay.h"
#include "cutlayout/layout_settings.h"
#include "cutlayout/layout_view.h"
#include "cutlayout/material_dialog.h"
#include "cutlayout/optimize_placement.h"
#include "cutlayout/placement_state.h"
#include "platform/dialogs.h"
#include "shell/shell_state.h"
#include "work/layout_records.h"
#include "work/material_record.h"
#include "work/part_record.h"

namespace hozokko {

// The tables the window works on.
struct LayoutSessionTables {
    WorkTables& work;
    MaterialTables& materials;
    LayoutTables& layout;
    const ShellState& shell;
    Dialogs& dialogs;
};

// "最適化配置" under way: the layout as it stood, for undo, and copies of
// the tables the search reads, so that a worker thread can search while the
// window keeps drawing (and so writing) the layout.
struct OptimizeJob {
    LayoutSnapshot before;
    LayoutTables layout;
    PlacementState placement;
};

enum class PointerShape { normal, pointedPiece, background, noDrop };

struct MouseButtons {
    bool left = false;
    bool other = false; // right or middle
    bool shift = false;
};

class LayoutSession {
public:
    explicit LayoutSession(const LayoutSessionTables& tables);

    // Loading the window, once: the settings' first values, an empty or
    // unplaced layout.
    void load();
    // Each time the window comes up (shown, with its canvas size and inner
    // width known): the stored layout reopened or a fresh one placed, then
    // packed to the left; the display back to whole millimetres.
    void activate(double innerWidthTwips, const LetEventsRun& letEventsRun = {});
    bool windowReady() const { return windowReady_; }

    // View.
    void setCanvasSize(double widthPixels, double heightPixels, double pixelsPerInch);
    void setZoom(int zoom);
    void fitToWidth(double innerWidthTwips);
    void windowResized(double windowWidthTwips);
    void wheel(int delta, double pixelX, double pixelY);
    void scrollTo(int32_t horizontalValue, int32_t verticalValue);
    const LayoutView& view() const { return view_; }

    // Row filter: "板厚別" / "材料別" and the entries of their lists.
    void setFilterMode(RowFilter::Mode mode);
    void chooseThickness(int entry);
    void chooseMaterial(int entry);
    const std::vector<std::string>& thicknessEntries() const;
    const std::vector<std::string>& materialEntries() const;
    int thicknessEntry() const { return thicknessEntry_; }
    int materialEntry() const { return materialEntry_; }
    bool stockShown(int16_t stock) const;

    // Commands. Each hand edit can be taken back. The stock commands act on
    // the current stock, or on the row their buttons stand beside.
    bool autoPlaceCommand(double innerWidthTwips, const LetEventsRun& letEventsRun = {});
    // "最適化配置" in three steps for a window that searches on a worker
    // thread: `beginOptimize` syncs the layout with the work and asks
    // (nullptr when the user declines); `planOptimize` searches on the job's
    // copies and reads the work and materials only, from any thread while
    // the window takes no input; `finishOptimize`, given the plan or nothing
    // when the run was cancelled, takes it over as one step of undo;
    // `tellOptimizeSummary` then tells the user what it saved, once the
    // window shows the new layout. Cancelled, the layout stays as it was.
    std::unique_ptr<OptimizeJob> beginOptimize();
    OptimizedPlacement planOptimize(const OptimizeJob& job, const OptimizeOptions& options) const;
    std::optional<OptimizeSummary> finishOptimize(std::unique_ptr<OptimizeJob> job,
                                                  std::optional<OptimizedPlacement> plan,
                                                  double innerWidthTwips);
    void tellOptimizeSummary(const OptimizeSummary& summary);
    // The steps on the calling thread, the summary told.
    std::optional<OptimizeSummary> optimizeCommand(double innerWidthTwips,
                                                   const OptimizeOptions& options = {});
    void packLeftCommand();
    bool insertStockCommand();
    DeleteStockResult deleteStockCommand();
    MaterialDialogState openStockDialog();
    // "決定" of the material dialog: a refusal message, or nothing when the
    // stock took the new size.
    std::optional<std::string> acceptStockDialog(const MaterialDialogState& dialog);
    bool mirrorCommand();
    bool turnOverCommand();
    bool doubleClick();
    bool undo();
    bool redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // "プレビュー": "データがありません。" when there is nothing to preview.
    std::optional<std::string> previewRefusal() const;

    // Settings.
    bool setRowSpacing(int spacing);
    int rowSpacing() const;
    bool setKerf(double kerf);
    float kerf() const { return placement_.kerf; }
    void setDecimalDisplay(bool tenths);
    bool showsTenths() const;
    // "切断順を表示": the cuts of every board that a panel saw can cut
    // numbered in their order over the picture.
    void setCutsShown(bool shown);
    bool cutsShown() const { return cutsShown_; }
    void setNumberFont(const FontChoice& font);
    void setTextFont(const FontChoice& font);
    SettingsPanelSlide& panel() { return panel_; }

    // The pointer on the canvas, in canvas pixels.
    void mouseMove(double pixelX, double pixelY, MouseButtons buttons);
    void mousePress(double pixelX, double pixelY, MouseButtons buttons);
    void mouseRelease(double pixelX, double pixelY, MouseButtons released);
    PointerShape pointer() const { return pointer_; }

    // What the canvas shows. The picture of the layout changes only when
    // its version does; the overlay on every handled mouse move.
    LayoutDrawingResult drawPicture(Surface& surface);
    uint64_t pictureVersion() const { return pictureVersion_; }
    LayoutOverlay overlay() const;

    // The per-row buttons stand at `rowButtonsAt` (canvas pixels, their
    // top-left) beside row `buttonRow`; the flip buttons above the middle
    // of the pointed piece's top edge.
    void setRowButtonsSize(double widthPixels, double heightPixels);
    bool rowButtonsShown() const { return rowButtonsShown_; }
    SurfacePoint rowButtonsAt() const;
    bool flipButtonsShown() const { return flipButtonsShown_; }
    SurfacePoint flipButtonsAt() const;

    int16_t currentStock() const { return placement_.currentStock; }
    std::string title() const;
    const LayoutDrawingSettings& drawingSettings() const { return settings_; }
    const PlacementState& placement() const { return placement_; }
    const LayoutMouseState& mouse() const { return mouse_; }
    const LayoutHistory& history() const { return history_; }
    LayoutSessionTables& tables() { return tables_; }

private:
    StockFilter filter() const;
    void selectFilterEntry();
    void filterEntryChosen();
    LayoutSnapshot snapshot() const;
    void record(LayoutSnapshot before);
    // After any change of the tables: rows, remaining lengths, snap points,
    // lists and scroll ranges as a redraw leaves them, the picture stale.
    void tablesChanged();
    void showEveryRow();
    void viewChanged();
    void updateScrollRanges();
    void hideMarks();
    void relayRows();
    void targetButtonRow();
    LayoutPoint layoutPointAt(double pixelX, double pixelY) const;
    void hover(LayoutPoint at);
    void drag(LayoutPoint at);
    void pan(double pixelX, double pixelY);
    void drop(LayoutPoint at);

    LayoutSessionTables tables_;
    PlacementState placement_;
    LayoutMouseState mouse_;
    LayoutDrawingSettings settings_;
    LayoutView view_;
    LayoutHistory history_;
    SettingsPanelSlide panel_;
    bool windowReady_ = false;
    bool cutsShown_ = false;
    int thicknessEntry_ = 0;
    int materialEntry_ = 0;
    uint64_t pictureVersion_ = 1;

    PointerShape pointer_ = PointerShape::normal;
    bool rowButtonsShown_ = false;
    bool flipButtonsShown_ = false;
    bool rowHighlightShown_ = false;
    std::array<MarkerLine, 4> selectionLines_{};
    std::optional<SurfaceRect> ghost_;
    double rowButtonsWidth_ = 48;
    double rowButtonsHeight_ = 24;

    // The press that started a drag or a pan.
    LayoutView pressView_;
    double pressPixelX_ = 0;
    double pressPixelY_ = 0;
    LayoutSnapshot beforePress_;
};

} // namespace hozokko
