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
struct LanguageTable;
class WorkScene;

struct OpenWorkRequest {
    // Folder and file name of the work.
    std::string folder;
    std::string fileName;
    // A rule file named directly; by default the work's own rule file in
    // the program's data folder (written first when missing).
    std::optional<std::filesystem::path> rulesFile;
    // For commands that only read: nothing is written in the data folder. A
    // missing rule file leaves the work with the rules its file carries, a
    // missing material master is made in memory only.
    bool readOnly = false;
};

struct OpenWorkResult {
    WorkReadResult read;
    // Empty when the work was opened; else one line naming the file and the
    // cause (the work file or a named rule file could not be read).
    std::string error;
    // What the user is told: why the work could not be opened, or what was
    // wrong although it opened (its rule file could not be read).
    std::string message;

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

// Opening the work the user chose, as the main window does on leaving the
// browser and the command-line tool does for its WORK: the previous work's
// name and parts are dropped, the file name becomes the title as choosing it
// in the browser makes it, the work is opened, and the limits of the
// rules' slot 0 are applied last. A work that cannot be opened leaves an
// empty work and its `message`, which the caller shows.
OpenWorkResult openChosenWork(ApplicationState& state, const OpenWorkRequest& request,
                              const OpenWorkHooks& hooks = {});

// "The work could not be opened." and the cause on the next line.
std::string openFailedMessage(const LanguageTable& language, const std::string& error);

// The hooks of opening, served by the scene of the work.
OpenWorkHooks makeOpenWorkHooks(WorkScene& scene);

} // namespace hozokko
