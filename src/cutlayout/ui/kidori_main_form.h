// The cut-layout window `kidori_main_Form`: the layout of every stock of
// the open work, its row filter, zoom and scroll bars, the commands on
// stocks and pieces with undo and redo, the sliding settings panel and the
// status bar. Shown modally from the main window; "戻る" hides it and it
// keeps its settings for the next time.
#pragma once

#include <memory>

#include <QMainWindow>

#include "cutlayout/layout_session.h"
#include "cutlayout/layout_window_texts.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class QToolButton;

namespace hozokko {

struct ApplicationState;
class LayoutCanvas;
class LayoutSettingsPanel;
class Printers;

class kidori_main_Form : public QMainWindow {
    Q_OBJECT
public:
    // The preview prints on `printers`, shared with the program's other
    // printouts; without them the window has the system's printers of its own.
    explicit kidori_main_Form(ApplicationState& state, QWidget* parent = nullptr);
    kidori_main_Form(ApplicationState& state, Printers& printers, QWidget* parent = nullptr);
    ~kidori_main_Form() override;

    // Shows the window modally for the open work and activates it.
    void showForWork();

    LayoutSession& session() { return session_; }
    LayoutCanvas* canvas() const { return canvas_; }
    QTimer* panelTimer() const { return panelTimer_; }

public slots:
    // The 10-ms timer of the settings panel: one step of its slide.
    void panelTimerTick();
    // "プレビュー".
    void preview();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    kidori_main_Form(ApplicationState& state, Printers* printers, QWidget* parent);

    QWidget* makeToolbar();
    QWidget* makeFilterGroup();
    QWidget* makeZoomGroup();
    QWidget* makeEditGroup();
    QWidget* makeCanvasArea();

    double innerWidthTwips() const;
    LetEventsRun eventsDuringPlacement();
    // The widgets as the session holds them.
    void showSession();
    void showLists();
    void showView();
    void showStatus();
    void placePanel();

    void toggleSettings();
    void autoPlaceClicked();
    void optimizeClicked();
    void changeStockClicked();

    ApplicationState& state_;
    std::unique_ptr<Printers> ownPrinters_;
    Printers& printers_;
    LayoutWindowTexts texts_;
    LayoutSession session_;
    bool loaded_ = false;
    bool showing_ = false;

    QRadioButton* thicknessOption_ = nullptr;
    QRadioButton* materialOption_ = nullptr;
    QComboBox* thicknessList_ = nullptr;
    QComboBox* materialList_ = nullptr;
    QScrollBar* zoomBar_ = nullptr;
    QToolButton* undoButton_ = nullptr;
    QToolButton* redoButton_ = nullptr;
    QPushButton* settingsButton_ = nullptr;
    QWidget* settingsGroup_ = nullptr;
    QLabel* title_ = nullptr;
    LayoutCanvas* canvas_ = nullptr;
    QScrollBar* verticalBar_ = nullptr;
    QScrollBar* horizontalBar_ = nullptr;
    LayoutSettingsPanel* panel_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* panelTimer_ = nullptr;
};

} // namespace hozokko
