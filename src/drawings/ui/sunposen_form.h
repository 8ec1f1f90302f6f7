// The dimension drawing window `Sunposen_Form`: the work in three views with
// its dimension lines, the tool strip (direction, delete, print, zoom, text
// size, value, close), the four scroll bars and the drawing header. It
// turns events into calls on the drawing's core and draws what that says.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QDialog>

#include "drawings/dimension_editor.h"
#include "drawings/drawing_texts.h"
#include "drawings/drawing_window_rules.h"
#include "work/part_record.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace hozokko {

struct ApplicationState;
class DrawingViewBox;
class Printers;

class SunposenForm : public QDialog {
    Q_OBJECT
public:
    // Loads the window: captions, the text sizes, the header snapshot and
    // the wheel zoom.
    SunposenForm(ApplicationState& state, Printers& printers, QWidget* parent = nullptr);
    ~SunposenForm() override;

    // Activates the window for the open work and shows it modally until
    // "寸法図終了" hides it or its close box unloads it (the window is then
    // deleted once control returns to the event loop).
    void showModally();

    DimensionEditor& editor() { return editor_; }
    DrawingViewBox* viewBox(int view) const { return boxes_[static_cast<std::size_t>(view - 1)]; }
    // Redraws the three views completely.
    void redrawViews();

public slots:
    // "寸法図終了": the header is stored and the window hidden.
    void finish();
    // The print button: printer choice, then the sheet.
    void print();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeToolStrip();
    QWidget* makeHeaderFrame();
    void layOut();
    void apply(const EditorResult& result);
    void showOverlays();
    void viewPressed(int view, ViewPoint at, bool rightButton);
    void viewMoved(int view, ViewPoint at);
    void viewReleased(int view, ViewPoint at);
    ViewPans pans() const;
    void setPans(const ViewPans& pans);
    HeaderFields headerFields() const;
    void showHeaderFields(const HeaderFields& fields);
    void storeHeader();
    ViewStyle viewStyle() const;
    BoxSize boxSize(int view) const;
    void unload();

    ApplicationState& state_;
    Printers& printers_;
    DrawingWindowTexts texts_;
    DimensionEditor editor_;
    WorkHeader snapshot_;
    double rememberedHeight_ = 0;
    bool unloaded_ = false;
    bool finishing_ = false;
    bool loadingFields_ = false;

    // The press that may pan its view when released.
    std::optional<std::pair<int, ViewPoint>> panStart_;

    QFrame* Picture4 = nullptr;
    QButtonGroup* Option1 = nullptr;
    QToolButton* Command37 = nullptr; // 削除
    QToolButton* Command35 = nullptr; // 印刷
    QScrollBar* sunpo_zoom = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text4 = nullptr;
    QPushButton* Command36 = nullptr; // 寸法図終了
    std::array<DrawingViewBox*, drawingViewCount> boxes_{};
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* VScroll2 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text3 = nullptr;
    std::array<QLineEdit*, drawingNoteCount> Text2{};
    QLabel* Label3 = nullptr;
};

} // namespace hozokko
