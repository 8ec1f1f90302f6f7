// The rule editor `Data_Input_Form`: the resize rules of every part of the
// open work in two grids (change amounts and repeats) with an in-place
// editor, the direction shown, the work's name and size limits, "編集終了"
// to save and close and "全クリア" to clear and save.
#pragma once

#include <array>

#include <QDialog>

#include "rules/rule_editor.h"
#include "rules/rule_editor_texts.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QStackedWidget;
class QTabBar;

namespace hozokko {

struct ApplicationState;
class FrozenColumnsView;
class RuleGridModel;
class WorkScene;

class Data_Input_Form : public QDialog {
    Q_OBJECT
public:
    // `byType`: the main window colours the parts by type, and so do the
    // number cells of grid 0.
    Data_Input_Form(ApplicationState& state, bool byType, QWidget* parent = nullptr);
    ~Data_Input_Form() override;

    const RuleEditor& editor() const { return editor_; }
    FrozenColumnsView* grid(int index) const { return grids_[static_cast<std::size_t>(index)]; }
    QLineEdit* cellEditor() const { return Text1; }

public slots:
    // Closing without "編集終了": unsaved changes are offered for saving.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Twips of the layout as pixels of this screen and font.
    int pixels(int twips) const;
    // The longest word of a column's header, in pixels, with room around it.
    int headerWordWidth(const QTableView* view, int column) const;
    QWidget* makeDirectionFrame();
    QWidget* makeLimitFrame();
    FrozenColumnsView* makeGrid(int index);

    void directionChosen(int direction);
    void tabChosen(int index);
    void cellClicked(int grid, const QModelIndex& index);
    void editorEdited(const QString& text);
    void editorKey(RuleEditorKey key);
    // The columns of the chosen direction, in both grids.
    void showColumns();
    // The editor over the current cell, which is scrolled into view.
    void placeEditor();
    // The editor follows its cell when the grid scrolls.
    void followCell();
    bool finishEditing();
    void clearAll();
    // Tells the user why nothing was saved; false then.
    bool reportSave(const RuleSaveResult& result);

    ApplicationState& state_;
    RuleEditorTexts texts_;
    RuleEditor editor_;
    bool placing_ = false;

    std::array<QRadioButton*, 3> Option1{};
    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* gridStack_ = nullptr;
    std::array<FrozenColumnsView*, 2> grids_{}; // MSFlexGrid1(0), MSFlexGrid1(1)
    std::array<RuleGridModel*, 2> models_{};
    QLineEdit* Text1 = nullptr;        // the in-place cell editor
    QLineEdit* Text2 = nullptr;        // the work's name
    std::array<QLineEdit*, 3> Text3{}; // minimum W, H, D
    std::array<QLineEdit*, 3> Text4{}; // maximum W, H, D
    QPushButton* Command1 = nullptr;   // "編集終了"
    QPushButton* Command2 = nullptr;   // "全クリア"
};

// The hidden tool "変化量設定": numbers the part types, shows the rule editor
// over the open work modally and then applies the rules at the current size
// and the limits they set. False when no work is open (the user is told).
bool editResizeRules(ApplicationState& state, WorkScene& scene, QWidget* parent);

} // namespace hozokko
