// The main window `SubView`: four steps in the tab control `SSTab1` (choose a
// work, resize it in 3D, drawings, save), the 3D view and the size controls.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include <QMainWindow>
#include <QPointer>

#include "design/main_window_flow.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QShortcut;
class QTabWidget;
class QTimer;

namespace hozokko {

struct ApplicationState;
class WebComponents;
class SunposenForm;
class SystemPrinters;
class WorkChooserPage;
class WorkScene;
class WorkView;

class SubView : public QMainWindow {
    Q_OBJECT
public:
    SubView(ApplicationState& state, WebComponents& web, QWidget* parent = nullptr);
    ~SubView() override;

    WorkChooserPage* chooser() const { return chooser_; }
    WorkView* view() const { return Picture1; }
    WorkScene& scene() { return *scene_; }
    QTabWidget* tabs() const { return SSTab1; }
    QTimer* rotationTimer() const { return Timer1; }
    QTimer* stepTimer() const { return Timer3; }
    const MainWindowFlow& flow() const { return flow_; }

    // Saves the open work as the tab-3 buttons do; true when it was saved.
    bool saveWork(bool currentLayout);

public slots:
    // "開く…" (Ctrl+O): a work file from anywhere, after the open work's
    // changes are saved or dropped.
    void openWorkFile();
    // The browser's DobleClick: the work is chosen and tab 1 opens it.
    void chooseWork(const QString& fileName);
    void storeChosenWork(const QString& fileName);
    // `Timer1`: the work turns one step.
    void rotationTick();
    // `Timer3`: a held "+" or "-" button repeats.
    void stepTimerTick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeChooseTab(WebComponents& web);
    QWidget* makeResizeTab();
    QWidget* makeDrawingsTab();
    QWidget* makeSaveTab();
    QWidget* makeSizeFrame();
    QWidget* makeOptionsFrame();
    QWidget* makeControlFrame();

    void tabChanged(int index);
    void openChosenWork(const std::optional<std::filesystem::path>& rulesFile = std::nullopt);
    // The open work's changes saved, dropped or kept (false: stay with it).
    bool mayLeaveOpenWork();
    // After a work was opened or saved: its name is the chosen one, the title
    // bar's mark follows its changes.
    void rememberOpenWork();
    void showModifiedMark();
    // Writes the open work's thumbnail for the browser; false on failure.
    bool writeThumbnail();
    // The size boxes, scroll bars and slider as the state says; redraws.
    void showSizes();
    void sizeChanged();
    void sliderMoved(int value);
    void viewButton(int index);
    // "全体表示" and the F key: the zoom that shows the whole work.
    void showWholeWork();
    // Enter in a size box: the size applied, and a note when it was not taken as typed.
    void sizeEntered(int direction);
    void restartScene();
    void rotationPressed(float x, float y, float z);
    void rotationReleased();
    void partClicked(int part, bool addToSelection);
    void optionsChanged();
    QWidget* makeTopBar();
    void revealHiddenTools();
    // "変化量設定": the rule editor, then the rules applied at the current size.
    void editRules();
    void saveThumbnail();
    void centringChanged(bool on);
    void openMakerPage(MakerPage page);
    // "寸法図": the dimension drawing, modal.
    void openDimensionDrawing();
    SystemPrinters& printers();

    ApplicationState& state_;
    MainWindowTexts texts_;
    MainWindowFlow flow_;
    OpenWorkIdentity openWork_;
    std::unique_ptr<WorkScene> scene_;
    int currentTab_ = tabChooseWork;
    bool switchingTab_ = false;
    bool showingSizes_ = false;

    QTabWidget* SSTab1 = nullptr;
    WorkChooserPage* chooser_ = nullptr;
    QLabel* Label3 = nullptr;
    WorkView* Picture1 = nullptr;
    std::array<QLineEdit*, 3> newSizeBoxes_{};    // Size_Xd, Size_Yd, Size_Zd
    std::array<QLineEdit*, 3> openedSizeBoxes_{}; // Size_X, Size_Y, Size_Z
    std::array<QScrollBar*, 3> sizeBars_{};       // UpDown_X, UpDown_Y, UpDown_Z
    std::array<QPushButton*, 3> plusButtons_{};   // Command4(0..2)
    std::array<QPushButton*, 3> minusButtons_{};  // Command4(3..5)
    QScrollBar* size3d = nullptr;
    QShortcut* fitShortcut_ = nullptr; // F, while the resize step is shown
    QCheckBox* Check4 = nullptr;
    QCheckBox* wireframe = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Anime_Check = nullptr;
    QCheckBox* View_Check = nullptr;
    QLineEdit* Text1 = nullptr;
    QFrame* Frame1 = nullptr;         // the top bar; Shift+Ctrl+Alt+click reveals the tools
    QLabel* Picture3 = nullptr;       // the small picture the hidden tools hide behind
    QPushButton* Command2 = nullptr;  // the rule editor (hidden tool)
    QPushButton* Command10 = nullptr; // the thumbnail of the work (hidden tool)
    QWidget* Frame7 = nullptr;        // the view-direction buttons (hidden tool)

    QTimer* Timer1 = nullptr; // the turning view
    QTimer* Timer3 = nullptr; // press-and-hold of "+" and "-"

    // The dimension drawing stays loaded between openings; the printers and
    // the one chosen last serve every printout.
    QPointer<SunposenForm> Sunposen_Form;
    std::unique_ptr<SystemPrinters> printers_;
};

} // namespace hozokko
