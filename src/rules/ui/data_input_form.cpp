// The rule editor window: its controls turn clicks and keys into calls on the
// RuleEditor and show what it holds; the in-place editor stands over the
// current cell of the grid shown.
#include "rules/ui/data_input_form.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "application/application_state.h"
#include "design/resize_engine.h"
#include "design/scene_builder.h"
#include "design/scene_hooks.h"
#include "design/size_controls.h"
#include "rules/ui/frozen_columns_view.h"
#include "rules/ui/rule_grid_model.h"
#include "work/work_tables.h"

namespace hozokko {

namespace {

// At the smallest scale pixels() divides twips by this, so the 550-twip header is 550 / 15 =
// 36.67, rounded to 37 pixels.
constexpr int twipsPerPixel = 15;
constexpr int headerTwips = 550;
// Added once to the widest grid's shown width: 900 / 15 = 60 pixels at scale 1.
constexpr int windowMarginTwips = 900;
constexpr int headerPaddingPixels = 12;
// The starting height: 6600 / 15 = 440 pixels at scale 1.
constexpr int windowHeightTwips = 6600;
// Used as each limit box's maximum length; the box is made as wide as six zeros plus 12 pixels, so
// five characters fit with room to spare.
constexpr int limitBoxCharacters = 5;
constexpr int editorFontPoints = 10;
// The layout's sizes were made for a 12-pixel font; larger fonts widen them.
constexpr double designFontPixels = 12.0;

// Converts through QString::fromStdString, which reads the bytes as UTF-8.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The in-place editor keeps its caret at the end whichever way it gets the
// focus, where a line edit reached by Tab would select its text.
class CellEditor : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The base handler runs first, then end(false) puts the caret after the last character with no
    // selection, undoing a select-all that Tab focus would leave.
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        end(false);
    }
};

} // namespace

// Order matters: both grids exist before Text1, which starts as a child of grid 0's viewport; the
// models are set before showColumns, which hides and sizes their columns; the window width is
// measured only after that, so hidden columns count for nothing.
Data_Input_Form::Data_Input_Form(ApplicationState& state, bool byType, QWidget* parent)
    : QDialog(parent), state_(state), texts_(ruleEditorTexts(state.shell.language)),
      editor_(state.work, state.materials, state.shell.language) {
    setObjectName("Data_Input_Form");
    setWindowTitle(qs(texts_.caption));

    // textEdited fires only for the user's typing, so the box writes its text straight into
    // editor_.name; nothing here writes back into the box.
    Text2 = new QLineEdit(qs(editor_.name));
    Text2->setObjectName("Text2");
    connect(Text2, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.name = text.toStdString(); });
    Command1 = new QPushButton(qs(texts_.finish));
    Command1->setObjectName("Command1");
    Command2 = new QPushButton(qs(texts_.clearAll));
    Command2->setObjectName("Command2");
    // Enter belongs to the boxes: it never presses a button of this window.
    for (QPushButton* button : {Command1, Command2}) {
        // Both flags are cleared because a dialog's default or auto-default button would take
        // Enter; Enter in the cell editor is caught by eventFilter instead.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(Command1, &QPushButton::clicked, this, &Data_Input_Form::finishEditing);
    connect(Command2, &QPushButton::clicked, this, &Data_Input_Form::clearAll);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(qs(texts_.nameLabel)));
    nameRow->addWidget(Text2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto* right = new QVBoxLayout;
    right->addLayout(nameRow);
    right->addStretch(1);
    right->addLayout(buttons);
    auto* top = new QHBoxLayout;
    top->addWidget(makeDirectionFrame());
    top->addWidget(makeLimitFrame());
    top->addLayout(right, 1);

    // The tab's index goes unchanged to tabChosen, which uses it both as the editor's grid and as
    // the stack page, so tab i must mean grid i.
    TabStrip1 = new QTabBar;
    TabStrip1->setObjectName("TabStrip1");
    for (const std::string& caption : texts_.tabs)
        TabStrip1->addTab(qs(caption));
    TabStrip1->setExpanding(false);
    connect(TabStrip1, &QTabBar::currentChanged, this, &Data_Input_Form::tabChosen);
    // Grid 1 lies exactly over grid 0; the tab decides which one shows.
    gridStack_ = new QStackedWidget;
    // Pages are added in grid order, so stack index 0 is grid 0 and 1 is grid 1.
    for (int index = changeGrid; index <= repeatGrid; ++index)
        gridStack_->addWidget(makeGrid(index));

    Text1 = new CellEditor(grids_[changeGrid]->viewport());
    Text1->setObjectName("Text1");
    QFont editorFont = Text1->font();
    editorFont.setPointSize(editorFontPoints);
    Text1->setFont(editorFont);
    Text1->setFrame(false);
    // A grey background sets the editor apart from the cell it covers.
    Text1->setStyleSheet("background-color: rgb(210, 210, 210);");
    // eventFilter turns Enter, the arrows and Delete in this box into editor moves; other keys
    // type as usual.
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textEdited, this, &Data_Input_Form::editorEdited);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(TabStrip1);
    layout->addWidget(gridStack_, 1);
    // Each model reads its grid straight from editor_, so edits made through editor_ show up once
    // refresh() is called.
    for (int index = changeGrid; index <= repeatGrid; ++index) {
        models_[static_cast<std::size_t>(index)] =
            new RuleGridModel(editor_, index, state.shell.palette, byType, this);
        grids_[static_cast<std::size_t>(index)]->setModel(models_[static_cast<std::size_t>(index)]);
    }
    showColumns();
    // Wide enough for the wider grid's shown columns and its scroll bar.
    int widest = 0;
    for (const FrozenColumnsView* view : grids_) {
        int width = 0;
        for (int column = 0; column < view->model()->columnCount(); ++column)
            width += view->isColumnHidden(column) ? 0 : view->columnWidth(column);
        widest = std::max(widest, width);
    }
    resize(widest + pixels(windowMarginTwips), pixels(windowHeightTwips));
}

