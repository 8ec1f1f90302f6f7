// The program's tables as JSON, field by field under their own names, so a
// script can hold the output against the program's figures.
#pragma once

#include <nlohmann/json.hpp>

namespace hozokko {

struct ApplicationState;
struct LayoutTables;

// Parts 1..partCount with their rules, the work's materials, the cut-layout
// tables, the dimension lines, the drawing header and the work values.
nlohmann::ordered_json workTablesJson(const ApplicationState& state);

// The cut-layout tables and their counters: stocks and their rows
// 0..stockCount-1, layout parts 1..layoutCount.
nlohmann::ordered_json layoutTablesJson(const LayoutTables& layout);

} // namespace hozokko
