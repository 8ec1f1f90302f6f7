// The cut-layout window (declared in kidori_main_form.h).
#include "cutlayout/ui/kidori_main_form.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "application/application_state.h"
#include "cutlayout/ui/kidori_print_form.h"
#include "cutlayout/ui/kidori_zairyo_form.h"
#include "cutlayout/ui/layout_canvas.h"
#include "cutlayout/ui/layout_settings_panel.h"
#include "drawings/ui/system_printers.h"

namespace hozokko {

namespace {

// How long a passing note stays on the status bar.
constexpr int statusMessageMilliseconds = 8000;

// The cut-layout window: a modal main window whose toolbar, canvas and scroll bars pass each user
// action to the session and then redraw from it. Each handler calls a session command, then
// showSession or showView copies the session's lists, filter, zoom, scroll positions and undo
// state back into the widgets. While they do, showing_ is set, so the signals those writes raise
// are ignored rather than sent back into the session. The settings panel slides under a timer that
// the session drives, and optimization runs on a worker thread under a modal progress dialog. The
// session loads once, on the first showForWork, and closing only hides the window.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QPushButton* button(const std::string& caption, const char* name) {
    auto* widget = new QPushButton(qs(caption));
    widget->setObjectName(name);
    return widget;
}

QGroupBox* group(const std::string& caption, QWidget* content) {
    auto* frame = new QGroupBox(qs(caption));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->addWidget(content);
    return frame;
}

std::vector<std::string> installedFonts() {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(family.toStdString());
    return names;
}

// The list is cleared and refilled only when its texts differ, so a refresh with unchanged entries
// keeps the list as it is; a clear makes the current index -1, which is why the index handlers
// skip entries below zero.
void setItems(QComboBox* list, const std::vector<std::string>& entries, int current) {
    QStringList items;
    for (const std::string& entry : entries)
        items << qs(entry);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    if (shown != items) {
        list->clear();
        list->addItems(items);
    }
    list->setCurrentIndex(current);
}

// The range is set before the value so the value is not clamped to the old range; a page is a
// tenth and a step a hundredth of the range, at least 1, e.g. maximum 250 gives a page of 25 and a
// step of 2, maximum 5 gives 1 and 1.
void setBar(QScrollBar* bar, int32_t maximum, int32_t value) {
    bar->setRange(0, maximum);
    bar->setPageStep(std::max(1, maximum / 10));
    bar->setSingleStep(std::max(1, maximum / 100));
    bar->setValue(value);
}

} // namespace

// With no printers given, the window makes and owns its own SystemPrinters.
kidori_main_Form::kidori_main_Form(ApplicationState& state, QWidget* parent)
    : kidori_main_Form(state, nullptr, parent) {}

kidori_main_Form::kidori_main_Form(ApplicationState& state, Printers& printers, QWidget* parent)
    : kidori_main_Form(state, &printers, parent) {}

// printers_ binds to *ownPrinters_ when printers is null, so ownPrinters_ must be initialized
// before printers_.
kidori_main_Form::kidori_main_Form(ApplicationState& state, Printers* printers, QWidget* parent)
    : QMainWindow(parent), state_(state),
      ownPrinters_(
          printers ? nullptr
                   : std::make_unique<SystemPrinters>(state.shell.language, state.dialogs, this)),
      printers_(printers ? *printers : *ownPrinters_),
      texts_(layoutWindowTexts(state.shell.language)),
      session_({state.work, state.materials, state.layout, state.shell, state.dialogs}) {
    setObjectName("kidori_main_Form");
    setWindowFlag(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(qs(texts_.caption));

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(makeToolbar());
    title_ = new QLabel;
    title_->setObjectName("titleLabel");
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    title_->setFont(titleFont);
    layout->addWidget(title_);
    layout->addWidget(makeCanvasArea(), 1);
    setCentralWidget(central);

    // The panel is a child of the central widget but not in its layout, so it floats over the
    // canvas; placePanel sets its position.
    panel_ = new LayoutSettingsPanel(session_, texts_, state.shell, installedFonts(), central);
    connect(panel_, &LayoutSettingsPanel::settingsChanged, this, &kidori_main_Form::showSession);
    // Closing only changes the panel's state in the session; the timer then animates the slide
    // until tick reports it has stopped moving.
    connect(panel_, &LayoutSettingsPanel::closeClicked, this, [this] {
        session_.panel().close();
        panelTimer_->start();
    });
    panelTimer_ = new QTimer(this);
    panelTimer_->setObjectName("panelTimer");
    panelTimer_->setInterval(SettingsPanelSlide::tickMilliseconds);
    connect(panelTimer_, &QTimer::timeout, this, &kidori_main_Form::panelTimerTick);

    status_ = new QLabel;
    status_->setObjectName("stockStatus");
    statusBar()->addWidget(status_);

    // makeToolbar has already built undoButton_ and redoButton_; the shortcuts click those
    // buttons, so a key does nothing while its button is disabled.
    auto* undo = new QAction(this);
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, undoButton_, &QToolButton::click);
    auto* redo = new QAction(this);
    // Ctrl+Y as well as the desktop's own redo keys, once.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setShortcuts(redoKeys);
    connect(redo, &QAction::triggered, redoButton_, &QToolButton::click);
    // Added to the window so the keys work wherever the focus is inside it.
    addActions({undo, redo});
    // Large enough for a row of 1820-mm stock at a readable zoom, within the screen.
    const QRect screenArea = screen()->availableGeometry();
    // On a 1366 by 768 screen area this gives min(1200, 1229) by min(800, 691), that is 1200 by
    // 691.
    resize(std::min(1200, screenArea.width() * 9 / 10),
           std::min(800, screenArea.height() * 9 / 10));
}

