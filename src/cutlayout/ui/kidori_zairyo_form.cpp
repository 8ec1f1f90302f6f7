// The material dialog of a stock (declared in kidori_zairyo_form.h).
#include "cutlayout/ui/kidori_zairyo_form.h"

#include <cmath>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/number_spin_boxes.h"
#include "platform/qt/painter_surface.h"

namespace hozokko {

namespace {

// The list lines its columns up in the fixed-pitch Gothic face.
constexpr const char* listFace = "ＭＳ ゴシック";

// Converts a text of the tables into a QString, reading the std::string as UTF-8.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Rounds to the nearest tenth instead of truncating, so a value stored as 12.2999… becomes 123 and
// not 122.
int32_t tenthsOf(const QDoubleSpinBox* box) {
    return static_cast<int32_t>(std::lround(box->value() * 10));
}

} // namespace

// The dialog works on its own copy of `state`; that copy is what accept_ receives.
kidori_zairyo_Form::kidori_zairyo_Form(MaterialDialogState state, const MaterialTables& materials,
                                       const MaterialDialogTexts& texts, Dialogs& dialogs,
                                       Accept accept, QWidget* parent)
    : QDialog(parent), state_(std::move(state)), materials_(materials), dialogs_(dialogs),
      accept_(std::move(accept)) {
    setObjectName("kidori_zairyo_Form");
    setWindowTitle(qs(texts.caption));
    // The fixed-size hint, together with SetFixedSize below, keeps the user from resizing the
    // dialog.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    materialList_ = new QListWidget;
    materialList_->setObjectName("materialList");
    // The Monospace hint asks for a fixed-pitch face if the substituted family is not one.
    QFont fixed(qs(substituteFontFamily(listFace)));
    fixed.setStyleHint(QFont::Monospace);
    materialList_->setFont(fixed);
    for (const std::string& item : state_.items)
        materialList_->addItem(qs(item));
    // The list is made at least 48 digit widths wide, so the aligned columns fit.
    materialList_->setMinimumWidth(materialList_->fontMetrics().horizontalAdvance('0') * 48);
    // A negative selection leaves no row chosen. The row is set before currentRowChanged is
    // connected, so the sizes the state came with are not replaced by the chosen material's.
    if (state_.selected >= 0)
        materialList_->setCurrentRow(state_.selected);
    connect(materialList_, &QListWidget::currentRowChanged, this,
            &kidori_zairyo_Form::materialChosen);
    auto* chooseFrame = new QGroupBox(qs(texts.chooseFrame));
    auto* chooseLayout = new QVBoxLayout(chooseFrame);
    chooseLayout->addWidget(new QLabel(qs(texts.material)));
    chooseLayout->addWidget(materialList_);

    width_ = sizeBox(stockLengthTenths, "widthBox");
    length_ = sizeBox(stockLengthTenths, "lengthBox");
    thickness_ = sizeBox(stockThicknessTenths, "thicknessBox");
    // The thickness is typed only: its spinner is hidden.
    thickness_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    auto* customFrame = new QGroupBox(qs(texts.customFrame));
    auto* sizes = new QFormLayout(customFrame);
    sizes->addRow(qs(texts.width), width_);
    sizes->addRow(qs(texts.length), length_);
    sizes->addRow(qs(texts.thickness), thickness_);
    showSizes();

    freePlacement_ = new QCheckBox(qs(texts.freePlacement));
    freePlacement_->setObjectName("freePlacement");
    freePlacement_->setChecked(state_.freePlacement);
    auto* optionFrame = new QGroupBox(qs(texts.optionFrame));
    (new QVBoxLayout(optionFrame))->addWidget(freePlacement_);

    auto* acceptButton = new QPushButton(qs(texts.accept));
    acceptButton->setObjectName("acceptButton");
    acceptButton->setDefault(true);
    auto* cancelButton = new QPushButton(qs(texts.cancel));
    cancelButton->setObjectName("cancelButton");
    connect(acceptButton, &QPushButton::clicked, this, &kidori_zairyo_Form::acceptClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(customFrame);
    right->addWidget(optionFrame);
    right->addStretch(1);
    right->addWidget(acceptButton);
    right->addWidget(cancelButton);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(chooseFrame, 1);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The range in tenths is divided by 10 for display. For example, a range of 5 to 24000 tenths
// would become 0.5 to 2400.0, shown with one decimal and stepping 0.1.
QDoubleSpinBox* kidori_zairyo_Form::sizeBox(TenthsRange range, const char* name) {
    auto* box = new NumberDoubleSpinBox;
    box->setObjectName(name);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setRange(range.minimum / 10.0, range.maximum / 10.0);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(100);
    return box;
}

// chooseDialogMaterial updates state_ for the row, and the boxes then show the state's sizes,
// replacing anything typed into them.
void kidori_zairyo_Form::materialChosen(int row) {
    chooseDialogMaterial(state_, materials_, row);
    showSizes();
}

// QDoubleSpinBox clamps a value outside its range to the nearest bound.
void kidori_zairyo_Form::showSizes() {
    width_->setValue(state_.widthTenths / 10.0);
    length_->setValue(state_.lengthTenths / 10.0);
    thickness_->setValue(state_.thicknessTenths / 10.0);
}

// The typed values are written into state_ before accept_ runs, so the callback judges what is on
// screen. On a refusal, state_ keeps those values and the dialog stays open.
void kidori_zairyo_Form::acceptClicked() {
    state_.widthTenths = tenthsOf(width_);
    state_.lengthTenths = tenthsOf(length_);
    state_.thicknessTenths = tenthsOf(thickness_);
    state_.freePlacement = freePlacement_->isChecked();
    if (const auto refusal = accept_(state_)) {
        dialogs_.showMessage(*refusal, {}, MessageIcon::warning);
        return;
    }
    accept();
}

} // namespace hozokko