Data_Input_Form::~Data_Input_Form() {
    // Hiding moves the focus among the children; their handlers still need
    // the editor, which is gone by the time the dialog itself hides them.
    hide();
    // The base class deletes the children only after editor_ and the other members are destroyed,
    // and eventFilter reads editor_ and grids_, so the filters are removed while the members still
    // exist.
    Text1->removeEventFilter(this);
    for (FrozenColumnsView* view : grids_)
        view->removeEventFilter(this);
}

// The scale is the font height over 12, never below 1, and the result is rounded to the nearest
// pixel: with an 18-pixel font the scale is 1.5, and 550 twips give 550 × 1.5 / 15 = 55 pixels.
int Data_Input_Form::pixels(int twips) const {
    const double scale = std::max(1.0, fontMetrics().height() / designFontPixels);
    return static_cast<int>(twips * scale / twipsPerPixel + 0.5);
}

// Splits on spaces, skipping empty pieces, and returns the widest word plus 12 pixels; a header
// with no words gives just 12. showColumns uses this as a lower limit on a column's width.
int Data_Input_Form::headerWordWidth(const QTableView* view, int column) const {
    // Headers wrap between words, never inside one.
    const QString header = view->model()->headerData(column, Qt::Horizontal).toString();
    const QFontMetrics metrics(view->horizontalHeader()->font());
    int widest = 0;
    for (const QString& word : header.split(' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest + headerPaddingPixels;
}

// setChecked runs before connect, so the starting check does not call directionChosen, which needs
// the grids that are built later. A change of choice sends toggled to two buttons, but only the
// one turning on acts.
QWidget* Data_Input_Form::makeDirectionFrame() {
    auto* frame = new QGroupBox(qs(texts_.directionFrame));
    frame->setObjectName("Frame1");
    auto* layout = new QVBoxLayout(frame);
    for (int d = 0; d < 3; ++d) {
        auto* option = new QRadioButton(qs(texts_.directions[static_cast<std::size_t>(d)]));
        option->setObjectName(QString("Option1_%1").arg(d));
        option->setChecked(d == editor_.direction());
        connect(option, &QRadioButton::toggled, this, [this, d](bool on) {
            if (on)
                directionChosen(d);
        });
        Option1[static_cast<std::size_t>(d)] = option;
        layout->addWidget(option);
    }
    return frame;
}

// A 4-by-3 layout: row 0 holds the minimum and maximum headings, and rows 1 to 3 hold a
// direction's label, its minimum box and its maximum box. The boxes hold raw text; save checks it,
// and reportSave uses the failing slot to find the box.
QWidget* Data_Input_Form::makeLimitFrame() {
    auto* frame = new QGroupBox(qs(texts_.limitFrame));
    frame->setObjectName("Frame2");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(qs(texts_.minimum)), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(qs(texts_.maximum)), 0, 2, Qt::AlignCenter);
    for (int d = 0; d < 3; ++d) {
        const auto slot = static_cast<std::size_t>(d);
        grid->addWidget(new QLabel(qs(texts_.limitRows[slot])), d + 1, 0);
        for (bool isMaximum : {false, true}) {
            auto* box = new QLineEdit(qs((isMaximum ? editor_.maximum : editor_.minimum)[slot]));
            box->setObjectName(QString(isMaximum ? "Text4_%1" : "Text3_%1").arg(d));
            box->setMaxLength(limitBoxCharacters);
            box->setFixedWidth(box->fontMetrics().horizontalAdvance("000000") + 12);
            box->setAlignment(Qt::AlignRight);
            // The lambda captures the slot and the side, so each of the six boxes writes only its
            // own string.
            connect(box, &QLineEdit::textEdited, this, [this, slot, isMaximum](const QString& t) {
                (isMaximum ? editor_.maximum : editor_.minimum)[slot] = t.toStdString();
            });
            (isMaximum ? Text4 : Text3)[slot] = box;
            grid->addWidget(box, d + 1, isMaximum ? 2 : 1);
        }
    }
    return frame;
}

// The first fixedColumnCount columns are frozen. Selection and built-in editing are off because
// Text1 does all editing. pressed is connected on both the scrolling view and its frozen overlay,
// since a press over a frozen column reaches the overlay.
FrozenColumnsView* Data_Input_Form::makeGrid(int index) {
    auto* view = new FrozenColumnsView(fixedColumnCount);
    view->setObjectName(QString("MSFlexGrid1_%1").arg(index));
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    QHeaderView* header = view->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setFixedHeight(pixels(headerTwips));
    view->installEventFilter(this);
    for (QTableView* part : {static_cast<QTableView*>(view), view->frozenView()})
        connect(part, &QTableView::pressed, this,
                [this, index](const QModelIndex& cell) { cellClicked(index, cell); });
    // Either scroll bar moving calls followCell, which puts Text1 back over its cell.
    for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &Data_Input_Form::followCell);
    // Stored here, before returning, because the constructor reads grids_[changeGrid] right after
    // the loop.
    grids_[static_cast<std::size_t>(index)] = view;
    return view;
}

