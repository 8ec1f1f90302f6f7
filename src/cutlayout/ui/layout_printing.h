// Printing the cut-layout pages and drawing one of them for the preview.
// Until the printer choice is in place, printing writes the pages into a
// PDF file that the user names; this one function is what it replaces.
#pragma once

#include <QImage>
#include <QSize>

#include "cutlayout/layout_pages.h"
#include "cutlayout/print_preview.h"

namespace hozokko {

struct ApplicationState;

// A4 in twips, upright.
inline constexpr double a4WidthTwips = 210 / 25.4 * twipsPerInch;
inline constexpr double a4HeightTwips = 297 / 25.4 * twipsPerInch;

// Page `page` as the sheet prints it, scaled to fit `size` (pixels) with the
// sheet's aspect; `pages` receives the page count.
QImage renderPreviewImage(const QSize& size, const ApplicationState& state,
                          const PrintPageSettings& settings, int page, int& pages);

// Prints pages first..last (no blank sheet after the last). Returns false
// when nothing was printed: the user cancelled, or an error was shown.
bool printLayoutPages(ApplicationState& state, const PrintPageSettings& settings, int first,
                      int last, const PrintPreviewTexts& texts);

} // namespace hozokko
