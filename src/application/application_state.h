// The one state object of the program: every process-wide table lives here,
// created once by main() (or a test) and passed by reference.
#pragma once

#include "browser/sample_state.h"
#include "design/design_state.h"
#include "design/scene_builder.h"
#include "platform/dialogs.h"
#include "shell/shell_state.h"
#include "work/dimension_line.h"
#include "work/layout_records.h"
#include "work/material_record.h"
#include "work/part_record.h"
#include "work/parts_tree.h"
#include "work/work_document.h"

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

    // The tables the open work's file holds.
    WorkDocument document() { return {work, partsTree, materials, layout, dimensions}; }
    // What the 3D scene of the work reads and changes.
    WorkSceneTables sceneTables() { return {work, materials, design, shell, dialogs}; }
    // What the sample download reads and changes.
    SampleContext sampleContext() { return {shell, samples, dialogs}; }
};

} // namespace hozokko
