// What the material dialog of a stock decides: the work's materials of the
// stock's thickness as list items, the size boxes in tenths of a
// millimetre, free placement, and what "決定" writes (or refuses).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/shell_state.h"
#include "work/layout_records.h"
#include "work/material_record.h"
#include "work/part_record.h"

namespace hozokko {

// A size box of the dialog counts tenths of a millimetre within its range.
struct TenthsRange {
    int32_t minimum = 0;
    int32_t maximum = 0;
};
inline constexpr TenthsRange stockLengthTenths{0, 99999}; // width and length
inline constexpr TenthsRange stockThicknessTenths{0, 9999};

struct MaterialDialogState {
    int16_t stock = 0;
    // Indices into workMaterials of the listed materials, with their items.
    std::vector<int16_t> entries;
    std::vector<std::string> items;
    int selected = -1; // list row; -1 when the list is empty
    int32_t thicknessTenths = 0;
    int32_t widthTenths = 0;
    int32_t lengthTenths = 0;
    bool freePlacement = false;
};

// The list item of a material: its name padded to 20 characters, then
// thickness x width x length with one decimal.
std::string materialDialogItem(const MaterialRecord& material);

// The dialog opened for stock `stock`: its thickness's materials (its own
// selected when listed, else the first), its size and its material's free
// placement.
MaterialDialogState openMaterialDialog(const LayoutTables& layout, const MaterialTables& materials,
                                       int16_t stock);

// Choosing list row `row` sets the sizes from that material.
void chooseDialogMaterial(MaterialDialogState& dialog, const MaterialTables& materials, int row);

// A size as its box shows it: tenths / 10 in "###.0".
std::string tenthsText(int32_t tenths);
int32_t clampTenths(int32_t tenths, TenthsRange range);

// "決定": writes the chosen material, the sizes and free placement into the
// stock (and free placement into the material) and marks the work changed.
// A size of 0 or less is refused: the tables stay and the returned message
// says why.
std::optional<std::string> acceptMaterialDialog(const MaterialDialogState& dialog,
                                                LayoutTables& layout, MaterialTables& materials,
                                                WorkTables& work, const LanguageTable& language);

} // namespace hozokko
