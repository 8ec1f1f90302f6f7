// hozokko-cli layout: lays the work's parts out on stock as the cut-layout
// window does the first time (or, asked to, with the optimizing placement),
// then prints the tables and draws the layout into PDF, SVG or PNG files;
// the PDF holds the printed pages.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace hozokko {

struct ApplicationState;

struct LayoutCommandOptions {
    double kerf = 1;      // "切りしろ(mm)", 0..5
    double spacing = 100; // "行間(50-200)"
    bool json = false;
    // The optimizing placement after the automatic one, within this many seconds.
    bool optimize = false;
    double timeLimit = 1;
    // The cut sequence of the board stocks in the JSON and numbered on the
    // whole-layout image (the printed pages leave it out).
    bool cuts = false;
    std::string pdf;
    std::string svg;
    std::string png;
    // The printed pages: --png draws page `page` instead of the whole layout.
    int page = 0;
    bool portrait = false;
    std::vector<std::string> schemes; // "mono", "bw", "pattern"
    double printWidth = 0;            // 0: as the preview opens
};

void addLayoutOptions(CLI::App& command, LayoutCommandOptions& options);

// Places the opened work's parts and writes what was asked for (the JSON of
// the layout tables when no file was named). Returns the exit status: 0, or
// 1 after a one-line message when a file cannot be written.
int runLayoutCommand(ApplicationState& state, const LayoutCommandOptions& options);

} // namespace hozokko
