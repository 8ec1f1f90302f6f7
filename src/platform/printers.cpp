// The printer choice's rule over any set of printers, and the way from a
// print button to the printed document.
#include "platform/printers.h"

#include <algorithm>

namespace hozokko {

bool chooseListedPrinter(Printers& printers, const std::string& name) {
    const std::vector<std::string> names = printers.printerNames();
    if (std::find(names.begin(), names.end(), name) == names.end())
        return false;
    printers.setCurrentPrinter(name);
    return true;
}

PrintoutResult printAfterChoice(Printers& printers, Dialogs& dialogs, const std::string& failedText,
                                const PrintJob& job, const DrawPrintedPage& draw) {
    printers.choosePrinter();
    if (printers.printChoiceResult == printChoiceCancel)
        return PrintoutResult::cancelled;
    const PrintOutcome outcome = printers.print(job, draw);
    switch (outcome.result) {
    case PrintOutcome::Result::printed:
        return PrintoutResult::printed;
    case PrintOutcome::Result::cancelled:
        return PrintoutResult::cancelled;
    case PrintOutcome::Result::failed:
        break;
    }
    dialogs.showMessage(failedText + outcome.error, {}, MessageIcon::warning);
    return PrintoutResult::failed;
}

} // namespace hozokko
