// The dimension drawing window.
#include "drawings/ui/sunposen_form.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "application/application_state.h"
#include "drawings/drawing_sheet.h"
#include "drawings/ui/drawing_icons.h"
#include "drawings/ui/drawing_view_box.h"
#include "platform/printers.h"
#include "work/work_geometry.h"

namespace hozokko {

namespace {

// The offered text sizes; the box is editable, so other values can be typed in and go to the
// editor as text.
constexpr const char* textSizes[] = {"8", "10", "12", "14", "16", "18", "20"};
// Page step of the zoom bar.
constexpr int zoomLargeChange = 5;
// Arrow and page steps of the four pan bars.
constexpr int panSmallChange = 10;
constexpr int panLargeChange = 100;
// Room the window's frame and title take from the remembered height.
constexpr int frameAllowance = 40;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string str(const QString& text) {
    return text.toStdString();
}

QRect pixels(const SurfaceRect& rect) {
    // Twips are divided by twipsPerScreenPixel and truncated: at 15 twips a pixel, 1000 twips
    // gives 66 pixels, not 66.7.
    const auto px = [](double twips) { return static_cast<int>(twips / twipsPerScreenPixel); };
    return {px(rect.left), px(rect.top), px(rect.width), px(rect.height)};
}

QScrollBar* panBar(Qt::Orientation orientation, const char* name, QWidget* parent) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(name);
    // The range is symmetric around 0, the centred position, and reaches drawingPanLimit either
    // way.
    bar->setRange(-drawingPanLimit, drawingPanLimit);
    bar->setSingleStep(panSmallChange);
    bar->setPageStep(panLargeChange);
    return bar;
}

QGroupBox* frameAround(const std::string& caption, QWidget* content) {
    auto* frame = new QGroupBox(qs(caption));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(content);
    return frame;
}

} // namespace

// The label-measuring callback looks up the view box only when it is called, so it depends on the
// boxes created in the body below.
SunposenForm::SunposenForm(ApplicationState& state, Printers& printers, QWidget* parent)
    : QDialog(parent), state_(state), printers_(printers),
      texts_(drawingWindowTexts(state.shell.language)),
      editor_(state.work, state.dimensions, state.shell, state.dialogs,
              [this](int view, int16_t size) {
                  return viewBox(view)->measureLabel(size, viewStyle());
              }) {
    setObjectName("Sunposen_Form");
    setWindowTitle(qs(drawingWindowCaption(state.shell.language, state.shell.appTitle)));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    // The tool strip reads texts_ and creates sunpo_zoom, which redrawViews relies on, so it is
    // built before anything else.
    Picture4 = static_cast<QFrame*>(makeToolStrip());
    for (int view = 1; view <= drawingViewCount; ++view) {
        auto* box = new DrawingViewBox(view, this);
        // View n is kept at boxes_[n - 1], the indexing that viewBox and layOut assume.
        boxes_[static_cast<std::size_t>(view - 1)] = box;
        connect(box, &DrawingViewBox::pressed, this, &SunposenForm::viewPressed);
        connect(box, &DrawingViewBox::moved, this, &SunposenForm::viewMoved);
        connect(box, &DrawingViewBox::released, this, &SunposenForm::viewReleased);
    }
    HScroll1 = panBar(Qt::Horizontal, "HScroll1", this);
    VScroll1 = panBar(Qt::Vertical, "VScroll1", this);
    VScroll2 = panBar(Qt::Vertical, "VScroll2", this);
    HScroll2 = panBar(Qt::Horizontal, "HScroll2", this);
    // The horizontal pans only redraw, while a vertical pan also marks the work modified, the same
    // split that setPans makes.
    for (QScrollBar* bar : {HScroll1, HScroll2})
        connect(bar, &QScrollBar::valueChanged, this, [this] { redrawViews(); });
    for (QScrollBar* bar : {VScroll1, VScroll2})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            state_.work.workModified = true;
            redrawViews();
        });
    Frame1 = static_cast<QGroupBox*>(makeHeaderFrame());

    // Load: an empty value box, the text sizes with 12 chosen, the header
    // as it was, the wheel zoom.
    snapshot_ = state_.work.header;
    // The filter is installed on the whole application so that wheel turns over any child widget
    // reach eventFilter; unload and the destructor take it off again.
    qApp->installEventFilter(this);
    resize(1000, 750);
}

