// The render command: display options, view direction and the PNG file.
#include "cli/render_command.h"

#include <cstdio>

#include <CLI/CLI.hpp>
#include <QImage>
#include <QString>

#include "application/application_state.h"
#include "design/scene_builder.h"
#include "work/work_tables.h"

namespace hozokko {

// --png must be given. --image takes exactly two integers, each from 1 to 8192, and --view accepts
// only the three names.
void addRenderOptions(CLI::App& command, RenderCommandOptions& options) {
    command.add_option("--png", options.png, "PNG file to write")->required();
    command.add_option("--image", options.image, "Picture size in pixels: W H")
        ->expected(2)
        ->check(CLI::Range(1, 8192));
    command.add_option("--view", options.view, "Look from the front, the top or the right")
        ->check(CLI::IsMember({"front", "top", "right"}));
    command.add_flag("--wireframe", options.wireframe, "Draw the edges only");
    command.add_flag("--see-through", options.seeThrough, "Draw the parts see-through");
    command.add_flag("--by-type", options.byType, "Colour the parts by their type");
}

int runRenderCommand(WorkScene& scene, const RenderCommandOptions& options) {
    const WorkSceneTables& tables = scene.tables();
    scene.options.wireframe = options.wireframe;
    scene.options.byType = options.byType;
    // With --by-type, the parts are classified and the scene is recoloured by type through the
    // callback.
    if (options.byType)
        classifyParts(tables.work, tables.shell.language, tables.dialogs,
                      [&scene] { scene.recolourByType(); });
    // Classification changes the alpha; the see-through option sets it again.
    scene.setSeeThrough(options.seeThrough);
    scene.refreshAllParts();
    // "front" calls no showFrom, so the scene keeps the direction it was opened with.
    if (options.view == "top")
        scene.showFrom(ViewDirection::top);
    else if (options.view == "right")
        scene.showFrom(ViewDirection::right);

    // The picture's bytes are read as RGBX rows of width × 4 bytes, so the alpha byte is ignored.
    const vexom::RgbaImage picture = scene.image();
    // The background is drawn with alpha 0; the file is opaque as on screen.
    const QImage image(picture.bytes(), picture.width, picture.height, picture.width * 4,
                       QImage::Format_RGBX8888);
    // An empty picture or a failed PNG save is reported as one line and gives status 1.
    if (picture.empty() || !image.save(QString::fromStdString(options.png), "PNG")) {
        std::fprintf(stderr, "hozokko-cli: %s: cannot be written\n", options.png.c_str());
        return 1;
    }
    return 0;
}

} // namespace hozokko