// Loops over ruleGridColumns[index] columns (20 or 36) for each grid. A shown column gets the
// larger of its twip width in pixels and its widest header word. syncFrozenColumns then copies the
// new widths and hidden columns to the overlay.
void Data_Input_Form::showColumns() {
    for (int index = changeGrid; index <= repeatGrid; ++index) {
        FrozenColumnsView* view = grids_[static_cast<std::size_t>(index)];
        for (int column = 0; column < ruleGridColumns[static_cast<std::size_t>(index)]; ++column) {
            const bool shown = columnShown(index, column, editor_.direction());
            view->setColumnHidden(column, !shown);
            if (shown)
                view->setColumnWidth(
                    column, std::max(pixels(columnWidthTwips(index, column, editor_.direction())),
                                     headerWordWidth(view, column)));
        }
        view->syncFrozenColumns();
    }
}

// The columns are redone before placeEditor, so the editor's rectangle comes from the new widths.
void Data_Input_Form::directionChosen(int direction) {
    editor_.setDirection(direction);
    showColumns();
    placeEditor();
    Text1->setFocus();
}

void Data_Input_Form::tabChosen(int index) {
    editor_.setShownGrid(index);
    gridStack_->setCurrentIndex(index);
    placeEditor();
    Text1->setFocus();
}