SunposenForm::~SunposenForm() {
    qApp->removeEventFilter(this);
}

QWidget* SunposenForm::makeToolStrip() {
    auto* strip = new QFrame(this);
    strip->setObjectName("Picture4");
    strip->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(4);

    Option1 = new QButtonGroup(strip);
    // An exclusive group, so exactly one direction button is checked at a time.
    Option1->setExclusive(true);
    struct Option {
        int index;
        DrawingIcon icon;
        std::string tip;
        DimensionDirection direction;
    };
    // The ids do not follow the strip order: automatic comes first but has id 2, and the ids also
    // give the Option1_N object names.
    const Option options[] = {
        {2, DrawingIcon::automatic, texts_.automatic, DimensionDirection::automatic},
        {0, DrawingIcon::vertical, texts_.vertical, DimensionDirection::vertical},
        {1, DrawingIcon::horizontal, texts_.horizontal, DimensionDirection::horizontal}};
    for (const Option& option : options) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("Option1_%1").arg(option.index));
        button->setCheckable(true);
        button->setIcon(drawingIcon(option.icon));
        button->setIconSize({28, 28});
        button->setToolTip(qs(option.tip));
        button->setAutoRaise(true);
        Option1->addButton(button, option.index);
        row->addWidget(button);
        const DimensionDirection direction = option.direction;
        connect(button, &QToolButton::clicked, this,
                [this, direction] { apply(editor_.directionChosen(direction)); });
    }
    // setChecked does not emit clicked, so this only marks the button and does not pass a
    // direction to the editor.
    Option1->button(2)->setChecked(true);
    // Text items: kept hidden.
    auto* textOption = new QToolButton(strip);
    textOption->setObjectName("Option1_3");
    textOption->setText(qs(texts_.textItem));
    textOption->setToolTip(qs(texts_.horizontal));
    textOption->hide();
    row->addSpacing(8);

    Command37 = new QToolButton;
    Command37->setObjectName("Command37");
    Command37->setIcon(drawingIcon(DrawingIcon::remove));
    Command37->setIconSize({28, 28});
    Command37->setToolTip(qs(texts_.deleteTip));
    Command37->setAutoRaise(true);
    connect(Command37, &QToolButton::clicked, this, [this] { apply(editor_.deleteSelected()); });
    Command35 = new QToolButton;
    Command35->setObjectName("Command35");
    Command35->setIcon(drawingIcon(DrawingIcon::print));
    Command35->setIconSize({28, 28});
    Command35->setToolTip(qs(texts_.printTip));
    Command35->setAutoRaise(true);
    connect(Command35, &QToolButton::clicked, this, &SunposenForm::print);
    row->addWidget(Command37);
    row->addWidget(Command35);
    row->addSpacing(8);

    auto* zoom = new QWidget;
    auto* zoomRow = new QHBoxLayout(zoom);
    zoomRow->setContentsMargins(0, 0, 0, 0);
    sunpo_zoom = new QScrollBar(Qt::Horizontal);
    sunpo_zoom->setObjectName("sunpo_zoom");
    sunpo_zoom->setRange(drawingZoomMin, drawingZoomMax);
    sunpo_zoom->setPageStep(zoomLargeChange);
    sunpo_zoom->setMinimumWidth(120);
    // Any value change, including wheel zooming through eventFilter, stores the zoom in the
    // header, marks the work modified and redraws; showModally blocks the signal when loading the
    // zoom.
    connect(sunpo_zoom, &QScrollBar::valueChanged, this, [this](int value) {
        state_.work.header.zoom = static_cast<int16_t>(value);
        state_.work.workModified = true;
        redrawViews();
    });
    zoomRow->addWidget(new QLabel(qs(texts_.zoomCaption)));
    zoomRow->addWidget(new QLabel(qs(texts_.zoomOut)));
    zoomRow->addWidget(sunpo_zoom, 1);
    zoomRow->addWidget(new QLabel(qs(texts_.zoomIn)));
    row->addWidget(frameAround(texts_.zoomFrame, zoom));

    Combo1 = new QComboBox;
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    for (const char* size : textSizes)
        Combo1->addItem(size);
    // The default is set before the connect below, so it does not reach the editor.
    Combo1->setCurrentText(defaultValueSize);
    // On an editable box this fires on each keystroke, so the editor sees partial text; apply
    // blocks signals when writing text back, so the call does not loop.
    connect(Combo1, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { apply(editor_.textSizeTyped(str(text))); });
    row->addWidget(frameAround(texts_.textSizeFrame, Combo1));

    auto* value = new QWidget;
    auto* valueRow = new QHBoxLayout(value);
    valueRow->setContentsMargins(0, 0, 0, 0);
    Text4 = new QLineEdit;
    Text4->setObjectName("Text4");
    Text4->setMaximumWidth(90);
    // textEdited fires only for edits by the user, not for the setText in apply.
    connect(Text4, &QLineEdit::textEdited, this,
            [this](const QString& text) { apply(editor_.valueTyped(str(text))); });
    valueRow->addWidget(Text4);
    valueRow->addWidget(new QLabel(qs(texts_.millimetres)));
    row->addWidget(frameAround(texts_.valueFrame, value));
    row->addStretch(1);

    Command36 = new QPushButton(qs(texts_.close));
    Command36->setObjectName("Command36");
    Command36->setAutoDefault(false);
    connect(Command36, &QPushButton::clicked, this, &SunposenForm::finish);
    row->addWidget(Command36);
    return strip;
}

