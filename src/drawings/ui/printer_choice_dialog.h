// The printer choice `Dialog1` ("プリンターの選択と用紙設定"): the installed
// printers in a list, the chosen printer's properties, and "印刷開始" or
// "中止", the only two ways out.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace hozokko {

struct LanguageTable;
class Printers;

class PrinterChoiceDialog : public QDialog {
    Q_OBJECT
public:
    PrinterChoiceDialog(Printers& printers, const LanguageTable& language,
                        QWidget* parent = nullptr);

public slots:
    void start();
    void reject() override;

private:
    Printers& printers_;
    QComboBox* Combo1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CancelButton = nullptr;
};

} // namespace hozokko
