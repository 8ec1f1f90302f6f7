// hozokko-cli render: draws the opened work through the 3D engine as the
// main window shows it and saves the picture as PNG.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace hozokko {

class WorkScene;

struct RenderCommandOptions {
    std::string png;
    std::vector<int> image{640, 480}; // width, height in pixels
    std::string view = "front";       // front, top or right
    bool wireframe = false;
    bool seeThrough = false;
    bool byType = false;
};

void addRenderOptions(CLI::App& command, RenderCommandOptions& options);

// Builds the scene with the display options, turns it to the view and
// writes the picture. Returns the exit status: 0, or 1 after a one-line
// message when the file cannot be written.
int runRenderCommand(WorkScene& scene, const RenderCommandOptions& options);

} // namespace hozokko
