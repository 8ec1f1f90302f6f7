// Opening a work: the one sequence the main window and the command-line tool
// share, so both see the same tables.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "design/resize_engine.h"
#include "work/work_file_reader.h"
#include "work/work_tables.h"

namespace hozokko {

struct ApplicationState;

struct OpenWorkRequest {
    // Folder and file name of the work.
    std::string folder;
    std::string fileName;
    // A rule file named directly; by default the work's own rule file in
    // the program's data folder (written first when missing).
    std::optional<std::filesystem::path> rulesFile;
};

struct OpenWorkResult {
    WorkReadResult read;
    // Empty when the work was opened; else one line naming the file and the
    // cause (the work file or a named rule file could not be read).
    std::string error;

    bool ok() const { return error.empty(); }
};

// Steps of opening that belong to the 3D scene; empty functions do nothing.
struct OpenWorkHooks {
    WorkReadHooks reading;
    SceneRecolour recolour;
    // Corners read back from the built meshes, and the quick rebuild after
    // a size change.
    SceneHooks scene;
    // The full build of every part mesh, then a render.
    std::function<void()> buildAllParts;
    // The last step: every part built again as the display options say.
    std::function<void()> refreshAllParts;
};

// Clears the work, its cut layout and dimension lines, reads the work file
// and its rules, sets the work-level values, numbers the part types, takes
// the base copy every resize starts from, and sets the size controls to the
// opened size and the limits of the rules.
OpenWorkResult openWork(ApplicationState& state, const OpenWorkRequest& request,
                        const OpenWorkHooks& hooks = {});

} // namespace hozokko
