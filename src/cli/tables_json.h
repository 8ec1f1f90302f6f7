// The program's tables as JSON, field by field under their own names, so a
// script can hold the output against the program's figures.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "cutlayout/cut_sequence.h"

namespace hozokko {

struct ApplicationState;
struct LayoutTables;

// Parts 1..partCount with their rules, the work's materials, the cut-layout
// tables, the dimension lines, the drawing header and the work values.
nlohmann::ordered_json workTablesJson(const ApplicationState& state);

// The cut-layout tables and their counters: stocks and their rows
// 0..stockCount-1, layout parts 1..layoutCount.
nlohmann::ordered_json layoutTablesJson(const LayoutTables& layout);

// The cut sequence: per cut its sheet (stock index), order on the sheet,
// stage, direction ("horizontal" along the stock's length, "vertical"
// across it), position of the kerf, start and length of the cut, relative to
// the stock's top-left corner, and whether it only trims a single piece.
nlohmann::ordered_json cutsJson(const std::vector<Cut>& cuts);

} // namespace hozokko