// Model rows skip the RuleGrid's header row 0, so model row r is grid row r + 1: pressing the
// third part row (model row 2) makes row 3 current. Presses on the grid not shown are ignored.
void Data_Input_Form::cellClicked(int grid, const QModelIndex& index) {
    if (grid != editor_.shownGrid() || !index.isValid())
        return;
    editor_.setCurrentCell(index.row() + 1, index.column());
    placeEditor();
    Text1->setFocus();
}

// editor_ decides what the box may hold. When editText refuses, there is a beep, and the box is
// rewritten only if its text differs from editorText(), so accepted typing keeps the caret where
// it is. Only the shown grid's model is refreshed.
void Data_Input_Form::editorEdited(const QString& text) {
    if (!editor_.editText(text.toStdString()))
        QApplication::beep();
    const QString kept = qs(editor_.editorText());
    if (Text1->text() != kept) {
        Text1->setText(kept);
        Text1->end(false);
    }
    models_[static_cast<std::size_t>(editor_.shownGrid())]->refresh();
}

// The key may move the current cell or change its value, so the model is refreshed before the
// editor is placed again.
void Data_Input_Form::editorKey(RuleEditorKey key) {
    editor_.pressKey(key);
    models_[static_cast<std::size_t>(editor_.shownGrid())]->refresh();
    placeEditor();
}

// placing_ is set during scrollTo, so the scroll bar signals it causes do not make followCell
// place the editor halfway; followCell runs once after the scroll. Text1 moves to the shown grid's
// viewport when the tab has changed, and it reloads its text from the current cell.
void Data_Input_Form::placeEditor() {
    if (!editor_.editorShown()) {
        Text1->hide();
        return;
    }
    FrozenColumnsView* view = grids_[static_cast<std::size_t>(editor_.shownGrid())];
    const GridCell cell = editor_.currentCell();
    placing_ = true;
    view->scrollTo(
        models_[static_cast<std::size_t>(editor_.shownGrid())]->cellIndex(cell.row, cell.column));
    placing_ = false;
    if (Text1->parentWidget() != view->viewport())
        Text1->setParent(view->viewport());
    Text1->setText(qs(editor_.editorText()));
    Text1->end(false);
    followCell();
    Text1->show();
}

// Also returns while Text1 is still null: the scroll bars are connected in makeGrid, before the
// constructor makes Text1.
void Data_Input_Form::followCell() {
    if (placing_ || !editor_.editorShown() || !Text1)
        return;
    FrozenColumnsView* view = grids_[static_cast<std::size_t>(editor_.shownGrid())];
    const GridCell cell = editor_.currentCell();
    const QRect rect = view->visualRect(
        models_[static_cast<std::size_t>(editor_.shownGrid())]->cellIndex(cell.row, cell.column));
    // A little inside the cell, so that its grid lines stay visible.
    Text1->setGeometry(rect.adjusted(1, 1, -1, -1));
}

// The warning shows result.message. A direction of 0 or more means a limit is at fault, and
// result.maximum chooses the maximum box (Text4) over the minimum box (Text3); that box gets the
// focus with its text selected.
bool Data_Input_Form::reportSave(const RuleSaveResult& result) {
    if (result.saved())
        return true;
    state_.dialogs.showMessage(result.message, texts_.caption, MessageIcon::warning);
    if (result.direction >= 0) {
        QLineEdit* box =
            (result.maximum ? Text4 : Text3)[static_cast<std::size_t>(result.direction)];
        box->setFocus();
        box->selectAll();
    }
    return false;
}

