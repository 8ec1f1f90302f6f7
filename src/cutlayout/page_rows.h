// One stock row of a printed cut-layout page: the material heading, the
// thickness and cross-section, the stock and its pieces in the colour
// schemes of the page. Used by the page rendering (layout_pages.cpp).
#pragma once

#include <optional>
#include <vector>

#include "cutlayout/layout_pages.h"
#include "cutlayout/piece_drawing.h"

namespace hozokko {

// What one page remembers from row to row.
struct PageRowMemory {
    std::optional<int16_t> headingMaterial;
    std::optional<int16_t> drawnMaterial; // of the row drawn before
    bool widthLabelled = false;
};

struct PageRowContext {
    LayoutPass& pass;
    const LayoutTables& layout;
    const ColourSchemes& schemes;
    // The print copy: the parts of each stock, in table order.
    const std::vector<std::vector<int16_t>>& partsOfStock;
};

// Draws stock `stock` with its row top at `top`.
void drawPageRow(PageRowContext& context, int16_t stock, double top, PageRowMemory& memory);

} // namespace hozokko
