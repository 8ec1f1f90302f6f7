// hozokko-cli: the program's work without a window, for scripts and tests.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "application/open_work.h"
#include "base/item_writer.h"
#include "cli/cli_session.h"
#include "cli/drawing_command.h"
#include "cli/help_text.h"
#include "cli/layout_command.h"
#include "cli/render_command.h"
#include "cli/tables_json.h"
#include "cli/work_arguments.h"
#include "design/scene_builder.h"
#include "design/scene_hooks.h"
#include "platform/system.h"
#include "work/work_file_writer.h"

namespace {

using namespace hozokko;

// Exit statuses from the help text: 1 for bad input, 2 for bad usage.
constexpr int exitBadInput = 1;
constexpr int exitBadUsage = 2;

// Writes the resized work in one of the two layouts, straight to the path.
bool saveResized(ApplicationState& state, const std::string& path, bool firstEdition) {
    // An empty path means the option was not given. Nothing is written, and this counts as
    // success.
    if (path.empty())
        return true;
    ItemWriter writer;
    // firstEdition picks the V1 writer used by --export-v1 (.dtf); otherwise the V2 writer for
    // --save (.dtz) is used.
    if (firstEdition)
        writeWorkV1(writer, state.document());
    else
        writeWorkV2(writer, state.document());
    // A non-zero error code from saveTo means the file was not written; the message names the path
    // and the system's reason.
    if (const std::error_code error = writer.saveTo(path)) {
        fail(path + ": cannot be written: " + error.message());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"hozokko-cli: the woodworking design tool for beginners, without a window"};
    app.set_version_flag("--version",
                         std::string("hozokko-cli ") + HOZOKKO_VERSION +
                             "\nshipped data: " + shippedDataFolder(HOZOKKO_DEFAULT_DATA_DIR));
    // A run takes at most one subcommand; with none, help is printed further down.
    app.require_subcommand(0, 1);
    app.footer(cliHelpExamples);

    CliOptions options;
    app.add_option("--data-dir", options.dataDir,
                   "The program's data folder (rule files in its data/def); the user's by default");
    app.add_option("--language", options.language, "Language of messages: ja or en")
        ->check(CLI::IsMember({"ja", "en"}));

    WorkArguments showArguments;
    CLI::App* show = app.add_subcommand("show", "Print the tables of a work as JSON");
    addWorkArguments(*show, showArguments);

    WorkArguments resizeArguments;
    std::string saveV2Path, exportV1Path;
    CLI::App* resize = app.add_subcommand(
        "resize", "Resize a work, print its tables as JSON and save it if asked");
    addWorkArguments(*resize, resizeArguments, true);
    resize->add_option("--save", saveV2Path, "Save the resized work (.dtz)");
    resize->add_option("--export-v1", exportV1Path,
                       "Export the resized work for the first edition (.dtf)");

    WorkArguments layoutArguments;
    LayoutCommandOptions layoutOptions;
    CLI::App* layout = app.add_subcommand(
        "layout", "Lay the parts out on stock; print the layout as JSON or draw it");
    addWorkArguments(*layout, layoutArguments);
    addLayoutOptions(*layout, layoutOptions);

    WorkArguments renderArguments;
    RenderCommandOptions renderOptions;
    CLI::App* render =
        app.add_subcommand("render", "Draw the work in 3D as the main window shows it, into a PNG");
    addWorkArguments(*render, renderArguments);
    addRenderOptions(*render, renderOptions);

    WorkArguments drawingArguments;
    DrawingCommandOptions drawingOptions;
    CLI::App* drawing = app.add_subcommand(
        "drawing", "Draw the dimension drawing's printed sheet, with the work's dimension lines");
    addWorkArguments(*drawing, drawingArguments);
    addDrawingOptions(*drawing, drawingOptions);

    // Help and version end with the status app.exit gives. Any other parse error is printed by
    // app.exit, and the run then returns 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return exitBadUsage;
    }

    // With no subcommand, prints the help text and succeeds.
    if (app.get_subcommands().empty()) {
        std::cout << app.help();
        return 0;
    }

    // The session is prepared only after parsing succeeded and a subcommand was chosen. A
    // non-empty problem line ends the run through fail.
    CliSession session;
    if (const std::string problem = session.prepare(options); !problem.empty())
        return fail(problem);

    // render builds its scene at the requested picture size, so it opens the work before the small
    // shared scene is made.
    if (*render) {
        WorkScene scene(session.state().sceneTables(), renderOptions.image[0],
                        renderOptions.image[1]);
        if (!openForCommand(session, scene, renderArguments))
            return exitBadInput;
        return runRenderCommand(scene, renderOptions);
    }
    // The tables need the scene's corners only: a tiny view will do.
    WorkScene scene(session.state().sceneTables(), 16, 12);
    if (*show) {
        if (!openForCommand(session, scene, showArguments))
            return exitBadInput;
        std::cout << workTablesJson(session.state()).dump(2) << '\n';
        return 0;
    }
    if (*resize) {
        if (!openForCommand(session, scene, resizeArguments))
            return exitBadInput;
        // The V2 save runs before the V1 export. A failure in the save skips the export and the
        // JSON.
        if (!saveResized(session.state(), saveV2Path, false) ||
            !saveResized(session.state(), exportV1Path, true))
            return exitBadInput;
        std::cout << workTablesJson(session.state()).dump(2) << '\n';
        return 0;
    }
    if (*layout) {
        if (!openForCommand(session, scene, layoutArguments))
            return exitBadInput;
        return runLayoutCommand(session.state(), layoutOptions);
    }
    if (*drawing) {
        if (!openForCommand(session, scene, drawingArguments))
            return exitBadInput;
        return runDrawingCommand(session.state(), drawingOptions);
    }
    return 0;
}
