// The material dialog `kidori_zairyo_Form` of one stock: the work's
// materials of its thickness, the size boxes with their spinners in tenths
// of a millimetre, "自由配置", "決定" and "取消".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDialog>

#include "cutlayout/layout_window_texts.h"
#include "cutlayout/material_dialog.h"
#include "platform/dialogs.h"

class QCheckBox;
class QDoubleSpinBox;
class QListWidget;

namespace hozokko {

class kidori_zairyo_Form : public QDialog {
    Q_OBJECT
public:
    // `accept` applies the dialog's state and returns a refusal message (the
    // dialog stays open and tells it through `dialogs`) or nothing (the
    // dialog closes).
    using Accept = std::function<std::optional<std::string>(const MaterialDialogState&)>;

    kidori_zairyo_Form(MaterialDialogState state, const MaterialTables& materials,
                       const MaterialDialogTexts& texts, Dialogs& dialogs, Accept accept,
                       QWidget* parent = nullptr);

    const MaterialDialogState& dialogState() const { return state_; }

private:
    QDoubleSpinBox* sizeBox(TenthsRange range, const char* name);
    void materialChosen(int row);
    void showSizes();
    void acceptClicked();

    MaterialDialogState state_;
    const MaterialTables& materials_;
    Dialogs& dialogs_;
    Accept accept_;
    QListWidget* materialList_ = nullptr;
    QDoubleSpinBox* width_ = nullptr;
    QDoubleSpinBox* length_ = nullptr;
    QDoubleSpinBox* thickness_ = nullptr;
    QCheckBox* freePlacement_ = nullptr;
};

} // namespace hozokko
