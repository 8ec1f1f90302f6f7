// hozokko-cli drawing: the dimension drawing of the opened work, with the
// dimension lines stored in it, as the printed sheet (PDF, SVG, PNG) or,
// when no file is named, its views and tables as JSON.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace hozokko {

struct ApplicationState;

struct DrawingCommandOptions {
    std::string pdf;
    std::string svg;
    std::string png;
};

void addDrawingOptions(CLI::App& command, DrawingCommandOptions& options);

// Returns the exit status: 0, or 1 after a one-line message when a file
// cannot be written.
int runDrawingCommand(ApplicationState& state, const DrawingCommandOptions& options);

} // namespace hozokko
