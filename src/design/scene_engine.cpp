// The work scene's engine: starting it with its lights, background and
// textures, drawing, turning the view and picking parts.
#include <numbers>

#include "base/paths.h"
#include "design/design_state.h"
#include "design/main_window_flow.h"
#include "design/scene_builder.h"
#include "platform/vexom/bmp_reader.h"
#include "platform/vexom/retained_mode_utility.h"
#include "platform/vexom/vexom.h"
#include "scene/light.h"
#include "scene/pick.h"
#include "shell/language_table.h"
#include "shell/shell_state.h"
#include "shell/texts.h"
#include "work/material_record.h"
#include "work/part_record.h"

namespace hozokko {

using namespace vexom;

namespace {

// Passed with the view handle to the engine's Init in startEngine.
constexpr int32_t driverFlags = 18;
// Shown by acceptEngineVersion when the engine reports version 4 or lower; the number is this
// text's entry in the language table.
constexpr LanguageText oldEngineText{
    "このプログラムはDirectX5のInterpolatorオブジェクトを使うので、"
    "このシステムでは動作しません。",
    267};
// Z position the work frame gets on every start, in scene units.
constexpr float workFrameDistance = 60;
// The orientation view is a small square.
constexpr int32_t axisViewSize = 96;
// Images of the image list behind the five wood textures, in slot order.
constexpr std::array<int, 5> woodImages = {1, 2, 3, 3, 5};

// The engine and the axis indicator get the same pointers into the tables, so the dialogs and
// language table must outlive the scene.
SceneMessages messagesOf(const WorkSceneTables& tables) {
    return SceneMessages{&tables.dialogs, &tables.shell.language};
}

} // namespace

// Any version from 5 up passes. For 4 or lower the warning is shown, and startEngine then quits
// the engine and reports tooOld.
bool acceptEngineVersion(int32_t dxVersion, Dialogs& dialogs, const LanguageTable& language) {
    if (dxVersion > 4)
        return true;
    dialogs.showMessage(text(language, oldEngineText), {}, MessageIcon::warning);
    return false;
}

// The mesh and built-part vectors have capacity + 1 entries, so part number i (1 to capacity)
// indexes them directly. view_ is declared before engine_, so the view exists before the engine is
// made; startEngine hands it to Init later.
WorkScene::WorkScene(WorkSceneTables tables, int32_t width, int32_t height)
    : tables_(tables), view_(d3dCreateView(width, height)), viewWidth_(width),
      engine_(messagesOf(tables)), axis_(messagesOf(tables), axisViewSize, axisViewSize),
      partMeshes_(WorkTables::capacity + 1), built_(WorkTables::capacity + 1) {}

// The engine was started on view_, so it is quit before the view is released.
WorkScene::~WorkScene() {
    quitEngine();
    d3dRelease(view_);
}

// viewWidth_ is only read by startEngine, so a running axis indicator keeps its place until the
// next start.
void WorkScene::setViewSize(int32_t width, int32_t height) {
    d3dSetViewSize(view_, width, height);
    viewWidth_ = width;
}

DisplayTransform WorkScene::displayTransform() const {
    return {tables_.design.viewCentre, static_cast<float>(options.size3d)};
}

int32_t WorkScene::renderQuality() const {
    return options.wireframe ? qualityWireframe : qualityGouraud;
}

void WorkScene::quitEngine() {
    // Scene objects first, so the engine goes with nothing left holding it.
    for (MeshBuilder& mesh : partMeshes_)
        mesh = MeshBuilder();
    // Without this, the first build after a restart could find a part's inputs unchanged and keep
    // or move a mesh made by the engine that was just quit.
    std::fill(built_.begin(), built_.end(), BuiltPart{});
    workFrame_ = Frame();
    for (Texture& texture : woodTextures_)
        texture = Texture();
    flatWrap_ = Wrap();
    cylinderWrap_ = Wrap();
    fullBuildMaterial_ = Material();
    axis_.quit();
    // Quit runs only on a running engine, so a second call (the destructor after closeEvent) skips
    // it.
    if (engine_.Initialized())
        engine_.Quit();
}

EngineStart WorkScene::startEngine() {
    // A restart drops every mesh and build record; callers such as restartScene build all parts
    // again right after.
    quitEngine();
    if (!engine_.Init(view_, driverFlags)) {
        engine_.Quit();
        return EngineStart::failed;
    }
    if (!acceptEngineVersion(engine_.DxVersion(), tables_.dialogs, tables_.shell.language)) {
        engine_.Quit();
        return EngineStart::tooOld;
    }
    engine_.setRenderMode(renderBlendedTransparency | renderSortedTransparency);
    engine_.setQuality(qualityFlat);
    engine_.setProjection(projectPerspective);
    Frame scene = engine_.Scene();
    // An ambient 0.9 plus a directional 0.1 give at most full brightness on a face turned straight
    // to the light.
    scene.AddObject(engine_.CreateLightRGB(lightAmbient, 0.9f, 0.9f, 0.9f));
    Frame lightFrame = engine_.CreateFrame();
    // The light frame looks along (-1, -1, -1) with Y as its up direction.
    lightFrame.SetOrientation(-1, -1, -1, 0, 1, 0);
    lightFrame.AddObject(engine_.CreateLightRGB(lightDirectional, 0.1f, 0.1f, 0.1f));
    engine_.setBackColor(D3DRMCreateColorRGBA(1, 1, 1, 0));
    engine_.Render();
    loadTextures();

    // Texture placement is the same for every part: the wraps are made once.
    // The flat wrap looks along Z with the grain along the part's length
    // (the parts are built along Y); the cylinder wrap turns about Y.
    flatWrap_ =
        engine_.CreateWrap(wrapFlat, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1.0f / 300, 1.0f / 900);
    cylinderWrap_ =
        engine_.CreateWrap(wrapCylinder, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1.0f / 900);
    fullBuildMaterial_ = engine_.CreateMaterial(30);

    workFrame_ = engine_.CreateFrame();
    workFrame_.SetPosition(0, 0, workFrameDistance);
    axis_.start(viewWidth_);
    return EngineStart::started;
}

// Slots 2 and 3 both load wood3.bmp, and slot 4 loads wood5.bmp. A file that is missing or
// unreadable leaves its slot as the empty Texture that quitEngine put there.
void WorkScene::loadTextures() {
    const std::string folder = joinPath(tables_.shell.programFolder, "textures");
    for (std::size_t slot = 0; slot < woodImages.size(); ++slot) {
        const std::string file =
            joinPath(folder, "wood" + std::to_string(woodImages[slot]) + ".bmp");
        if (const std::optional<RgbaImage> image = readBmp(file))
            woodTextures_[slot] = engine_.CreateTexture(*image);
    }
}

// False with no engine. The indicator is drawn before the main view.
bool WorkScene::render() {
    if (!engine_.Initialized())
        return false;
    axis_.render();
    return engine_.Render();
}

// The indicator gets the same axis and angle, so it turns in step with the work.
void WorkScene::setRotation(float x, float y, float z, float theta) {
    workFrame_.SetRotation(x, y, z, theta);
    axis_.setRotation(x, y, z, theta);
}

void WorkScene::tick(float delta) {
    if (!engine_.Initialized())
        return;
    engine_.Tick(delta);
    axis_.tick(delta);
}

// A single tick of 1 applies the quarter turn once. front returns before any call, leaving the
// frame as it is.
void WorkScene::showFrom(ViewDirection direction) {
    constexpr float quarter = std::numbers::pi_v<float> / 2;
    if (direction == ViewDirection::top)
        setRotation(1, 0, 0, -quarter);
    else if (direction == ViewDirection::right)
        setRotation(0, 1, 0, quarter);
    else
        return;
    tick(1);
}

RgbaImage WorkScene::image() {
    return engine_.Image();
}

// Each picked object is matched by lp() against the meshes of parts 1 to partCount. The first
// matching part is recorded, and hits stay in pick order. Which of them counts is left to
// firstPickablePart.
int32_t WorkScene::pickPart(int32_t x, int32_t y) {
    if (!engine_.Initialized())
        return 0;
    const Pick pick = engine_.Pick(x, y);
    std::vector<int32_t> hits;
    for (int32_t k = 0, count = pick.PickedCount(); k < count; ++k) {
        const std::unique_ptr<SceneObject> object = pick.PickedObject(k);
        if (!object || object->lp() == 0)
            continue;
        for (int32_t i = 1; i <= tables_.work.partCount; ++i)
            if (partMeshes_[static_cast<std::size_t>(i)].lp() == object->lp()) {
                hits.push_back(i);
                break;
            }
    }
    return firstPickablePart(tables_.work, hits);
}

// An index outside 0 to capacity gets a shared empty builder instead of an out-of-range read.
const MeshBuilder& WorkScene::partMesh(int32_t partIndex) const {
    static const MeshBuilder none;
    if (partIndex < 0 || partIndex > WorkTables::capacity)
        return none;
    return partMeshes_[static_cast<std::size_t>(partIndex)];
}

} // namespace hozokko
