// Writes the shipped sample works: each work file, its rule file with the
// Japanese display name, and its thumbnail drawn by our own 3D engine.
//   make_samples DATA_DIR OUT_DIR
// DATA_DIR holds the material template Zairyo.tbl and the textures; OUT_DIR
// receives <work>.dtz, def/<work>.dtz._ and img/<work>img0.bmp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "application/application_state.h"
#include "application/open_work.h"
#include "browser/work_browser_model.h"
#include "cutlayout/material_master.h"
#include "design/scene_builder.h"
#include "design/scene_hooks.h"
#include "platform/scripted_dialogs.h"
#include "rules/resize_rule_file.h"
#include "sample_works.h"
#include "shell/language_table.h"
#include "shell/palette.h"
#include "work/work_file_writer.h"
#include "work/work_tables.h"

namespace fs = std::filesystem;
using namespace hozokko;

namespace {

// The thumbnail is drawn at the browser's cell size, so each picture fills exactly one cell
// without scaling.
constexpr int thumbnailSide = WorkBrowserModel::cellPixels;
// The date the works carry as made, so that the files are the same each run.
const DateTime madeOn{2026, 4, 1, 0, 0, 0};

// Each step below builds a fresh state and calls this first; system and material data both point
// at the scratch folder, so rule files are written there and not into DATA_DIR.
void prepareState(ApplicationState& state, const std::string& dataDir,
                  const std::string& systemDataPath) {
    selectJapanese(state.shell.language);
    state.shell.language.languageCode = "JP";
    state.shell.programFolder = dataDir;
    buildDefaultPalette(state.shell.palette);
    state.shell.settings.systemDataPath = systemDataPath;
    state.shell.settings.materialDataPath = systemDataPath;
}

// The state is thrown away and only a copy of its material master is returned; main keeps that
// vector alive for the whole loop, because each SampleWork keeps a pointer to it.
std::vector<MaterialRecord> loadTemplate(const std::string& dataDir, const fs::path& scratch) {
    ScriptedDialogs dialogs;
    ApplicationState state(dialogs);
    prepareState(state, dataDir, scratch.string());
    loadMaterialMaster(state.materials, scratch.string(), dataDir, state.shell.language, dialogs);
    return state.materials.materialMaster;
}

bool writeWork(const samples::SampleWork& sample, const std::string& dataDir,
               const fs::path& scratch, const fs::path& out) {
    ScriptedDialogs dialogs;
    ApplicationState state(dialogs);
    prepareState(state, dataDir, scratch.string());
    state.materials.workMaterials = sample.materials;
    WorkTables& work = state.work;
    // Each part goes into the slot of the newly incremented partCount, so after the loop the count
    // and the last filled slot agree.
    for (const PartRecord& part : sample.worldParts())
        work.parts[static_cast<std::size_t>(++work.partCount)] = part;
    work.openedPartCount = work.partCount;
    work.workTitle = sample.name;
    work.scaleValues = {1, 1, 1};
    resetWorkHeader(work, madeOn);
    work.header.title = sample.name;
    state.partsTree.reset(sample.name);
    state.work.workName = sample.name;

    ItemWriter writer;
    writeWorkV2(writer, state.document());
    if (writer.saveTo(out / sample.fileName))
        return false;
    if (!writeResizeRules(state.work, state.shell.settings.systemDataPath, sample.fileName))
        return false;
    // With an error_code, a failed copy sets `error` and does not throw; the result is success
    // only if the copy went through.
    std::error_code error;
    fs::copy_file(ruleFilePath(scratch.string(), sample.fileName),
                  out / "def" / (sample.fileName + "._"), fs::copy_options::overwrite_existing,
                  error);
    return !error;
}

// A 24-bit bottom-up BMP, as the thumbnails of the browser are stored.
bool writeBmp(const vexom::RgbaImage& image, const fs::path& path) {
    const int w = image.width, h = image.height;
    // Each row is padded to a multiple of 4 bytes, for example width 5 gives 15 bytes of pixels
    // and a row of (15 + 3) / 4 * 4 = 18.
    const int row = (w * 3 + 3) / 4 * 4;
    const uint32_t dataSize = static_cast<uint32_t>(row * h);
    std::string file(54 + dataSize, '\0');
    const auto put = [&file](std::size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // The pixels start at offset 54, after the 14-byte file header and the 40-byte info header.
    file[0] = 'B', file[1] = 'M';
    put(2, 54 + dataSize, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(w), 4);
    put(22, static_cast<uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, dataSize, 4);
    put(38, 3780, 4);
    put(42, 3780, 4);
    const uint8_t* pixels = image.bytes();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The source is top-down RGBA at 4 bytes a pixel; BMP rows are written bottom-up in
            // blue, green, red order and alpha is dropped, so source row 0 lands in the last file
            // row.
            const uint8_t* p = pixels + (static_cast<std::size_t>(y) * w + x) * 4;
            const std::size_t at = 54 + static_cast<std::size_t>(h - 1 - y) * row + x * 3;
            file[at] = static_cast<char>(p[2]);
            file[at + 1] = static_cast<char>(p[1]);
            file[at + 2] = static_cast<char>(p[0]);
        }
    std::ofstream stream(path, std::ios::binary);
    stream.write(file.data(), static_cast<std::streamsize>(file.size()));
    // The stream converts to false if the file could not be opened or the write failed.
    return static_cast<bool>(stream);
}

// Opens the written work as the program does and draws it turned to show
// its front, its right side and its top.
bool drawThumbnail(const samples::SampleWork& sample, const std::string& dataDir,
                   const fs::path& scratch, const fs::path& out) {
    // The work is read back from OUT_DIR through openWork with its copied rule file, so the
    // picture shows what the program itself loads.
    ScriptedDialogs dialogs;
    ApplicationState state(dialogs);
    prepareState(state, dataDir, scratch.string());
    WorkScene scene(state.sceneTables(), thumbnailSide, thumbnailSide);
    OpenWorkRequest request;
    request.folder = out.string();
    request.fileName = sample.fileName;
    request.rulesFile = out / "def" / (sample.fileName + "._");
    const OpenWorkResult opened = openWork(state, request, makeOpenWorkHooks(scene));
    if (!opened.ok()) {
        std::fprintf(stderr, "make_samples: %s\n", opened.error.c_str());
        return false;
    }
    const auto& size = state.work.workSize;
    // For the bookshelf, 600 x 900 x 305.5 gives a diagonal of about 1124 and a size of 11000 /
    // 1124 = 9; the max keeps very large works at 1 rather than 0.
    const float diagonal = std::hypot(size[0], size[1], size[2]);
    // The slider value at which the work, turned, fills most of the picture.
    scene.options.size3d = std::max(1, static_cast<int>(11000 / diagonal));
    // Two one-tick turns, about Y and then about X, give the three-sided view; the rotation is set
    // to zero before the parts are refreshed and the frame rendered.
    scene.setRotation(0, 1, 0, 0.6f);
    scene.tick(1);
    scene.setRotation(1, 0, 0, 0.45f);
    scene.tick(1);
    scene.setRotation(0, 1, 0, 0);
    scene.refreshAllParts();
    scene.render();
    std::printf("%-24s %-18s %3d parts, %g x %g x %g mm\n", sample.fileName.c_str(),
                sample.name.c_str(), state.work.partCount, size[0], size[1], size[2]);
    // Drops the four-character extension, so "ST_bookshelf.dtz" becomes "ST_bookshelfimg0.bmp".
    const std::string stem = sample.fileName.substr(0, sample.fileName.size() - 4);
    return writeBmp(scene.image(), out / "img" / (stem + "img0.bmp"));
}

} // namespace

// Exits with 2 on wrong usage, 1 if any sample failed and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_samples DATA_DIR OUT_DIR\n");
        return 2;
    }
    const std::string dataDir = argv[1];
    const fs::path out = argv[2];
    const fs::path scratch = fs::temp_directory_path() / "hozokko-make-samples";
    // The scratch folder is cleared at the start so that no rule file from an earlier run can be
    // copied.
    fs::remove_all(scratch);
    fs::create_directories(scratch / "data" / "def");
    fs::create_directories(out / "def");
    fs::create_directories(out / "img");

    const std::vector<MaterialRecord> master = loadTemplate(dataDir, scratch);
    int failures = 0;
    for (const samples::SampleWork& sample : samples::describeSamples(master)) {
        // The thumbnail is drawn only if the work was written; either failure is counted and the
        // remaining samples are still made.
        if (!writeWork(sample, dataDir, scratch, out) ||
            !drawThumbnail(sample, dataDir, scratch, out)) {
            std::fprintf(stderr, "make_samples: %s could not be written\n",
                         sample.fileName.c_str());
            ++failures;
        }
    }
    fs::remove_all(scratch);
    return failures == 0 ? 0 : 1;
}