QWidget* SunposenForm::makeHeaderFrame() {
    auto* frame = new QGroupBox(qs(texts_.printOptions), this);
    frame->setObjectName("Frame1");
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);
    // setText also fires textChanged, so loadingFields_ keeps showHeaderFields from marking the
    // work modified while it fills the fields.
    const auto edited = [this] {
        if (!loadingFields_)
            state_.work.workModified = true;
    };

    Text1 = new QLineEdit;
    Text1->setObjectName("Text1");
    connect(Text1, &QLineEdit::textChanged, this, edited);
    layout->addWidget(frameAround(texts_.heading, Text1));

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(qs(texts_.author)));
    Text3 = new QLineEdit;
    Text3->setObjectName("Text3");
    connect(Text3, &QLineEdit::textChanged, this, edited);
    dates->addWidget(Text3, 1);
    dates->addSpacing(8);
    dates->addWidget(new QLabel(qs(texts_.updated)));
    Label4 = new QLabel;
    Label4->setObjectName("Label4");
    Label4->setFrameShape(QFrame::Panel);
    Label4->setFrameShadow(QFrame::Sunken);
    Label4->setMinimumWidth(80);
    dates->addWidget(Label4);
    // The created date and its caption stay hidden, but showHeaderFields still fills Label3.
    auto* createdCaption = new QLabel(qs(texts_.created));
    createdCaption->hide();
    Label3 = new QLabel;
    Label3->setObjectName("Label3");
    Label3->hide();
    dates->addWidget(createdCaption);
    dates->addWidget(Label3);
    layout->addLayout(dates);

    auto* notes = new QGroupBox(qs(texts_.notes));
    auto* noteLayout = new QVBoxLayout(notes);
    noteLayout->setContentsMargins(4, 2, 4, 2);
    noteLayout->setSpacing(1);
    QFont fixed(QStringLiteral("ＭＳ ゴシック"));
    fixed.setPointSizeF(9);
    for (int i = 0; i < drawingNoteCount; ++i) {
        auto* note = new QLineEdit;
        note->setObjectName(QStringLiteral("Text2_%1").arg(i));
        // Each note holds at most drawingNoteLength characters and uses a fixed-pitch font.
        note->setMaxLength(drawingNoteLength);
        note->setFont(fixed);
        connect(note, &QLineEdit::textChanged, this, edited);
        Text2[static_cast<std::size_t>(i)] = note;
        noteLayout->addWidget(note);
    }
    layout->addWidget(notes, 1);
    return frame;
}

