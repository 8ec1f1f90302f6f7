// The system's printers through Qt's print support: the installed printers
// (CUPS on Linux), the PDF-file printer that asks where to write, the
// printers' own properties, and printing the pages of a document as vector
// drawing at the printer's resolution.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

#include "platform/printers.h"

class QPrinter;

namespace hozokko {

class Dialogs;
struct LanguageTable;

class SystemPrinters : public Printers {
public:
    SystemPrinters(const LanguageTable& language, Dialogs& dialogs, QWidget* parent = nullptr);
    ~SystemPrinters() override;

    std::vector<std::string> printerNames() override;
    std::string currentPrinter() override;
    void setCurrentPrinter(const std::string& name) override;
    void showProperties(const std::string& name) override;
    void choosePrinter() override;
    PrintOutcome print(const PrintJob& job, const DrawPrintedPage& draw) override;

private:
    // The printer object of an installed printer; what its properties
    // dialog sets stays with it for the printouts that follow.
    QPrinter& printerFor(const std::string& name);
    PrintOutcome printOn(QPrinter& printer, const std::string& destination,
                         const DrawPrintedPage& draw);

    const LanguageTable& language_;
    Dialogs& dialogs_;
    QPointer<QWidget> parent_;
    std::string current_;
    std::map<std::string, std::unique_ptr<QPrinter>> printers_;
};

} // namespace hozokko