// Saves into the work and under the system data path; the dialog closes only when the save
// succeeds, and otherwise it stays open with the warning shown.
bool Data_Input_Form::finishEditing() {
    if (!reportSave(editor_.save(state_.work, state_.shell.settings.systemDataPath)))
        return false;
    accept();
    return true;
}

// Any answer but yes leaves everything unchanged. Both models are refreshed because both grids are
// cleared, and the editor is placed before the result is reported.
void Data_Input_Form::clearAll() {
    if (state_.dialogs.showMessage(texts_.clearQuestion, texts_.caption, MessageIcon::question,
                                   MessageButtons::yesNo) != DialogAnswer::yes)
        return;
    const RuleSaveResult result =
        editor_.clearAll(state_.work, state_.shell.settings.systemDataPath);
    for (RuleGridModel* model : models_)
        model->refresh();
    placeEditor();
    reportSave(result);
}

// An unmodified editor closes at once. On yes the dialog closes only if the save succeeds, on no
// it closes without saving, and on cancel it stays open.
void Data_Input_Form::reject() {
    if (!editor_.modified()) {
        QDialog::reject();
        return;
    }
    switch (state_.dialogs.showMessage(texts_.saveQuestion, texts_.caption, MessageIcon::question,
                                       MessageButtons::yesNoCancel)) {
    case DialogAnswer::yes:
        finishEditing();
        break;
    case DialogAnswer::no:
        QDialog::reject();
        break;
    case DialogAnswer::cancel:
    case DialogAnswer::ok:
        break;
    }
}

// The constructor never places the editor, so it is placed and focused each time the dialog shows.
void Data_Input_Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    placeEditor();
    Text1->setFocus();
}

// Returning true for the handled keys keeps them from the line edit, so Left, Right and Delete
// move between cells instead of moving the caret or deleting a character. For a grid's FocusIn,
// false is returned so the grid still gets its own event after the focus is handed on.
bool Data_Input_Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            editorKey(RuleEditorKey::enter);
            return true;
        case Qt::Key_Up:
            editorKey(RuleEditorKey::up);
            return true;
        case Qt::Key_Down:
            editorKey(RuleEditorKey::down);
            return true;
        case Qt::Key_Left:
            editorKey(RuleEditorKey::left);
            return true;
        case Qt::Key_Right:
            editorKey(RuleEditorKey::right);
            return true;
        case Qt::Key_Delete:
            editorKey(RuleEditorKey::erase);
            return true;
        default:
            return false;
        }
    }
    // The grid passes its focus on to the editor over its current cell.
    if (event->type() == QEvent::FocusIn && editor_.editorShown() &&
        (watched == grids_[changeGrid] || watched == grids_[repeatGrid])) {
        Text1->setFocus();
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// Stops without showing the form when classifyParts fails; its callback recolours the scene by
// type. exec's answer is ignored: the rules and limits are applied after any way of closing,
// whether or not anything was saved.
bool editResizeRules(ApplicationState& state, WorkScene& scene, QWidget* parent) {
    if (!classifyParts(state.work, state.shell.language, state.dialogs,
                       [&scene] { scene.recolourByType(); }))
        return false;
    Data_Input_Form form(state, scene.options.byType, parent);
    form.exec();
    const SceneHooks hooks = makeSceneHooks(scene);
    applyAllRules(state.work, state.design, hooks);
    applySizeLimits(state.work, state.design);
    // A limit moved past the current size brings the size to it, as a scroll
    // bar's value follows its range.
    for (int direction = ruleW; direction <= ruleD; ++direction)
        setSizeValue(state.work, state.design, direction,
                     state.design.sizeControls[static_cast<std::size_t>(direction)].value, hooks);
    return true;
}

} // namespace hozokko
