// The printer choice dialog.
#include "drawings/ui/printer_choice_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "drawings/drawing_texts.h"
#include "platform/printers.h"

namespace hozokko {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The button is not auto-default, so focus on it does not make it answer Enter; only Command1 is
// set as the default.
QPushButton* bigButton(const std::string& caption, const char* name) {
    auto* button = new QPushButton(qs(caption));
    button->setObjectName(name);
    QFont font = button->font();
    font.setPointSizeF(12);
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

} // namespace

PrinterChoiceDialog::PrinterChoiceDialog(Printers& printers, const LanguageTable& language,
                                         QWidget* parent)
    : QDialog(parent), printers_(printers) {
    const PrinterChoiceTexts texts = printerChoiceTexts(language);
    setObjectName("Dialog1");
    // The caption, like every other text here, comes from the language table.
    setWindowTitle(qs(texts.caption));
    // A fixed border and no close box: the dialog is left with its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* frame = new QGroupBox(qs(texts.printerFrame));
    frame->setObjectName("Frame3");
    Combo1 = new QComboBox;
    Combo1->setObjectName("Combo1");
    Combo1->setMinimumWidth(260);
    for (const std::string& name : printers.printerNames())
        Combo1->addItem(qs(name));
    // On this non-editable list, setCurrentText selects the matching entry; if no entry matches,
    // the selection does not change.
    Combo1->setCurrentText(qs(printers.currentPrinter()));
    // textActivated fires only on a choice by the user, not on the setCurrentText above, so
    // opening the dialog does not switch printers.
    connect(Combo1, &QComboBox::textActivated, this,
            [this](const QString& name) { chooseListedPrinter(printers_, name.toStdString()); });
    OKButton = new QPushButton(qs(texts.properties));
    OKButton->setObjectName("OKButton");
    OKButton->setAutoDefault(false);
    // Despite its name, this button shows the properties of the printer now named in the list.
    connect(OKButton, &QPushButton::clicked, this,
            [this] { printers_.showProperties(Combo1->currentText().toStdString()); });
    // The PDF-file printer has no properties of its own.
    const auto offerProperties = [this](const QString& name) {
        OKButton->setEnabled(name != QString(pdfFilePrinterName));
    };
    connect(Combo1, &QComboBox::currentTextChanged, this, offerProperties);
    // Called once by hand, since connecting does not fire for the text already chosen.
    offerProperties(Combo1->currentText());
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(Combo1, 1);
    frameLayout->addWidget(OKButton);

    Command1 = bigButton(texts.start, "Command1");
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &PrinterChoiceDialog::start);
    CancelButton = bigButton(texts.cancel, "CancelButton");
    connect(CancelButton, &QPushButton::clicked, this, &PrinterChoiceDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // The fixed size constraint makes the dialog take its layout's size hint and keeps the user
    // from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PrinterChoiceDialog::start() {
    // The printer is chosen again here in case the user never activated an entry; the result is
    // set before accept() so that it is ready when exec() returns.
    chooseListedPrinter(printers_, Combo1->currentText().toStdString());
    printers_.printChoiceResult = printChoiceStart;
    accept();
}

void PrinterChoiceDialog::reject() {
    // Escape also ends the dialog through reject(), so every exit except start() leaves the cancel
    // result.
    printers_.printChoiceResult = printChoiceCancel;
    QDialog::reject();
}

} // namespace hozokko
