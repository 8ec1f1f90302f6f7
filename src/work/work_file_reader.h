// Reading a work file of any version into the work tables: parts, the work's
// materials, the cut layout, dimension lines, the drawing header and the
// parts tree. Old layouts are converted to the current part record and
// centred in the 15000-mm space.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hozokko {

struct ShellState;
struct WorkDocument;

// Steps of opening that belong to the 3D scene; empty functions do nothing.
struct WorkReadHooks {
    // The engine is restarted and the scene marked to be built again.
    std::function<void()> restartEngine;
    // Corners of every part and the work's size are computed from the
    // built meshes (after old layouts were converted and centred).
    std::function<void()> recomputeCorners;
};

struct WorkReadResult {
    bool opened = false; // false: the file could not be opened; see `error`
    std::string error;   // one line naming the file and the cause
    std::string tag;     // version tag, empty for the untagged oldest layout
    int badItems = 0;    // items that did not convert and were skipped
    // The marker before the part records: "[data]" in every work file, so
    // a file without it holds no work (a picture, an error page, noise).
    std::string dataMarker;
    // Things the user should know although the work was read: records
    // beyond a table's capacity, an unknown version, a truncated file.
    std::vector<std::string> warnings;
};

// Reads `workFileName` from `currentWorkFolder` (".dtz" is appended to a
// name without ".dtz" or ".dtf"). The caller has cleared the parts and
// reset the header. On return `partCount` is the number of part records
// read and `currentPart` is 1. Texts follow the shell's language; the file
// is looked for in its `currentWorkFolder`.
WorkReadResult readWorkFile(WorkDocument document, const ShellState& shell,
                            const WorkReadHooks& hooks = {});

} // namespace hozokko