void SunposenForm::showModally() {
    // Activate: the window as large as it was remembered, the header's
    // fields and zoom, the views drawn afresh.
    const QRect screen =
        this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 900);
    // On the first opening nothing has been remembered yet, so the full available height is used.
    if (rememberedHeight_ <= 0)
        rememberedHeight_ = screen.height();
    // Clearing a maximized or minimized state lets the resize below take effect.
    setWindowState(Qt::WindowNoState);
    const BoxSize size = activatedWindowSize(rememberedHeight_ - frameAllowance);
    // The width is clamped to the screen, but the height is not.
    resize(std::min(static_cast<int>(size.width), screen.width()), static_cast<int>(size.height));

    showHeaderFields(loadHeaderFields(state_.work.header, DateTime::today()));
    WorkHeader& header = state_.work.header;
    // A zoom of 0 counts as unset and is replaced by the default.
    if (header.zoom == 0)
        header.zoom = drawingZoomDefault;
    {
        // Blocking the signal keeps loading from marking the work modified and from redrawing
        // before layOut; redrawViews below draws once.
        const QSignalBlocker blocker(sunpo_zoom);
        sunpo_zoom->setValue(header.zoom);
    }
    // The handles and labels of the last opening are dropped.
    for (int view = 1; view <= drawingViewCount; ++view)
        editor_.drawnView(view) = {};
    // The layout must come before redrawing, because each box sizes its picture from its own
    // geometry.
    layOut();
    redrawViews();
    // exec() blocks until finish() or a reject ends the dialog.
    exec();
}

void SunposenForm::layOut() {
    DrawingLayoutInput input;
    // The pixel sizes are turned into twips for layoutDrawingWindow, and pixels() turns its
    // rectangles back; when no layout is returned, every widget keeps its old geometry.
    input.innerWidth = width() * twipsPerScreenPixel;
    input.innerHeight = height() * twipsPerScreenPixel;
    input.toolStripHeight = Picture4->sizeHint().height() * twipsPerScreenPixel;
    input.scrollBarWidth = VScroll1->sizeHint().width() * twipsPerScreenPixel;
    input.scrollBarHeight = HScroll1->sizeHint().height() * twipsPerScreenPixel;
    const std::optional<DrawingLayout> layout = layoutDrawingWindow(input);
    if (!layout)
        return;
    Picture4->setGeometry(pixels(layout->toolStrip));
    // Boxes 0, 1 and 2 are the top, front and side views.
    boxes_[0]->setGeometry(pixels(layout->top));
    boxes_[1]->setGeometry(pixels(layout->front));
    boxes_[2]->setGeometry(pixels(layout->side));
    HScroll1->setGeometry(pixels(layout->hScroll1));
    HScroll2->setGeometry(pixels(layout->hScroll2));
    VScroll1->setGeometry(pixels(layout->vScroll1));
    VScroll2->setGeometry(pixels(layout->vScroll2));
    Frame1->setGeometry(pixels(layout->header));
}

void SunposenForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Adding the allowance here undoes its subtraction in showModally: a maximized height of 860
    // is remembered as 900 and gives 860 again on the next opening.
    if (isMaximized())
        rememberedHeight_ = height() + frameAllowance;
    layOut();
    // A hidden window is not redrawn; showModally draws once it has laid the window out.
    if (isVisible())
        redrawViews();
}

BoxSize SunposenForm::boxSize(int view) const {
    const DrawingViewBox* box = viewBox(view);
    return {box->width() * twipsPerScreenPixel, box->height() * twipsPerScreenPixel};
}

ViewStyle SunposenForm::viewStyle() const {
    return {state_.shell.uiFontNameProportional, 1};
}

ViewPans SunposenForm::pans() const {
    return {HScroll1->value(), VScroll1->value(), VScroll2->value(), HScroll2->value()};
}

void SunposenForm::setPans(const ViewPans& pans) {
    // The old values are kept so that only a real change marks the work modified or redraws.
    const ViewPans before = this->pans();
    // With signals blocked, the four setValue calls do not each trigger a redraw through the bars'
    // slots.
    for (QScrollBar* bar : {HScroll1, VScroll1, VScroll2, HScroll2})
        bar->blockSignals(true);
    HScroll1->setValue(pans.topH);
    VScroll1->setValue(pans.topV);
    VScroll2->setValue(pans.frontV);
    HScroll2->setValue(pans.sideH);
    for (QScrollBar* bar : {HScroll1, VScroll1, VScroll2, HScroll2})
        bar->blockSignals(false);
    // Only the vertical pans mark the work modified, as the vertical bars' own slot does.
    if (pans.topV != before.topV || pans.frontV != before.frontV)
        state_.work.workModified = true;
    if (pans != before)
        redrawViews();
}

