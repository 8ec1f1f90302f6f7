// Dimension lines of the dimension drawing: the table is part of the work
// and is stored with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hozokko {

struct DimensionLine {
    int16_t view = 0; // 1 top, 2 front, 3 side
    float lineX1 = 0;
    float lineY1 = 0;
    float lineX2 = 0;
    float lineY2 = 0;
    float pointX1 = 0;
    float pointY1 = 0;
    float pointX2 = 0;
    float pointY2 = 0;
    float value = 0; // 0 = deleted: never drawn, never saved
    float labelX = 0;
    float labelY = 0;
    std::string kind; // "R" = dimension line; anything else is a text item
    int16_t fontSize = 0;

    bool operator==(const DimensionLine&) const = default;
};

struct DimensionTables {
    static constexpr int capacity = 1000;

    // 1-based; slot 0 unused.
    std::vector<DimensionLine> dimensionLines = std::vector<DimensionLine>(capacity + 1);
    int16_t dimensionCount = 0;
    int16_t currentDimension = 0;
};

} // namespace hozokko