kidori_main_Form::~kidori_main_Form() = default;

QWidget* kidori_main_Form::makeToolbar() {
    auto* bar = new QWidget;
    bar->setObjectName("toolbar");
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeFilterGroup());
    layout->addWidget(makeZoomGroup());
    layout->addWidget(makeEditGroup());

    // settingsGroup_ is kept because placePanel puts the panel just below it.
    settingsButton_ = button(texts_.openSettings, "settingsButton");
    connect(settingsButton_, &QPushButton::clicked, this, &kidori_main_Form::toggleSettings);
    settingsGroup_ = group(texts_.settingsFrame, settingsButton_);
    layout->addWidget(settingsGroup_);

    auto* preview = button(texts_.preview, "previewButton");
    connect(preview, &QPushButton::clicked, this, &kidori_main_Form::preview);
    layout->addWidget(group(texts_.printFrame, preview));

    auto* back = button(texts_.back, "backButton");
    // Back hides the window just as closing it does, so its state stays for the next showForWork.
    connect(back, &QPushButton::clicked, this, &QWidget::hide);
    layout->addWidget(back, 0, Qt::AlignBottom);
    layout->addStretch(1);
    return bar;
}

QWidget* kidori_main_Form::makeFilterGroup() {
    auto* content = new QWidget;
    thicknessOption_ = new QRadioButton(qs(texts_.byThickness));
    thicknessOption_->setObjectName("thicknessOption");
    // These starting states last only until the first showSession sets them from the session's
    // filter.
    thicknessOption_->setChecked(true);
    materialOption_ = new QRadioButton(qs(texts_.byMaterial));
    materialOption_->setObjectName("materialOption");
    thicknessList_ = new QComboBox;
    thicknessList_->setObjectName("thicknessList");
    thicknessList_->setMinimumWidth(70);
    materialList_ = new QComboBox;
    materialList_->setObjectName("materialList");
    materialList_->setMinimumWidth(150);
    materialList_->setEnabled(false);
    // The two radios are exclusive, so one toggled handler on the thickness option covers both:
    // false means the material option was chosen.
    connect(thicknessOption_, &QRadioButton::toggled, this, [this](bool byThickness) {
        if (showing_)
            return;
        session_.setFilterMode(byThickness ? RowFilter::Mode::byThickness
                                           : RowFilter::Mode::byMaterial);
        showSession();
    });
    connect(thicknessList_, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (showing_ || entry < 0)
            return;
        session_.chooseThickness(entry);
        showSession();
    });
    connect(materialList_, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (showing_ || entry < 0)
            return;
        session_.chooseMaterial(entry);
        showSession();
    });
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(thicknessOption_, 0, 0);
    grid->addWidget(thicknessList_, 0, 1);
    grid->addWidget(new QLabel(qs(texts_.millimetres)), 0, 2);
    grid->addWidget(materialOption_, 1, 0);
    grid->addWidget(materialList_, 1, 1, 1, 2);
    return group(texts_.showFrame, content);
}

