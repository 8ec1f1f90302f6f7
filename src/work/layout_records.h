// The cut layout's tables: stock pieces, the parts laid on them and the
// strips of layout space the stocks are drawn in. They outlive the layout
// window and are saved with the work.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hozokko {

// Layout y of a part that is not laid on any stock.
inline constexpr float notLaidY = -1000.0f;

struct StockRecord {
    float length = 0;
    float width = 0;
    float spare = 0;
    float rowTop = 0;
    float rowX = 0;
    float thickness = 0;
    int16_t spareIndex = 0;
    std::string materialName;
    int16_t material = 0;
    int16_t typeNumber = 0;
    int32_t price = 0;
    int16_t freePlacement = 0;
    float remaining = 0;
    float materialLength = 0;

    bool operator==(const StockRecord&) const = default;
};

struct LayoutPart {
    std::string key;
    float spareValue = 0;
    float y = notLaidY;
    float x = 0;
    float width = 0;
    float length = 0;
    float thickness = 0;
    int16_t stock = 0;
    bool warning = false;
    std::string materialName;
    int16_t material = 0;
    int16_t typeNumber = 0;
    std::string groupType;
    std::array<float, 9> endOffsets{};
    std::array<float, 5> endAngles{};
    float initialWidth = 0;
    int16_t spareFlag = 0;
    int16_t rotated = 0;
    bool mirrored = false;
    bool turnedOver = false;
    bool sharedCut = false;
    int16_t shown = 1;

    bool operator==(const LayoutPart&) const = default;
};

struct StockRow {
    float x = 0;
    float top = 0;
    float length = 0;
    float bottom = 0;
    int16_t shown = 0;

    bool operator==(const StockRow&) const = default;
};

struct LayoutTables {
    // Stocks and layout slots 0..lastSlot.
    static constexpr int lastSlot = 900;

    std::vector<StockRecord> stocks = std::vector<StockRecord>(lastSlot + 1);
    std::vector<StockRow> stockRows = std::vector<StockRow>(lastSlot + 1);
    std::vector<LayoutPart> layoutParts = std::vector<LayoutPart>(lastSlot + 1);
    int16_t stockCount = 0;
    int16_t layoutCount = 0;
    bool layoutPresent = false;
    int16_t highestStock = 0;
    float layoutWidth = 2500;
};

} // namespace hozokko
