// The main window: its four steps, the tab-leaving rules, opening the chosen
// work, the size controls, the view controls and the save buttons.
#include "design/ui/sub_view.h"

#include <string_view>
#include <tuple>
#include <utility>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "application/application_state.h"
#include "application/open_work.h"
#include "application/save_work.h"
#include "base/paths.h"
#include "browser/sample_download.h"
#include "browser/ui/user_file_control.h"
#include "browser/ui/work_chooser_page.h"
#include "cutlayout/ui/kidori_main_form.h"
#include "design/resize_engine.h"
#include "design/scene_builder.h"
#include "design/scene_hooks.h"
#include "design/size_controls.h"
#include "design/ui/work_view.h"
#include "design/view_fit.h"
#include "drawings/ui/sunposen_form.h"
#include "drawings/ui/system_printers.h"
#include "rules/ui/data_input_form.h"
#include "shell/texts.h"
#include "work/work_save.h"
#include "work/work_tables.h"

namespace hozokko {

namespace {

// At 100 ms, Timer3's 9 silent ticks make about a second before press-and-hold starts stepping.
constexpr int timerInterval = 100; // Timer1 and Timer3, in milliseconds
// Radians per tick, as setRotation takes them (showFrom passes pi/2 for a quarter turn).
constexpr float turnPerTick = 0.1f;
// sizeEntered passes this to newSizeKey after eventFilter has already matched Return or Enter.
constexpr int enterKey = 13;
// How long a note about a typed size stays in the status line.
constexpr int sizeNoteMilliseconds = 10000;
// Indexed by direction: 0 width, 1 height, 2 depth.
constexpr const char* sizeBoxNames[] = {"Size_Xd", "Size_Yd", "Size_Zd"};
constexpr const char* openedBoxNames[] = {"Size_X", "Size_Y", "Size_Z"};
constexpr const char* sizeBarNames[] = {"UpDown_X", "UpDown_Y", "UpDown_Z"};

// The view-direction buttons `Command7`: their indexes.
enum ViewButton { viewTop = 0, viewReset = 1, viewFront = 3, viewRight = 4 };

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QLabel* label(const std::string& text, const char* name = nullptr) {
    auto* widget = new QLabel(qs(text));
    if (name)
        widget->setObjectName(name);
    return widget;
}

QPushButton* button(const std::string& text, const QString& name) {
    auto* widget = new QPushButton(qs(text));
    widget->setObjectName(name);
    return widget;
}

QCheckBox* checkBox(const std::string& text, const std::string& tip, const char* name) {
    auto* widget = new QCheckBox(qs(text));
    widget->setObjectName(name);
    widget->setToolTip(qs(tip));
    return widget;
}

} // namespace

// The scene is made before the tabs, because the resize tab's WorkView takes it by reference.
SubView::SubView(ApplicationState& state, WebComponents& web, QWidget* parent)
    : QMainWindow(parent), state_(state), texts_(mainWindowTexts(state.shell.language)),
      scene_(std::make_unique<WorkScene>(state.sceneTables(), 640, 480)) {
    setObjectName("SubView");
    // The values the window starts with, before any work is open.
    setStartValues(state_.work);
    state_.work.defaultGroupName = defaultGroupNameFor(state_.shell.language);
    // Marked built from the start, so restartScene and sliderMoved only check that the engine is
    // running.
    scene_->setSceneBuilt(true);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(timerInterval);
    connect(Timer1, &QTimer::timeout, this, &SubView::rotationTick);
    Timer3 = new QTimer(this);
    Timer3->setObjectName("Timer3");
    Timer3->setInterval(timerInterval);
    connect(Timer3, &QTimer::timeout, this, &SubView::stepTimerTick);

    // Tabs are added in step order; the tab indexes tabChanged compares with follow from this
    // order.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    SSTab1->addTab(makeChooseTab(web), qs(texts_.tabChoose));
    SSTab1->addTab(makeResizeTab(), qs(texts_.tabResize));
    SSTab1->addTab(makeDrawingsTab(), qs(texts_.tabDrawings));
    SSTab1->addTab(makeSaveTab(), qs(texts_.tabSave));
    connect(SSTab1, &QTabWidget::currentChanged, this, &SubView::tabChanged);
    auto* central = new QWidget;
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->addWidget(makeTopBar());
    centralLayout->addWidget(SSTab1, 1);
    setCentralWidget(central);
    statusBar()->setObjectName("StatusBar1");
    resize(1000, 720);
    // chooser_ was set by makeChooseTab.
    chooser_->setFocus();
}

SubView::~SubView() = default;

// Frame1 and Picture3 are watched by eventFilter for the click that reveals Command2, Command10
// and Frame7.
QWidget* SubView::makeTopBar() {
    auto* bar = new QFrame;
    Frame1 = bar;
    bar->setObjectName("Frame1");
    bar->installEventFilter(this);
    Picture3 = new QLabel(QStringLiteral("◆"));
    Picture3->setObjectName("Picture3");
    Picture3->installEventFilter(this);
    Command2 = button(texts_.ruleEditor, "Command2");
    connect(Command2, &QPushButton::clicked, this, &SubView::editRules);
    Command2->hide();
    Command10 = button(texts_.saveThumbnail, "Command10");
    connect(Command10, &QPushButton::clicked, this, &SubView::saveThumbnail);
    Command10->hide();
    auto* open = button(text(state_.shell.language, {"開く…", "Open…"}), "openButton");
    open->setToolTip(qs(text(state_.shell.language,
                             {"保存した作品を開きます (Ctrl+O)", "Open a saved work (Ctrl+O)"})));
    connect(open, &QPushButton::clicked, this, &SubView::openWorkFile);
    auto* openAction = new QAction(this);
    openAction->setObjectName("openAction");
    // QKeySequence::Open is the platform's open key, such as Ctrl+O; the window context lets it
    // act from any tab.
    openAction->setShortcut(QKeySequence::Open);
    openAction->setShortcutContext(Qt::WindowShortcut);
    connect(openAction, &QAction::triggered, this, &SubView::openWorkFile);
    addAction(openAction);
    auto* kokoku = button(texts_.makerLink, "kokoku");
    kokoku->setFlat(true);
    kokoku->setCursor(Qt::PointingHandCursor);
    const std::string site =
        makerPageAddress(state_.shell.language, state_.shell.webSite, MakerPage::advertisement);
    kokoku->setToolTip(qs(site));
    // No address configured: no link that leads nowhere.
    if (site.empty())
        kokoku->hide();
    connect(kokoku, &QPushButton::clicked, this,
            [this] { openMakerPage(MakerPage::advertisement); });
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(Picture3);
    layout->addWidget(open);
    layout->addWidget(Command2);
    layout->addWidget(Command10);
    layout->addStretch(1);
    layout->addWidget(kokoku);
    return bar;
}

// Picture3 is hidden once it has done its job; Frame1 stays watched.
void SubView::revealHiddenTools() {
    Command2->show();
    Command10->show();
    Frame7->show();
    Picture3->hide();
}

// A false result means nothing changed. sizeChanged shows the sizes and limits the rules may have
// moved.
void SubView::editRules() {
    if (!editResizeRules(state_, *scene_, this))
        return;
    // The rules may have renamed the work and moved its size limits.
    Label3->setText(qs(workLabel(state_.shell.language, state_.work.workName)));
    sizeChanged();
}

void SubView::saveThumbnail() {
    writeThumbnail();
}

// An empty work or no target path returns false without a message. The directory error is only
// checked together with the save. Parts are refreshed before the picture is taken, so it shows the
// current sizes; the view is drawn again after, since the capture may have changed what it shows.
bool SubView::writeThumbnail() {
    const AppSettings& settings = state_.shell.settings;
    const std::filesystem::path file =
        thumbnailTarget(settings.currentWorkFolder, sampleFolder(settings.systemDataPath),
                        settings.userDataPath, state_.work.workFileName);
    if (state_.work.partCount == 0 || file.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    scene_->refreshAllParts();
    // Scaled to a fixed width, keeping the aspect ratio.
    const QImage image =
        Picture1->sceneImage().scaledToWidth(thumbnailPixelWidth, Qt::SmoothTransformation);
    // The picture simply appears in the browser, as the tool always did; only
    // a failure is told.
    const bool written = !error && image.save(QString::fromStdString(file.string()), "BMP");
    if (!written)
        state_.dialogs.showMessage(texts_.thumbnailFailed + file.string(), {},
                                   MessageIcon::warning);
    Picture1->renderScene();
    return written;
}

// With no browser command set, the desktop opens the page. Otherwise the configured program runs
// detached with its arguments.
void SubView::openMakerPage(MakerPage page) {
    const std::string address = makerPageAddress(state_.shell.language, state_.shell.webSite, page);
    if (address.empty())
        return;
    const BrowserLaunch launch = browserLaunch(state_.shell.browserCommand, address);
    if (launch.program.empty()) {
        QDesktopServices::openUrl(QUrl(qs(address)));
        return;
    }
    QStringList arguments;
    for (const std::string& argument : launch.arguments)
        arguments << qs(argument);
    QProcess::startDetached(qs(launch.program), arguments);
}

// restartScene rebuilds with the old work box, so the box is computed again and the parts
// refreshed a second time to follow the new centring.
void SubView::centringChanged(bool on) {
    state_.design.centreOnCurrentPart = on;
    restartScene();
    computeWorkBox(state_.work, state_.design);
    if (scene_->sceneBuilt() && scene_->engineRunning())
        scene_->refreshAllParts();
    Picture1->renderScene();
}

QWidget* SubView::makeChooseTab(WebComponents& web) {
    chooser_ = new WorkChooserPage(state_, web);
    // A double click also switches to the resize tab (chooseWork); workStored only records the
    // choice.
    connect(chooser_, &WorkChooserPage::DobleClick, this, &SubView::chooseWork);
    connect(chooser_, &WorkChooserPage::workStored, this, &SubView::storeChosenWork);
    return chooser_;
}

QWidget* SubView::makeResizeTab() {
    auto* page = new QWidget;
    Label3 = label("", "Label3");
    Picture1 = new WorkView(*scene_);
    connect(Picture1, &WorkView::partClicked, this, &SubView::partClicked);
    // Qt's delta is negative for a turn towards the user, as wheelZoom expects.
    connect(Picture1, &WorkView::wheelTurned, this, [this](int delta) {
        size3d->setValue(wheelZoom(size3d->value(), size3d->minimum(), size3d->maximum(),
                                   size3d->singleStep(), delta));
    });
    auto* left = new QVBoxLayout;
    left->addWidget(label(texts_.resizePrompt, "Label1"));
    left->addWidget(Label3);
    left->addWidget(Picture1, 1);
    left->addWidget(makeControlFrame());
    auto* right = new QVBoxLayout;
    right->addWidget(makeSizeFrame());
    right->addWidget(makeOptionsFrame());
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    return page;
}

// Each direction takes two grid rows: box and buttons on 1 + 2d, bar below. Example: depth (d = 2)
// uses rows 5 and 6. Plus buttons are named Command4_0 to 2 and minus buttons Command4_3 to 5.
QWidget* SubView::makeSizeFrame() {
    auto* frame = new QGroupBox(qs(texts_.sizeFrame));
    frame->setObjectName("Frame2");
    auto* grid = new QGridLayout(frame);
    const std::string names[] = {texts_.width, texts_.height, texts_.depth};
    grid->addWidget(label(texts_.newSize), 0, 1);
    for (int d = 0; d < 3; ++d) {
        const int row = 1 + 2 * d;
        auto* box = new QLineEdit;
        box->setObjectName(sizeBoxNames[d]);
        box->setMaximumWidth(90);
        box->installEventFilter(this);
        newSizeBoxes_[static_cast<std::size_t>(d)] = box;
        auto* opened = new QLineEdit;
        opened->setObjectName(openedBoxNames[d]);
        opened->setReadOnly(true);
        opened->hide();
        openedSizeBoxes_[static_cast<std::size_t>(d)] = opened;
        auto* plus = button("+", QString("Command4_%1").arg(d));
        auto* minus = button("-", QString("Command4_%1").arg(d + 3));
        plusButtons_[static_cast<std::size_t>(d)] = plus;
        minusButtons_[static_cast<std::size_t>(d)] = minus;
        // A click sends pressed, released and clicked. The hold timer does nothing for its first 9
        // ticks, so a click shorter than about a second steps only once, through stepClick.
        for (auto [stepButton, sign] : {std::pair{plus, +1}, std::pair{minus, -1}}) {
            stepButton->setFixedWidth(32);
            connect(stepButton, &QPushButton::pressed, this, [this, d, sign] {
                pressStepButton(state_.design, d, sign);
                Timer3->start();
            });
            connect(stepButton, &QPushButton::released, this, [this] {
                Timer3->stop();
                releaseStepButton(state_.design);
            });
            connect(stepButton, &QPushButton::clicked, this, [this, d, sign] {
                stepClick(state_.work, state_.design, d, sign, makeSceneHooks(*scene_));
                sizeChanged();
            });
        }
        auto* bar = new QScrollBar(Qt::Horizontal);
        bar->setObjectName(sizeBarNames[d]);
        bar->setMinimumWidth(160);
        // showingSizes_ stops showSizes' own setRange and setValue from applying sizes again. A
        // dragged thumb goes through dragSizeThumb, and arrows and page clicks through
        // setSizeValue.
        connect(bar, &QScrollBar::valueChanged, this, [this, d, bar](int value) {
            if (showingSizes_)
                return;
            if (bar->isSliderDown())
                dragSizeThumb(state_.work, state_.design, d, value, makeSceneHooks(*scene_));
            else
                setSizeValue(state_.work, state_.design, d, value, makeSceneHooks(*scene_));
            sizeChanged();
        });
        sizeBars_[static_cast<std::size_t>(d)] = bar;
        grid->addWidget(label(names[d]), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(opened, row, 2);
        grid->addWidget(minus, row, 3);
        grid->addWidget(plus, row, 4);
        grid->addWidget(bar, row + 1, 0, 1, 5);
    }
    return frame;
}

QWidget* SubView::makeOptionsFrame() {
    auto* frame = new QGroupBox(qs(texts_.optionsFrame));
    frame->setObjectName("Frame9");
    wireframe = checkBox(texts_.wireframe, texts_.wireframeTip, "wireframe");
    Check1 = checkBox(texts_.seeThrough, texts_.seeThroughTip, "Check1");
    Check3 = checkBox(texts_.byType, texts_.byTypeTip, "Check3");
    Anime_Check = checkBox(texts_.autoTurn, texts_.autoTurnTip, "Anime_Check");
    auto* layout = new QVBoxLayout(frame);
    // The three display options rebuild through optionsChanged; Anime_Check only drives Timer1.
    for (QCheckBox* box : {wireframe, Check1, Check3}) {
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &SubView::optionsChanged);
    }
    layout->addWidget(Anime_Check);
    View_Check = checkBox(texts_.centre, texts_.centreTip, "View_Check");
    View_Check->hide();
    connect(View_Check, &QCheckBox::toggled, this, &SubView::centringChanged);
    layout->addWidget(View_Check);
    // Auto-turn starts only with parts to show; rotationReleased leaves Timer1 running while this
    // box is checked.
    connect(Anime_Check, &QCheckBox::toggled, this, [this](bool on) {
        if (on && state_.work.partCount > 0)
            Timer1->start();
        else
            Timer1->stop();
    });
    return frame;
}

QWidget* SubView::makeControlFrame() {
    auto* frame = new QGroupBox(qs(texts_.controlFrame));
    frame->setObjectName("Frame15");
    size3d = new QScrollBar(Qt::Horizontal);
    size3d->setObjectName("size3d");
    // tabChanged and Check4 set the maximum again.
    size3d->setRange(sizeSliderMin, 40);
    size3d->setSingleStep(1);
    size3d->setPageStep(3);
    size3d->setValue(scene_->options.size3d);
    connect(size3d, &QScrollBar::valueChanged, this, &SubView::sliderMoved);
    Check4 = checkBox(texts_.timesThree, "", "Check4");
    // Qt clamps a value above the new maximum and fires valueChanged, so sliderMoved rebuilds at
    // the clamped zoom.
    connect(Check4, &QCheckBox::toggled, this, [this](bool on) {
        size3d->setMaximum(on ? sizeSliderMaxTimesThree : sizeSliderMaxNormal);
        restartScene();
        Picture1->renderScene();
    });
    auto* reset = button(texts_.viewReset, "Command7_1");
    connect(reset, &QPushButton::clicked, this, [this] { viewButton(viewReset); });
    auto* fit = button(texts_.viewFit, "CommandFit");
    fit->setToolTip(qs(texts_.viewFitTip));
    connect(fit, &QPushButton::clicked, this, &SubView::showWholeWork);
    // A size box takes a typed F as text; elsewhere on the step F fits.
    fitShortcut_ = new QShortcut(QKeySequence(Qt::Key_F), this);
    // tabChanged enables it only while the resize step is shown.
    fitShortcut_->setEnabled(false);
    connect(fitShortcut_, &QShortcut::activated, this, &SubView::showWholeWork);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(label(texts_.fartherAway));
    sliderRow->addWidget(size3d, 1);
    sliderRow->addWidget(label(texts_.closerUp));
    sliderRow->addWidget(Check4);
    sliderRow->addWidget(reset);
    sliderRow->addWidget(fit);

    auto* buttonRow = new QHBoxLayout;
    Frame7 = new QWidget;
    Frame7->setObjectName("Frame7");
    auto* directions = new QHBoxLayout(Frame7);
    directions->setContentsMargins(0, 0, 0, 0);
    // The index of each button goes to viewButton; reset (1) sits on the slider row.
    const std::pair<ViewButton, std::string> views[] = {
        {viewTop, texts_.viewTop}, {viewFront, texts_.viewFront}, {viewRight, texts_.viewRight}};
    for (const auto& [index, caption] : views) {
        auto* viewButtonWidget = button(caption, QString("Command7_%1").arg(index));
        if (index == viewTop)
            viewButtonWidget->setToolTip(qs(texts_.viewTopTip));
        if (index == viewRight)
            viewButtonWidget->setToolTip(qs(texts_.viewRightTip));
        connect(viewButtonWidget, &QPushButton::clicked, this,
                [this, i = index] { viewButton(i); });
        directions->addWidget(viewButtonWidget);
    }
    directions->addSpacing(12);
    struct Turn {
        const char* name;
        std::string caption;
        float x, y, z;
    };
    // While held, each button turns the work about its (x, y, z) axis by turnPerTick per Timer1
    // tick.
    const Turn turns[] = {{"Command5", texts_.turnLeft, 0, 1, 0},
                          {"Command6", texts_.turnRight, 0, -10, 0},
                          {"Command33", texts_.turnUp, 1, 0, 0},
                          {"Command34", texts_.turnDown, -1, 0, 0}};
    for (const Turn& turn : turns) {
        auto* turnButton = button(turn.caption, turn.name);
        connect(turnButton, &QPushButton::pressed, this,
                [this, turn] { rotationPressed(turn.x, turn.y, turn.z); });
        connect(turnButton, &QPushButton::released, this, &SubView::rotationReleased);
        directions->addWidget(turnButton);
    }
    // The view and turning buttons are hidden tools, shown when revealed.
    Frame7->hide();
    buttonRow->addWidget(Frame7);
    buttonRow->addStretch(1);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(sliderRow);
    layout->addLayout(buttonRow);
    return frame;
}

// Command1 leaves the loop disabled and is found again below by its object name, which must stay
// "Command1": findChild would return null otherwise.
QWidget* SubView::makeDrawingsTab() {
    auto* page = new QWidget;
    auto* frame = new QGroupBox;
    frame->setObjectName("Frame4");
    auto* grid = new QGridLayout(frame);
    const std::tuple<const char*, std::string, std::string> rows[] = {
        {"Command1", texts_.dimensionDrawing, "・・・・　寸法線の記入と印刷が出来ます。"},
        {"Command9", texts_.cutLayout, "・・・・　材料の木取りを行います。"}};
    int row = 0;
    for (const auto& [name, caption, note] : rows) {
        auto* drawingButton = button(caption, name);
        if (std::string_view(name) == "Command9") {
            connect(drawingButton, &QPushButton::clicked, this, [this] {
                // The part types are numbered afresh, then the cut layout
                // window (made once, kept hidden between uses) shows the work.
                classifyParts(state_.work, state_.shell.language, state_.dialogs,
                              [this] { scene_->recolourByType(); });
                // The form is a child of this window, so findChild finds the one made on the first
                // click.
                auto* cutLayout = findChild<kidori_main_Form*>();
                if (!cutLayout)
                    cutLayout = new kidori_main_Form(state_, printers(), this);
                cutLayout->showForWork();
            });
        } else {
            // The dimension drawing window comes later.
            drawingButton->setEnabled(false);
            drawingButton->setToolTip(qs(texts_.notYetAvailable));
        }
        drawingButton->setMinimumWidth(160);
        grid->addWidget(drawingButton, row, 0);
        // The notes are Japanese text, so they are shown only for that language.
        if (state_.shell.language.isJapanese())
            grid->addWidget(label(note), row, 1);
        ++row;
    }
    auto* dimensionButton = frame->findChild<QPushButton*>("Command1");
    dimensionButton->setEnabled(true);
    dimensionButton->setToolTip({});
    connect(dimensionButton, &QPushButton::clicked, this, &SubView::openDimensionDrawing);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label(texts_.drawingsPrompt, "Label10"));
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

SystemPrinters& SubView::printers() {
    // One set for every printout, so that the printer chosen for one is
    // current for the next.
    if (!printers_)
        printers_ = std::make_unique<SystemPrinters>(state_.shell.language, state_.dialogs, this);
    return *printers_;
}

// Made on first use and kept; each click shows the same form modally.
void SubView::openDimensionDrawing() {
    if (!Sunposen_Form)
        Sunposen_Form = new SunposenForm(state_, printers(), this);
    Sunposen_Form->showModally();
}

QWidget* SubView::makeSaveTab() {
    auto* page = new QWidget;
    auto* frame = new QGroupBox;
    frame->setObjectName("Frame6");
    auto* buttons = new QVBoxLayout(frame);
    auto* saveV1 = button(texts_.saveV1, "Command8_0");
    auto* saveV2 = button(texts_.saveV2, "Command8_1");
    // saveWork(true) saves the current layout (Command8_1), which is listed first.
    connect(saveV1, &QPushButton::clicked, this, [this] { saveWork(false); });
    connect(saveV2, &QPushButton::clicked, this, [this] { saveWork(true); });
    buttons->addWidget(saveV2);
    buttons->addWidget(saveV1);
    auto* nameFrame = new QGroupBox(qs(texts_.drawingNameFrame));
    nameFrame->setObjectName("Frame8");
    Text1 = new QLineEdit;
    Text1->setObjectName("Text1");
    (new QVBoxLayout(nameFrame))->addWidget(Text1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label(texts_.savePrompt, "Label12"));
    layout->addWidget(nameFrame);
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

void SubView::storeChosenWork(const QString& fileName) {
    // The folder is taken as current when the choice is made, so a later folder change does not
    // move it.
    flow_.selectedFolder = state_.shell.settings.currentWorkFolder;
    flow_.selectedWork = fileName.toStdString();
}

void SubView::chooseWork(const QString& fileName) {
    storeChosenWork(fileName);
    // The tab change reaches tabChanged, where leaveTab decides whether the work is opened.
    SSTab1->setCurrentIndex(tabResize);
}

void SubView::tabChanged(int index) {
    // Set around the programmatic tab changes below, so sending the user back does not run this
    // again.
    if (switchingTab_)
        return;
    const int previous = currentTab_;
    const TabLeaving leaving = leaveTab(flow_, previous);
    // Leaving the choose step with no work chosen sends the user back to it.
    if (leaving == TabLeaving::refuse) {
        state_.dialogs.showMessage(texts_.chooseWorkFirst, {}, MessageIcon::information);
        switchingTab_ = true;
        SSTab1->setCurrentIndex(tabChooseWork);
        switchingTab_ = false;
        chooser_->setFocus();
        return;
    }
    if (leaving == TabLeaving::openWork) {
        // Saving on the way makes the saved work the chosen one; the choice
        // the user just made is the one to open.
        const std::string wantedFolder = flow_.selectedFolder;
        const std::string wantedWork = flow_.selectedWork;
        if (!mayLeaveOpenWork()) {
            // The open work stays, and stays the chosen one.
            markOpenWorkChosen(flow_, openWork_);
            switchingTab_ = true;
            SSTab1->setCurrentIndex(tabChooseWork);
            switchingTab_ = false;
            return;
        }
        flow_.selectedFolder = wantedFolder;
        flow_.selectedWork = wantedWork;
        openChosenWork();
    }
    // Leaving the choose step can change the work, so its name is shown again.
    if (previous == tabChooseWork)
        Label3->setText(qs(workLabel(state_.shell.language, state_.work.workName)));
    // The slider's range is set again on every change of tab.
    size3d->setMinimum(sizeSliderMin);
    // The maximum depends on the design state, so it can differ from what Check4 last set.
    size3d->setMaximum(sizeSliderMax(state_.design));
    currentTab_ = index;
    fitShortcut_->setEnabled(index == tabResize);
    // A newly opened work is shown whole, at the size the view has now.
    if (leaving == TabLeaving::openWork)
        showWholeWork();
}

// The slider is reset with its signals blocked, so sliderMoved does not rebuild the old work at
// the new zoom. The scene option is set by hand for the same reason.
void SubView::openChosenWork(const std::optional<std::filesystem::path>& rulesFile) {
    OpenWorkRequest request;
    request.folder = flow_.selectedFolder;
    request.fileName = flow_.selectedWork;
    request.rulesFile = rulesFile;
    // Every work is read at the slider's first value, as the command-line
    // tool reads it, so its corners do not depend on the zoom the last work
    // was left at; the fit after opening sets the zoom it is shown at.
    {
        const QSignalBlocker quiet(size3d);
        size3d->setValue(SceneViewOptions{}.size3d);
        scene_->options.size3d = size3d->value();
    }
    // A work that cannot be read leaves an empty view and says why.
    const OpenWorkResult opened =
        hozokko::openChosenWork(state_, request, makeOpenWorkHooks(*scene_));
    if (!opened.message.empty())
        state_.dialogs.showMessage(opened.message,
                                   text(state_.shell.language, {"エラーメッセージ", 185}),
                                   MessageIcon::warning);
    // Recorded even when the open failed, so the same choice is not opened again on the next tab
    // change.
    flow_.chosenWork = workKey(flow_);
    Text1->setText(qs(drawingName(flow_.selectedWork)));
    rememberOpenWork();
    showSizes();
    Picture1->renderScene();
}

// The identity saved by rememberOpenWork is put back into the tables before the question, so a
// save offered there concerns the open work. Only LeavingWork::leave returns true.
bool SubView::mayLeaveOpenWork() {
    restoreOpenWork(openWork_, state_.work, state_.shell.settings.currentWorkFolder);
    return confirmLeavingWork(state_.work, state_.shell.language, state_.dialogs,
                              [this] { return saveWork(true); }) == LeavingWork::leave;
}

void SubView::rememberOpenWork() {
    openWork_ = openWorkIdentity(state_.work, state_.shell.settings.currentWorkFolder);
    showModifiedMark();
}

void SubView::showModifiedMark() {
    // Qt shows "*" where the title holds "[*]"; the caption comes from main().
    if (!windowTitle().contains(QStringLiteral("[*]")))
        setWindowTitle(windowTitle() + QStringLiteral("[*]"));
    setWindowModified(state_.work.workModified);
}

void SubView::openWorkFile() {
    const std::optional<std::string> chosen =
        state_.dialogs.askOpenFile(openWorkFileRequest(state_));
    // Cancelling the file dialog or refusing to leave changes nothing.
    if (!chosen || !mayLeaveOpenWork())
        return;
    const OpenWorkRequest request = openRequestForFile(toFilesystemPath(*chosen));
    flow_.selectedFolder = request.folder;
    flow_.selectedWork = request.fileName;
    openChosenWork(request.rulesFile);
    Label3->setText(qs(workLabel(state_.shell.language, state_.work.workName)));
    // The work is the chosen one now: tab 1 shows it without opening it again.
    SSTab1->setCurrentIndex(tabResize);
}

// setRange comes before setValue, so the new value is not clamped to the old range: with an old
// range of 100 to 200, a new 450 set first would become 200.
void SubView::showSizes() {
    showingSizes_ = true;
    const DesignState& design = state_.design;
    for (std::size_t d = 0; d < 3; ++d) {
        QLineEdit* box = newSizeBoxes_[d];
        box->setText(qs(design.newSizeText[d]));
        // A size that cannot change greys out its box, buttons and bar alike.
        const SizeRowView row = sizeRowView(design, state_.shell.language, static_cast<int>(d));
        box->setStyleSheet(row.enabled ? QString() : "color: #808080;");
        for (QWidget* widget :
             {static_cast<QWidget*>(box), static_cast<QWidget*>(plusButtons_[d]),
              static_cast<QWidget*>(minusButtons_[d]), static_cast<QWidget*>(sizeBars_[d])}) {
            widget->setEnabled(row.enabled);
            widget->setToolTip(qs(row.toolTip));
        }
        openedSizeBoxes_[d]->setText(qs(design.openedSizeText[d]));
        const SizeControl& control = design.sizeControls[d];
        QScrollBar* bar = sizeBars_[d];
        bar->setRange(control.min, control.max);
        bar->setSingleStep(control.smallChange);
        bar->setPageStep(control.largeChange);
        bar->setValue(control.value);
    }
    showingSizes_ = false;
}

// Run after every size change: shows the boxes and bars again, updates the modified mark and
// redraws.
void SubView::sizeChanged() {
    showSizes();
    showModifiedMark();
    Picture1->renderScene();
}

void SubView::sizeEntered(int direction) {
    const std::string typed =
        newSizeBoxes_[static_cast<std::size_t>(direction)]->text().toStdString();
    // Worked out from the text before newSizeKey rewrites the box and applies the size.
    const std::string note = sizeEntryNote(state_.design, state_.shell.language, direction, typed);
    const int next =
        newSizeKey(state_.work, state_.design, direction, typed, enterKey, makeSceneHooks(*scene_));
    sizeChanged();
    // An empty note clears any earlier note; otherwise the note stays 10 s.
    if (note.empty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(qs(note), sizeNoteMilliseconds);
    if (next >= 0)
        newSizeBoxes_[static_cast<std::size_t>(next)]->setFocus();
}

// No value means the work could not be fitted and the zoom stays. A new value rebuilds through
// sliderMoved.
void SubView::showWholeWork() {
    if (const std::optional<int32_t> value =
            fitWorkInView(*scene_, size3d->minimum(), size3d->maximum()))
        size3d->setValue(*value);
}

void SubView::sliderMoved(int value) {
    scene_->options.size3d = value;
    // update() only schedules a repaint; no render is forced here.
    if (scene_->sceneBuilt() && scene_->engineRunning()) {
        scene_->refreshAllParts();
        Picture1->update();
    }
}

void SubView::viewButton(int index) {
    if (state_.work.partCount == 0)
        return;
    if (index == viewReset) {
        // Half the span, which is the midpoint only when the minimum is 0. For example, 2 to 40
        // gives 19. Reset then shows the front view.
        size3d->setValue((size3d->maximum() - size3d->minimum()) / 2);
        index = viewFront;
    }
    // Every view button moves the view centre back to the same fixed point before rebuilding.
    state_.design.viewCentre = {7500, 7500, 7500};
    restartScene();
    scene_->refreshAllParts();
    if (index == viewTop)
        scene_->showFrom(ViewDirection::top);
    else if (index == viewRight)
        scene_->showFrom(ViewDirection::right);
    Picture1->renderScene();
}

// Does nothing without a built scene and a running engine. Otherwise the engine is restarted,
// every part is built again, and a turn about Y is set without ticking it.
void SubView::restartScene() {
    if (!scene_->sceneBuilt() || !scene_->engineRunning())
        return;
    scene_->startEngine();
    scene_->refreshAllParts();
    scene_->setRotation(0, 1, 0, turnPerTick);
}

// One immediate tick, so even a short press turns the work once; Timer1 keeps ticking until
// release.
void SubView::rotationPressed(float x, float y, float z) {
    if (state_.work.partCount == 0)
        return;
    scene_->setRotation(x, y, z, turnPerTick);
    rotationTick();
    Timer1->start();
}

// With auto-turn checked the timer keeps running, now about the axis the press set.
void SubView::rotationReleased() {
    if (!Anime_Check->isChecked())
        Timer1->stop();
}

void SubView::rotationTick() {
    scene_->tick(1);
    Picture1->renderScene();
}

void SubView::stepTimerTick() {
    if (stepButtonTick(state_.work, state_.design, makeSceneHooks(*scene_)))
        sizeChanged();
}

// A false result means the selection did not change. All parts are rebuilt because selection
// changes how parts are shown. A single selection reads back the current part's corners with both
// end points (mode 3); otherwise every part's corners are read.
void SubView::partClicked(int part, bool addToSelection) {
    WorkTables& work = state_.work;
    if (!selectPickedPart(work, part, addToSelection))
        return;
    scene_->buildPartMesh(0);
    if (selectedPartCount(work) == 1)
        scene_->updatePartCorners(work.currentPart, 3);
    else
        scene_->updateAllCorners();
    Picture1->renderScene();
}

void SubView::optionsChanged() {
    scene_->options.wireframe = wireframe->isChecked();
    scene_->options.byType = Check3->isChecked();
    // Parts are classified only when colouring by type is on.
    if (scene_->options.byType)
        classifyParts(state_.work, state_.shell.language, state_.dialogs,
                      [this] { scene_->recolourByType(); });
    // Classification sets the alpha; the see-through option sets it again.
    scene_->setSeeThrough(Check1->isChecked());
    if (scene_->sceneBuilt() && scene_->engineRunning())
        scene_->refreshAllParts();
    Picture1->update();
}

// currentLayout true is Command8_1. A failed save returns false, which mayLeaveOpenWork's save
// hook passes on to confirmLeavingWork.
bool SubView::saveWork(bool currentLayout) {
    const SaveOutcome outcome =
        saveOpenWork(state_, currentLayout, Text1->text().trimmed().toStdString());
    if (outcome.result != SaveResult::saved)
        return false;
    if (!outcome.workLabel.empty())
        Label3->setText(qs(outcome.workLabel));
    // The saved work is the open one from here on, with its picture among
    // the user's works.
    writeThumbnail();
    rememberOpenWork();
    markOpenWorkChosen(flow_, openWork_);
    Text1->setText(qs(drawingName(state_.work.workFileName)));
    chooser_->browser()->refresh();
    state_.dialogs.showMessage(saveCompletedMessage(state_.shell.language, outcome.fileName));
    return true;
}

bool SubView::eventFilter(QObject* watched, QEvent* event) {
    // A press on the top bar is consumed only when it reveals the tools; any other press passes
    // on.
    if ((watched == Picture3 || watched == Frame1) && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers keys = mouse->modifiers();
        if (revealsHiddenTools(mouse->button() == Qt::LeftButton, keys & Qt::ShiftModifier,
                               keys & Qt::ControlModifier, keys & Qt::AltModifier)) {
            revealHiddenTools();
            return true;
        }
        return false;
    }
    for (int d = 0; d < 3; ++d) {
        QLineEdit* box = newSizeBoxes_[static_cast<std::size_t>(d)];
        if (watched != box)
            continue;
        // A deferred select-all: setFocus called from sizeEntered also selects the next box's
        // text.
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and Enter are handled here and consumed, so the line edit does not process
            // them as well; other keys pass through.
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            sizeEntered(d);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool SubView::event(QEvent* event) {
    // Back from the cut layout or the drawing: their edits show in the title.
    if (event->type() == QEvent::WindowActivate)
        showModifiedMark();
    return QMainWindow::event(event);
}

void SubView::closeEvent(QCloseEvent* event) {
    // Refusing to leave keeps the window open and the work as it is.
    if (!mayLeaveOpenWork()) {
        event->ignore();
        return;
    }
    // Timers stop before the engine quits, so no tick reaches the scene after its engine is gone.
    Timer1->stop();
    Timer3->stop();
    scene_->quitEngine();
    event->accept();
}

} // namespace hozokko