void SunposenForm::redrawViews() {
    // Each view's window comes from the parts' corner box, the zoom, the pans and the top and
    // front box sizes in twips.
    const std::array<ViewWindow, drawingViewCount> windows = viewWindows(
        cornerBox(state_.work), sunpo_zoom->value(), pans(), boxSize(topView), boxSize(frontView));
    const ViewStyle style = viewStyle();
    // Each box draws into the editor's drawn view for that number, refreshing its snap points and
    // labels before the editor is told.
    for (int view = 1; view <= drawingViewCount; ++view)
        viewBox(view)->redraw(windows[static_cast<std::size_t>(view - 1)], state_.work,
                              state_.dimensions, editor_.contents(), style,
                              editor_.drawnView(view));
    editor_.viewsRedrawn();
    // The overlays go last, so the handles point at the snap points just rebuilt.
    showOverlays();
}

void SunposenForm::showOverlays() {
    for (int view = 1; view <= drawingViewCount; ++view)
        viewBox(view)->showOverlays(editor_.overlays(view), editor_.drawnView(view).snapPoints);
}

void SunposenForm::apply(const EditorResult& result) {
    if (result.valueBox) {
        // The blockers stop the editor's own answer from coming back to it through the boxes'
        // change signals.
        const QSignalBlocker blocker(Text4);
        Text4->setText(qs(*result.valueBox));
    }
    if (result.textSizeBox) {
        const QSignalBlocker blocker(Combo1);
        Combo1->setCurrentText(qs(*result.textSizeBox));
    }
    if (result.focusTextSize)
        Combo1->setFocus();
    // Without a redraw, only the overlays are repainted over the pictures already drawn.
    if (result.redraw)
        redrawViews();
    else
        showOverlays();
}

void SunposenForm::viewPressed(int view, ViewPoint at, bool rightButton) {
    const EditorResult result = editor_.press(view, at, rightButton);
    // Each press drops any pending pan; only a left press that the editor reports as a plain press
    // in the view starts a drag pan from that point.
    panStart_.reset();
    if (result.viewPressed && !rightButton)
        panStart_.emplace(view, at);
    apply(result);
}

void SunposenForm::viewMoved(int view, ViewPoint at) {
    apply(editor_.mouseMoved(view, at));
}

void SunposenForm::viewReleased(int view, ViewPoint at) {
    // A release counts only after a pan start in the same view; otherwise it is ignored.
    if (!panStart_ || panStart_->first != view)
        return;
    const ViewPoint down = panStart_->second;
    panStart_.reset();
    // dragPan turns the drag from the press to the release into new pan values, which setPans
    // applies and redraws once.
    const DragPanResult pan = dragPan(view, down, at, pans());
    setPans(pan.pans);
    if (pan.hideLabelBox) {
        // When the pan requires it, the label box is hidden and only the overlays are repainted.
        editor_.hideLabelBox(view);
        showOverlays();
    }
}

HeaderFields SunposenForm::headerFields() const {
    HeaderFields fields;
    fields.title = str(Text1->text());
    fields.author = str(Text3->text());
    for (int i = 0; i < drawingNoteCount; ++i)
        fields.notes[static_cast<std::size_t>(i)] = str(Text2[static_cast<std::size_t>(i)]->text());
    fields.pans = pans();
    return fields;
}

void SunposenForm::showHeaderFields(const HeaderFields& fields) {
    // The flag is raised around the setText calls so that filling the fields does not count as an
    // edit.
    loadingFields_ = true;
    Text1->setText(qs(fields.title));
    Text3->setText(qs(fields.author));
    for (int i = 0; i < drawingNoteCount; ++i)
        Text2[static_cast<std::size_t>(i)]->setText(qs(fields.notes[static_cast<std::size_t>(i)]));
    Label3->setText(qs(fields.createdText));
    Label4->setText(qs(fields.updatedText));
    loadingFields_ = false;
    // The pans are loaded with signals blocked, so loading neither redraws nor marks the work
    // modified.
    for (QScrollBar* bar : {HScroll1, VScroll1, VScroll2, HScroll2})
        bar->blockSignals(true);
    HScroll1->setValue(fields.pans.topH);
    VScroll1->setValue(fields.pans.topV);
    VScroll2->setValue(fields.pans.frontV);
    HScroll2->setValue(fields.pans.sideH);
    for (QScrollBar* bar : {HScroll1, VScroll1, VScroll2, HScroll2})
        bar->blockSignals(false);
}

