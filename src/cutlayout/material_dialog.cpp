// The material dialog's decisions (declared in material_dialog.h).
#include "cutlayout/material_dialog.h"

#include <algorithm>

#include "base/number_format.h"
#include "base/rounding.h"
#include "base/utf8.h"
#include "cutlayout/layout_operations.h"
#include "shell/texts.h"

namespace hozokko {

namespace {

// Names are padded with blanks up to this many characters. utf8CharacterCount counts characters
// rather than bytes, so Japanese names line up with Latin ones.
constexpr std::size_t nameColumns = 20;
constexpr OwnText sizeRefused{"幅・長さ・厚みには、0より大きい値を入力して下さい。",
                              "Width, length and thickness must be greater than 0."};

// Millimetres become whole tenths: 12.5 mm gives cLng(125.0). The float is widened to double
// before it is multiplied.
int32_t toTenths(float millimetres) {
    return cLng(double(millimetres) * 10);
}

// A value outside its box's range is clamped, not refused. A width of 12000.0 mm gives 120000
// tenths, which becomes 99999. A thickness of -1 mm gives -10 tenths, which becomes 0, and
// acceptMaterialDialog later refuses that 0.
void takeSizes(MaterialDialogState& dialog, float thickness, float width, float length) {
    dialog.thicknessTenths = clampTenths(toTenths(thickness), stockThicknessTenths);
    dialog.widthTenths = clampTenths(toTenths(width), stockLengthTenths);
    dialog.lengthTenths = clampTenths(toTenths(length), stockLengthTenths);
}

} // namespace

// Padding only ever adds blanks. A name of 20 or more characters is kept whole and pushes the
// sizes further right.
std::string materialDialogItem(const MaterialRecord& material) {
    std::string name = material.name;
    const std::size_t characters = utf8CharacterCount(name);
    if (characters < nameColumns)
        name.append(nameColumns - characters, ' ');
    return name + formatNumber(material.thickness, "###.0 x ") + " " +
           formatNumber(material.width, "####.0") + " x " + formatNumber(material.length, "####.0");
}

// A material is listed only when its thickness equals the stock's exactly. entries keeps each
// row's index into workMaterials, so a row can be mapped back to its material.
MaterialDialogState openMaterialDialog(const LayoutTables& layout, const MaterialTables& materials,
                                       int16_t stock) {
    MaterialDialogState dialog;
    // A stock outside the table gives the default state: no rows, selected -1 and sizes of 0.
    if (stock < 0 || stock > LayoutTables::lastSlot)
        return dialog;
    dialog.stock = stock;
    const StockRecord& record = layout.stocks[static_cast<std::size_t>(stock)];
    for (int i = 0; i < materials.materialCount(); ++i) {
        const MaterialRecord& material = materials.workMaterials[static_cast<std::size_t>(i)];
        if (material.thickness != record.thickness)
            continue;
        // The row number is taken before the push, so it is the row the stock's own material is
        // about to occupy.
        if (i == record.material)
            dialog.selected = static_cast<int>(dialog.entries.size());
        dialog.entries.push_back(static_cast<int16_t>(i));
        dialog.items.push_back(materialDialogItem(material));
    }
    // When the stock's material is not among the rows, the first row is preselected. The sizes are
    // still taken from the stock, not from that row.
    if (dialog.selected < 0 && !dialog.entries.empty())
        dialog.selected = 0;
    takeSizes(dialog, record.thickness, record.width, record.length);
    // Free placement is held as text in the material record, and only "1" counts as on.
    dialog.freePlacement = layoutMaterial(materials, record.material).freePlacement == "1";
    return dialog;
}

// A row outside the list is ignored, so the state stays as it was. A valid row overwrites any
// sizes already typed with the material's own sizes.
void chooseDialogMaterial(MaterialDialogState& dialog, const MaterialTables& materials, int row) {
    if (row < 0 || row >= static_cast<int>(dialog.entries.size()))
        return;
    dialog.selected = row;
    const MaterialRecord& material =
        layoutMaterial(materials, dialog.entries[static_cast<std::size_t>(row)]);
    takeSizes(dialog, material.thickness, material.width, material.length);
}

std::string tenthsText(int32_t tenths) {
    return formatNumber(tenths / 10.0, "###.0");
}

int32_t clampTenths(int32_t tenths, TenthsRange range) {
    return std::clamp(tenths, range.minimum, range.maximum);
}

std::optional<std::string> acceptMaterialDialog(const MaterialDialogState& dialog,
                                                LayoutTables& layout, MaterialTables& materials,
                                                WorkTables& work, const LanguageTable& language) {
    // The sizes are checked before the stock index, so a size of 0 or less is reported even when
    // the stock index is out of range.
    if (dialog.thicknessTenths <= 0 || dialog.widthTenths <= 0 || dialog.lengthTenths <= 0)
        return text(language, sizeRefused);
    if (dialog.stock < 0 || dialog.stock > LayoutTables::lastSlot)
        return std::nullopt;
    StockRecord& stock = layout.stocks[static_cast<std::size_t>(dialog.stock)];
    // With no valid row, the stock keeps its material and only its sizes and free placement
    // change.
    if (dialog.selected >= 0 && dialog.selected < static_cast<int>(dialog.entries.size()))
        stock.material = dialog.entries[static_cast<std::size_t>(dialog.selected)];
    // Tenths go back to millimetres, so 125 becomes 12.5.
    stock.thickness = static_cast<float>(dialog.thicknessTenths / 10.0);
    stock.width = static_cast<float>(dialog.widthTenths / 10.0);
    stock.length = static_cast<float>(dialog.lengthTenths / 10.0);
    const int material = stock.material;
    // The name and the material's flag are written only when the stock's material indexes the
    // work's table. Otherwise only the stock itself changes.
    if (material >= 0 && material < materials.materialCount()) {
        MaterialRecord& record = materials.workMaterials[static_cast<std::size_t>(material)];
        stock.materialName = record.name;
        record.freePlacement = dialog.freePlacement ? "1" : "0";
    }
    stock.freePlacement = dialog.freePlacement ? 1 : 0;
    // The work is marked changed on every accepted run, even when every value equals the old one.
    work.workModified = true;
    return std::nullopt;
}

} // namespace hozokko
