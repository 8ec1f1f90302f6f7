// The printer choice's rule over any set of printers.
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

} // namespace hozokko
