// Working state of the cut-layout window that the layout operations and the
// placement read and write: the settings boxes, the free corner points per
// stock, the material order, the collision markers and the pointer indices.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "work/layout_records.h"

namespace hozokko {

// A free corner of a stock at which a part may be placed.
struct CandidatePoint {
    float x = 0;
    float y = 0;
    bool used = false;
    // Moves with the point when the points are reordered; nothing reads it.
    int16_t tag = 0;

    bool operator==(const CandidatePoint&) const = default;
};

// A line the window can show; `shown` false means out of sight.
struct MarkerLine {
    bool shown = false;
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;

    bool operator==(const MarkerLine&) const = default;
};

// The four red lines of the overlap test: line 0 on the tested part's
// diagonal or top edge, lines 1..3 on its right, bottom and left edges.
using CollisionMarkers = std::array<MarkerLine, 4>;

// Called once per material while the placement runs, so that the window can
// let pending events run.
using LetEventsRun = std::function<void()>;

struct PlacementState {
    // Points per stock: 1..pointCapacity.
    static constexpr int pointCapacity = 901;
    static constexpr int stockSlots = LayoutTables::lastSlot + 1;

    // The settings boxes "切りしろ(mm)" and "行間(50-200)".
    float kerf = 1;
    std::string rowSpacing = "100";

    // candidates[stock][k - 1] is point k; only points 1..candidateCount[stock] are valid.
    std::vector<std::vector<CandidatePoint>> candidates =
        std::vector<std::vector<CandidatePoint>>(stockSlots);
    std::vector<int16_t> candidateCount = std::vector<int16_t>(stockSlots);
    // Non-zero for a stock whose size the user set: it keeps that size when
    // the placement initialises it.
    std::vector<int16_t> stockCustomized = std::vector<int16_t>(stockSlots);

    // Distinct materials of the layout parts in order of first appearance.
    std::vector<int16_t> materialOrder;
    int16_t materialOrderCount() const { return static_cast<int16_t>(materialOrder.size()); }

    // Entries of the window's two filter lists, the "all" entry first.
    std::vector<std::string> materialFilterEntries;
    std::vector<std::string> thicknessFilterEntries;

    CollisionMarkers collisionMarkers{};

    // Pointer state of the window that the operations read and reset.
    int16_t currentStock = 0;
    int16_t selectedPart = 0;
    int16_t pointedPart = 0;
    int16_t lastPointedPart = -1;

    // True while a placement runs; window commands arriving through the
    // event callback should wait for it.
    bool placementRunning = false;
};

} // namespace hozokko
