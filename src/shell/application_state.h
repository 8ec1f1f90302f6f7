// The one state object of the program: every process-wide table lives here,
// created once by main() (or a test) and passed by reference.
#pragma once

#include "browser/sample_state.h"
#include "cutlayout/layout_records.h"
#include "cutlayout/material_record.h"
#include "design/design_state.h"
#include "drawings/dimension_line.h"
#include "platform/dialogs.h"
#include "shell/shell_state.h"
#include "work/part_record.h"
#include "work/parts_tree.h"

namespace hozokko {

struct ApplicationState {
    explicit ApplicationState(Dialogs& dialogs) : dialogs(dialogs) {}

    Dialogs& dialogs;
    ShellState shell;
    WorkTables work;
    PartsTree partsTree;
    DimensionTables dimensions;
    DesignState design;
    MaterialTables materials;
    LayoutTables layout;
    SampleState samples;
    // Display name of the open work, kept in its rule file.
    std::string workName;
};

} // namespace hozokko