void SunposenForm::storeHeader() {
    // The header is stamped with today's date as the update date.
    storeHeaderFields(state_.work.header, headerFields(), DateTime::today());
}

void SunposenForm::finish() {
    storeHeader();
    // done() closes the dialog too; that close only hides it.
    finishing_ = true;
    done(QDialog::Accepted);
    finishing_ = false;
}

void SunposenForm::unload() {
    // unloaded_ makes sure this runs at most once.
    if (unloaded_)
        return;
    unloaded_ = true;
    qApp->removeEventFilter(this);
    storeHeader();
    WorkHeader& header = state_.work.header;
    // The zoom is read from the bar itself, so the header holds the value shown on screen.
    header.zoom = static_cast<int16_t>(sunpo_zoom->value());
    if (headerChanged(snapshot_, header))
        state_.work.workModified = true;
}

void SunposenForm::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // An ignored close, or the close that done() makes, goes no further.
    if (finishing_ || !event->isAccepted())
        return;
    // The close box unloads the window; the next opening loads a new one.
    unload();
    // deleteLater frees the window only after the current event has finished.
    deleteLater();
}

void SunposenForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape cancels the line being placed, as the right button does;
        // the window itself closes only with its own button or close box.
        if (editor_.placeState() != placeIdle)
            apply(editor_.rightPressed(editor_.activeView()));
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter are swallowed so that no default button fires.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool SunposenForm::eventFilter(QObject* watched, QEvent* event) {
    // Only wheel events while the window is shown are handled; everything else passes through
    // untouched.
    if (event->type() != QEvent::Wheel || !isVisible())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The wheel counts only over this window or its descendants, since the filter sees events for
    // the whole application.
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    const int16_t area = state_.shell.mouseOverArea;
    // Only mouseOverArea values 11 through 13 take the wheel; any other area lets the event go on
    // as usual.
    if (area < 11 || area > 13)
        return false;
    // As on the system the wheel stands in for, a turn away from the user
    // is positive.
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    const int16_t zoom = static_cast<int16_t>(sunpo_zoom->value());
    if (const int16_t next = wheelZoom(zoom, delta, area); next != zoom)
        sunpo_zoom->setValue(next);
    // Returning true consumes the wheel, so a scroll bar or list under the pointer does not also
    // act on it.
    return true;
}

void SunposenForm::print() {
    // The windows are taken as the boxes last drew them, so the printout matches the screen.
    const std::array<ViewWindow, drawingViewCount> windows{
        viewBox(1)->window(), viewBox(2)->window(), viewBox(3)->window()};
    TitleBlock title;
    // The title block comes from the fields as they stand now, not from the stored header.
    title.title = str(Text1->text());
    title.author = str(Text3->text());
    for (int i = 0; i < drawingNoteCount; ++i)
        title.notes[static_cast<std::size_t>(i)] = str(Text2[static_cast<std::size_t>(i)]->text());
    const LanguageTable& language = state_.shell.language;
    const SheetTexts sheetText = sheetTexts(language);
    const DimensionSheet sheet{state_.work,
                               state_.dimensions,
                               windows,
                               boxSize(topView),
                               title,
                               DateTime::today(),
                               programTitle(language, state_.shell.appTitle),
                               sheetText,
                               viewStyle().fontFace};
    PrintJob job;
    const std::string name = std::filesystem::path(state_.work.workFileName).stem().string();
    // The document name is the title, or the work file's stem when the title is empty; the PDF
    // file name falls back to "drawing" when there is no stem.
    job.documentName = title.title.empty() ? name : title.title;
    job.pdfFile.title = sheetText.pdfTitle;
    job.pdfFile.folder = state_.shell.settings.userDataPath;
    job.pdfFile.fileName = (name.empty() ? std::string("drawing") : name) + ".pdf";
    job.pdfFile.filter = sheetText.pdfFilter;
    job.pdfFile.defaultExtension = "pdf";
    printDimensionDrawing(printers_, state_.dialogs, language, job, sheet);
    // The views are drawn afresh once printing returns.
    redrawViews();
}

} // namespace hozokko
