// The 3D scene of the open work: one mesh group per part built from its
// record (a prism, a round bar or a model), the engine that shows them, and
// the read-back of every part's corners and centre line from its mesh. Owned
// by whoever shows the view: the main window or the command-line tool.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "design/display_transform.h"
#include "design/scene_axis_indicator.h"
#include "platform/vexom/rgba_image.h"
#include "scene/direct3drm.h"
#include "scene/frame.h"
#include "scene/material.h"
#include "scene/mesh_builder.h"
#include "scene/texture.h"
#include "scene/wrap.h"

namespace hozokko {

struct DesignState;
struct LanguageTable;
struct MaterialRecord;
struct MaterialTables;
struct ShellState;
struct WorkTables;
class Dialogs;

// What the scene of a work reads and changes, and where it tells the user of
// a failed start.
struct WorkSceneTables {
    WorkTables& work;
    const MaterialTables& materials;
    DesignState& design;
    const ShellState& shell;
    Dialogs& dialogs;
};

// The display options of the view.
struct SceneViewOptions {
    int32_t size3d = 10;     // the size slider
    bool wireframe = false;  // render quality 64 instead of 137
    bool seeThrough = false; // part alpha 0.4
    bool byType = false;     // parts coloured by their type number
};

enum class EngineStart { started, failed, tooOld };

// Everything a part's mesh group is made from, as the builder worked it out:
// a part whose inputs match those of its last build keeps its mesh.
struct PartBuildInputs {
    enum class Shape : uint8_t { prism, roundBar, model };
    bool valid = false;
    bool deleted = false;
    bool selected = false;
    bool textured = false;
    Shape shape = Shape::prism;
    int32_t orientation = 1; // the kind: 3, 2, or 1 for any other
    // Half width, half thickness, length, the eight y offsets, the turns
    // (extra, x, y, z) and the display scale.
    std::array<float, 16> numbers{};
    vexom::Vector at;
    vexom::Colour colour = 0;
    const Texture* texture = nullptr;

    // All but the position, bit for bit (a sign of zero may change a
    // vertex's sign).
    bool sameShape(const PartBuildInputs& other) const;
    bool operator==(const PartBuildInputs& other) const;
};

// Where the view looks from: the view buttons "前", "上", "右".
enum class ViewDirection { front, top, right };

// A negative length becomes 0; every corner whose end offset is set gets a
// width offset of half the width less 0.1 (outwards on corners 1, 2, 5, 6).
void cornerSetup(PartRecord& part, const MaterialTables& materials);

// False, after telling the user, when the engine is older than version 5.
bool acceptEngineVersion(int32_t dxVersion, Dialogs& dialogs, const LanguageTable& language);

class WorkScene {
public:
    // A view of width x height pixels.
    WorkScene(WorkSceneTables tables, int32_t width, int32_t height);
    ~WorkScene();
    WorkScene(const WorkScene&) = delete;
    WorkScene& operator=(const WorkScene&) = delete;

    // Quits any running engine and starts it again with lights, background,
    // textures and an empty work frame. tooOld: the program must end.
    EngineStart startEngine();
    void quitEngine();
    bool engineRunning() const { return engine_.Initialized(); }
    void setViewSize(int32_t width, int32_t height);

    // Building does nothing until a work has been opened.
    bool sceneBuilt() const { return sceneBuilt_; }
    void setSceneBuilt(bool built) { sceneBuilt_ = built; }

    SceneViewOptions options;
    // The see-through option: part alpha 0.4 instead of 1.
    void setSeeThrough(bool on);
    DisplayTransform displayTransform() const;
    // 64 with the wireframe option, 137 otherwise.
    int32_t renderQuality() const;

    // The full builder: one part, or every part with index 0.
    void buildPartMesh(int32_t partIndex);
    // The builder of every part after a size change: only parts whose mesh
    // would come out differently are built again.
    void rebuildAllAfterResize();
    // Rebuilds one part and reads its corners back; mode 1 also the start
    // point, 2 the end point, 3 both.
    void updatePartCorners(int32_t partIndex, int mode);
    void updateAllCorners();
    // Corners of every part from the meshes as they are (after a quick build).
    void readCornersFromMeshes();
    // Marks the scene built, builds every part and renders.
    void refreshAllParts();
    // Every part mesh in the palette colour of its type; renders.
    void recolourByType();

    bool render();
    // Sets the turn per tick of the work (and of the axis indicator).
    void setRotation(float x, float y, float z, float theta);
    void tick(float delta);
    // Turns the work to show it from the front, the top or the right.
    void showFrom(ViewDirection direction);
    // The image last drawn.
    vexom::RgbaImage image();
    // The part whose mesh is nearest under the pixel; 0 for none.
    int32_t pickPart(int32_t x, int32_t y);

    const MeshBuilder& partMesh(int32_t partIndex) const;
    Direct3DRM& engine() { return engine_; }
    Frame& workFrame() { return workFrame_; }
    AxisIndicator& axisIndicator() { return axis_; }
    const WorkSceneTables& tables() const { return tables_; }

private:
    PartBuildInputs inputsOf(PartRecord& part, const MaterialRecord& material) const;
    void buildPart(int32_t partIndex);
    void attach(int32_t partIndex, MeshBuilder& group, bool selected);
    // Moves a part's built prism to the position of `inputs` when nothing
    // else changed; false when it must be built again.
    bool moveBuiltPart(int32_t partIndex, const PartBuildInputs& inputs);
    void removePartMesh(int32_t partIndex);
    void readBack(int32_t partIndex, int mode);
    void loadTextures();

    WorkSceneTables tables_;
    vexom::Handle view_ = 0;
    int32_t viewWidth_ = 0;
    Direct3DRM engine_;
    AxisIndicator axis_;
    bool sceneBuilt_ = false;

    Frame workFrame_;
    std::vector<MeshBuilder> partMeshes_;
    // The wood textures from images 1, 2, 3, 3 and 5 of the image list, and
    // the brick, block and heart slots (no images: drawn without texture).
    std::array<Texture, 5> woodTextures_;
    Texture brickSlot_, blockSlot_, heartSlot_;
    Wrap flatWrap_, cylinderWrap_;
    Material fullBuildMaterial_;
    // What each part's mesh was last built from, and a plain prism's
    // vertices turned into place before they were moved there.
    struct BuiltPart {
        PartBuildInputs inputs;
        std::vector<vexom::Vector> turned;
    };
    std::vector<BuiltPart> built_;
};

} // namespace hozokko
