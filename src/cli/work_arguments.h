// The WORK argument the commands share and opening it for a command: the
// work's rule file is looked for where the window keeps it and in a def/
// folder beside the work, sizes are typed in, and nothing is written.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace hozokko {

class CliSession;
class WorkScene;

struct WorkArguments {
    std::string work;
    std::string rules;
    std::vector<double> sizes; // W, H, D typed into the size boxes
    bool strict = false;       // a clamped size is an error, not a warning
};

void addWorkArguments(CLI::App& command, WorkArguments& arguments, bool sizeRequired = false);

// Opens the work as the main window does, with its 3D scene (the corners
// come from the built meshes), and applies --size. Prints one line and
// returns false when the work cannot be used as asked: a file that holds no
// work, --size on a work without resize rules, a size the limits clamp
// under --strict.
bool openForCommand(CliSession& session, WorkScene& scene, const WorkArguments& arguments);

// Prints "hozokko-cli: MESSAGE" on standard error and returns exit status 1.
int fail(const std::string& message);

} // namespace hozokko
