// One cut-layout page drawn as the preview shows it (printing goes through
// `printLayoutPages` and the printers).
#pragma once

#include <QImage>
#include <QSize>

#include "cutlayout/layout_pages.h"

namespace hozokko {

struct ApplicationState;

// A4 in twips, upright.
inline constexpr double a4WidthTwips = 210 / 25.4 * twipsPerInch;
inline constexpr double a4HeightTwips = 297 / 25.4 * twipsPerInch;

// Page `page` as the sheet prints it, scaled to fit `size` (pixels) with the
// sheet's aspect; `pages` receives the page count.
QImage renderPreviewImage(const QSize& size, const ApplicationState& state,
                          const PrintPageSettings& settings, int page, int& pages);

} // namespace hozokko