QWidget* kidori_main_Form::makeZoomGroup() {
    auto* content = new QWidget;
    zoomBar_ = new QScrollBar(Qt::Horizontal);
    zoomBar_->setObjectName("zoomBar");
    zoomBar_->setRange(LayoutView::minimumZoom, LayoutView::maximumZoom);
    zoomBar_->setValue(LayoutView::defaultZoom);
    zoomBar_->setPageStep(3);
    zoomBar_->setMinimumWidth(140);
    // Zoom changes only the view, so showView is enough and the lists are not rebuilt.
    connect(zoomBar_, &QScrollBar::valueChanged, this, [this](int zoom) {
        if (showing_)
            return;
        session_.setZoom(zoom);
        showView();
    });
    auto* fit = button(texts_.fit, "fitButton");
    fit->setToolTip(qs(texts_.fitTip));
    // The fit is computed against the central widget's width in twips, as innerWidthTwips gives
    // it.
    connect(fit, &QPushButton::clicked, this, [this] {
        session_.fitToWidth(innerWidthTwips());
        showView();
    });
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zoomBar_);
    layout->addWidget(fit);
    return group(texts_.zoomFrame, content);
}

QWidget* kidori_main_Form::makeEditGroup() {
    auto* content = new QWidget;
    auto* autoPlace = button(texts_.autoPlace, "autoPlaceButton");
    connect(autoPlace, &QPushButton::clicked, this, &kidori_main_Form::autoPlaceClicked);
    auto* optimize = button(texts_.optimize, "optimizeButton");
    optimize->setToolTip(qs(texts_.optimizeTip));
    connect(optimize, &QPushButton::clicked, this, &kidori_main_Form::optimizeClicked);
    auto* packLeft = button(texts_.packLeft, "packLeftButton");
    connect(packLeft, &QPushButton::clicked, this, [this] {
        session_.packLeftCommand();
        showSession();
    });
    const auto toolButton = [](const std::string& caption, const std::string& tip,
                               QStyle::StandardPixmap icon, const char* name) {
        auto* widget = new QToolButton;
        widget->setObjectName(name);
        widget->setText(qs(caption));
        widget->setToolTip(qs(tip));
        widget->setIcon(QApplication::style()->standardIcon(icon));
        widget->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return widget;
    };
    undoButton_ = toolButton(texts_.undo, texts_.undoTip, QStyle::SP_ArrowBack, "undoButton");
    redoButton_ = toolButton(texts_.redo, texts_.redoTip, QStyle::SP_ArrowForward, "redoButton");
    connect(undoButton_, &QToolButton::clicked, this, [this] {
        session_.undo();
        showSession();
    });
    connect(redoButton_, &QToolButton::clicked, this, [this] {
        session_.redo();
        showSession();
    });
    auto* showCuts = new QCheckBox(qs(texts_.showCuts));
    showCuts->setObjectName("showCutsCheck");
    showCuts->setToolTip(qs(texts_.showCutsTip));
    // Showing cuts changes only the drawing, so the canvas repaints without a full refresh.
    connect(showCuts, &QCheckBox::toggled, this, [this](bool shown) {
        session_.setCutsShown(shown);
        canvas_->sessionChanged();
    });
    // The check on a row of its own, as the filter's two rows, so that the
    // toolbar stays within a small screen's width.
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{autoPlace, optimize, packLeft, undoButton_, redoButton_})
        grid->addWidget(widget, 0, column++);
    // After the loop column is 5, so the check spans all five buttons below them.
    grid->addWidget(showCuts, 1, 0, 1, column);
    return group(texts_.editFrame, content);
}

QWidget* kidori_main_Form::makeCanvasArea() {
    auto* area = new QWidget;
    canvas_ = new LayoutCanvas(session_, texts_);
    verticalBar_ = new QScrollBar(Qt::Vertical);
    verticalBar_->setObjectName("verticalBar");
    horizontalBar_ = new QScrollBar(Qt::Horizontal);
    horizontalBar_->setObjectName("horizontalBar");
    // Both bars share one handler that sends both values, so moving either keeps the other's
    // position.
    for (QScrollBar* bar : {verticalBar_, horizontalBar_})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (showing_)
                return;
            session_.scrollTo(horizontalBar_->value(), verticalBar_->value());
            canvas_->sessionChanged();
        });
    connect(canvas_, &LayoutCanvas::viewMoved, this, &kidori_main_Form::showView);
    connect(canvas_, &LayoutCanvas::layoutEdited, this, &kidori_main_Form::showSession);
    connect(canvas_, &LayoutCanvas::pointerMoved, this, &kidori_main_Form::showStatus);
    connect(canvas_, &LayoutCanvas::addStockClicked, this, [this] {
        session_.insertStockCommand();
        showSession();
    });
    connect(canvas_, &LayoutCanvas::deleteStockClicked, this, [this] {
        session_.deleteStockCommand();
        showSession();
    });
    connect(canvas_, &LayoutCanvas::changeStockClicked, this,
            &kidori_main_Form::changeStockClicked);
    connect(canvas_, &LayoutCanvas::mirrorClicked, this, [this] {
        session_.mirrorCommand();
        showSession();
    });
    connect(canvas_, &LayoutCanvas::turnOverClicked, this, [this] {
        session_.turnOverCommand();
        showSession();
    });
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(canvas_, 0, 0);
    grid->addWidget(verticalBar_, 0, 1);
    grid->addWidget(horizontalBar_, 1, 0);
    return area;
}

