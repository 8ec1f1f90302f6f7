// Qt's own texts (the labels and buttons of the standard file dialog and
// message boxes) in the interface's language.
#pragma once

#include <QString>

class QTranslator;

namespace hozokko {

// Qt's translations of its own texts, where Qt's translation package puts them.
QString qtTranslationsFolder();

// For a Japanese interface, installs Qt's Japanese translations into the
// application and returns them (owned by the application); for any other
// language, or when the translations are not installed, Qt's own English
// stays and the result is null.
QTranslator* installQtTranslations(bool japanese);

} // namespace hozokko