void kidori_main_Form::showForWork() {
    // Loading happens only on the first show; later shows keep the session's tables and history.
    if (!loaded_) {
        session_.load();
        loaded_ = true;
    }
    show();
    raise();
    activateWindow();
    // The canvas size is taken after the window is shown, then activate may run a placement that
    // sets the wait cursor through eventsDuringPlacement, restored just below.
    session_.setCanvasSize(canvas_->width(), canvas_->height(), canvas_->pixelsPerInch());
    session_.activate(innerWidthTwips(), eventsDuringPlacement());
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    showSession();
}

double kidori_main_Form::innerWidthTwips() const {
    // The central widget's width, not the canvas's, converted from pixels to twips at the canvas's
    // pixels per inch.
    return centralWidget()->width() * twipsPerInch / canvas_->pixelsPerInch();
}

LetEventsRun kidori_main_Form::eventsDuringPlacement() {
    // The window repaints while a long placement runs, but takes no input
    // until the tables are whole again.
    return [] {
        // The wait cursor is set on the first call only, since override cursors stack; callers
        // restore it once after the placement ends.
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void kidori_main_Form::showSession() {
    // Every widget write below may raise a change signal; with showing_ set their handlers return
    // at once.
    showing_ = true;
    showLists();
    const bool byThickness =
        session_.drawingSettings().rowFilter.mode == RowFilter::Mode::byThickness;
    (byThickness ? thicknessOption_ : materialOption_)->setChecked(true);
    thicknessList_->setEnabled(byThickness);
    materialList_->setEnabled(!byThickness);
    panel_->showSession();
    title_->setText(qs(session_.title()));
    undoButton_->setEnabled(session_.canUndo());
    redoButton_->setEnabled(session_.canRedo());
    showing_ = false;
    showView();
}

void kidori_main_Form::showLists() {
    setItems(thicknessList_, session_.thicknessEntries(), session_.thicknessEntry());
    setItems(materialList_, session_.materialEntries(), session_.materialEntry());
}

void kidori_main_Form::showView() {
    // showView is called both from showSession and from canvas signals, so the flag is restored
    // rather than cleared.
    const bool wasShowing = showing_;
    showing_ = true;
    const LayoutView& view = session_.view();
    zoomBar_->setValue(view.zoom);
    setBar(horizontalBar_, view.horizontalMaximum, view.horizontalValue);
    setBar(verticalBar_, view.verticalMaximum, view.verticalValue);
    showing_ = wasShowing;
    showStatus();
    canvas_->sessionChanged();
}

void kidori_main_Form::showStatus() {
    status_->setText(qs(texts_.stockStatus) + " " + QString::number(session_.currentStock()));
}

void kidori_main_Form::placePanel() {
    // Below the settings group, and inside the window when it is narrow.
    const QPoint below =
        settingsGroup_->mapTo(centralWidget(), settingsGroup_->rect().bottomLeft());
    const int right = centralWidget()->width() - panel_->width();
    panel_->move(std::max(0, std::min(below.x(), right)), below.y() + 2);
    // follow is called after the move, as on every timer tick.
    panel_->follow();
}

void kidori_main_Form::toggleSettings() {
    session_.panel().toggle();
    placePanel();
    // The timer runs until the panel's tick reports it has stopped moving.
    panelTimer_->start();
}

void kidori_main_Form::panelTimerTick() {
    const bool moving = session_.panel().tick();
    panel_->follow();
    if (!moving)
        panelTimer_->stop();
    // The caption follows the session's panel state at every tick, including the last one.
    settingsButton_->setText(
        qs(session_.panel().showsCloseCaption() ? texts_.closeSettings : texts_.openSettings));
}

void kidori_main_Form::autoPlaceClicked() {
    // The placement may set the wait cursor through the callback, so it is restored here before
    // the refresh.
    session_.autoPlaceCommand(innerWidthTwips(), eventsDuringPlacement());
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    showSession();
}

void kidori_main_Form::optimizeClicked() {
    std::unique_ptr<OptimizeJob> job = session_.beginOptimize();
    // Without a job there is nothing to search; the refresh shows whatever beginOptimize left in
    // the session.
    if (!job) {
        showSession();
        return;
    }
    // The search runs on a worker thread under a modal progress dialog; the
    // window keeps drawing the old layout meanwhile and takes no input.
    constexpr int progressSteps = 1000;
    QProgressDialog progress(qs(texts_.optimizing), qs(texts_.cancelOptimize), 0, progressSteps,
                             this);
    progress.setObjectName("optimizeProgress");
    progress.setWindowTitle(qs(texts_.optimize));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    // The worker reaches stop, plan, progress and finished by reference, so all of them must
    // outlive worker.join below.
    std::atomic<bool> stop = false;
    OptimizedPlacement plan;
    // Set on this thread when the search's end reaches the open dialog.
    bool finished = false;
    std::thread worker([&] {
        OptimizeOptions options;
        options.stop = &stop;
        // Progress from the worker thread is posted as a queued call, so the dialog is only
        // touched on the window's thread; e.g. a fraction of 0.25 sets 250 of 1000.
        options.progress = [&progress](double fraction) {
            const int value = static_cast<int>(fraction * progressSteps);
            QMetaObject::invokeMethod(
                &progress, [&progress, value] { progress.setValue(value); }, Qt::QueuedConnection);
        };
        // The search sees options.stop and ends early once the dialog is closed.
        plan = session_.planOptimize(*job, options);
        QMetaObject::invokeMethod(
            &progress,
            [&progress, &finished] {
                // "取消", Esc or closing the dialog came first: the run
                // stays cancelled though it was about to end.
                if (!progress.isVisible())
                    return;
                finished = true;
                progress.accept();
            },
            Qt::QueuedConnection);
    });
    // exec returns when the finished call accepts the dialog or when it is cancelled or closed;
    // stop is then set so a running search ends, and join waits for it.
    progress.exec();
    stop = true;
    worker.join();
    std::optional<OptimizedPlacement> taken;
    // finished is set only by the queued call that found the dialog still open, so a cancel that
    // came first leaves taken empty.
    if (finished)
        taken = std::move(plan);
    // The job goes back to the session in either case; an empty taken makes it a cancelled run.
    const auto summary =
        session_.finishOptimize(std::move(job), std::move(taken), innerWidthTwips());
    showSession();
    if (summary) {
        // The new layout is drawn at once, before the session tells its summary.
        canvas_->repaint();
        session_.tellOptimizeSummary(*summary);
        return;
    }
    // Any run without a summary is reported as cancelled on the status bar, for
    // statusMessageMilliseconds.
    statusBar()->showMessage(
        qs(optimizeSummaryText(OptimizeSummary{.cancelled = true}, state_.shell.language)),
        statusMessageMilliseconds);
}

void kidori_main_Form::changeStockClicked() {
    // The dialog starts from the session's current stock, and its choice goes to the session
    // through the callback; the window refreshes whether or not anything was accepted.
    kidori_zairyo_Form dialog(
        session_.openStockDialog(), state_.materials, materialDialogTexts(state_.shell.language),
        state_.dialogs,
        [this](const MaterialDialogState& chosen) { return session_.acceptStockDialog(chosen); },
        this);
    dialog.exec();
    showSession();
}

void kidori_main_Form::preview() {
    // A refusal text means there is nothing to print; it is shown instead of the print form.
    if (const auto refusal = session_.previewRefusal()) {
        state_.dialogs.showMessage(*refusal, {}, MessageIcon::information);
        return;
    }
    // The print form works on the same session and printers as this window.
    kidori_print_Form form(state_, session_, printers_, this);
    form.setWindowState(Qt::WindowMaximized);
    form.exec();
}

void kidori_main_Form::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The panel is repositioned on every resize, even before the first load, so it stays below the
    // settings group.
    placePanel();
    if (!loaded_)
        return;
    // The session takes the whole window's width in twips, not the central widget's.
    session_.windowResized(width() * twipsPerInch / canvas_->pixelsPerInch());
    showView();
}

void kidori_main_Form::closeEvent(QCloseEvent* event) {
    // Closing the window is "戻る": it is hidden and keeps its state.
    panelTimer_->stop();
    event->accept();
}

} // namespace hozokko
