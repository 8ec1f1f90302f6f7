// Building the part meshes from the part records and reading their corners
// and centre lines back from the built meshes.
#include "design/scene_builder.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/paths.h"
#include "design/design_state.h"
#include "design/resize_engine.h"
#include "platform/vexom/retained_mode_utility.h"
#include "platform/vexom/vector_math.h"
#include "platform/vexom/vexom.h"
#include "scene/mesh_extrusion.h"
#include "shell/shell_state.h"
#include "work/material_record.h"
#include "work/part_record.h"
#include "work/work_tables.h"

namespace hozokko {

using namespace vexom;

namespace {

// Quarter and half turns in radians, used for the fixed turns that orient a part.
constexpr float halfPi = 1.5707964f;
constexpr float pi = 3.1415927f;
// Passed to the outline builders with every part outline.
constexpr float creaseAngle = 4;
// Number of sides of the cylinder that draws a round bar.
constexpr int32_t roundBarSegments = 20;
// Uniform size applied to the loaded model mesh.
constexpr float modelScale = 100;
// Part alpha while see-through is on. inputsOf compares partAlpha with this value exactly to pick
// the first wood texture.
constexpr float seeThroughAlpha = 0.4f;
// Part alpha set when a model part is built. It stays in force for the parts built after it in the
// same pass.
constexpr float modelBuildAlpha = 0.2f;
// Z position given to the work frame on every attach.
constexpr float workFrameDistance = 60;
// Item data of a selected part's mesh group.
constexpr int32_t selectedMark = 1;
// Material group types compared with groupType: one marks a model part, the other a material that
// takes no texture.
constexpr const char* modelGroup = "6";
constexpr const char* noTextureGroup = "8";

// An index outside the table gives a default-constructed record, so a part with a bad material
// index still builds.
const MaterialRecord& materialOf(const MaterialTables& materials, int16_t index) {
    static const MaterialRecord none;
    if (index < 0 || index >= materials.materialCount())
        return none;
    return materials.workMaterials[static_cast<std::size_t>(index)];
}

// True when any of the words occurs anywhere in the text.
bool contains(const std::string& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return text.find(word) != std::string::npos; });
}

} // namespace

// Compares everything except position, so equal here means the kept vertices can be reused and
// only moved. Numbers are compared bytewise, so they must match exactly, and both sides must be
// valid.
bool PartBuildInputs::sameShape(const PartBuildInputs& o) const {
    return valid && o.valid && deleted == o.deleted && selected == o.selected &&
           textured == o.textured && shape == o.shape && orientation == o.orientation &&
           std::memcmp(numbers.data(), o.numbers.data(), sizeof numbers) == 0 &&
           colour == o.colour && texture == o.texture;
}

// Equal including position means the existing mesh is already what a build would produce.
bool PartBuildInputs::operator==(const PartBuildInputs& o) const {
    return sameShape(o) && std::memcmp(&at, &o.at, sizeof at) == 0;
}

// A negative length is clamped to 0. For each end offset that is set, the width offset becomes
// plus or minus half the width less 0.1, with corners 1, 2, 5 and 6 on the plus side. Example:
// width 30 gives ±14.9.
void cornerSetup(PartRecord& part, const MaterialTables& materials) {
    if (part.length < 0)
        part.length = 0;
    const float half = partWidth(part, materials) / 2 - 0.1f;
    for (std::size_t k = 1; k <= 8; ++k)
        if (part.endOffsets[k] != 0)
            part.widthOffsets[k] = (k == 1 || k == 2 || k == 5 || k == 6) ? half : -half;
}

// Empties the slot so lp() reads 0 and a later attach appends instead of replacing.
void WorkScene::removePartMesh(int32_t partIndex) {
    MeshBuilder& old = partMeshes_[static_cast<std::size_t>(partIndex)];
    if (old.lp() != 0)
        workFrame_.DeleteObject(old);
    old = MeshBuilder();
}

void WorkScene::attach(int32_t partIndex, MeshBuilder& group, bool selected) {
    const float scale = displayTransform().displayScale();
    group.setPerspective(true);
    engine_.setTextureQuality(textureLinear);
    group.size(scale, scale, scale);
    // A part built again takes its old place among the visuals: the order of
    // drawing stays that of the parts, as when every part is built anew.
    MeshBuilder& old = partMeshes_[static_cast<std::size_t>(partIndex)];
    // With no old mesh, or when the replace fails, the group is appended at the end of the drawing
    // order.
    if (old.lp() == 0 || !workFrame_.ReplaceObject(old, group))
        workFrame_.AddObject(group);
    workFrame_.SetPosition(0, 0, workFrameDistance);
    // The item data marks the group as belonging to a selected part.
    if (selected)
        group.setItemData(selectedMark);
    // The slot takes over the group, so the next attach or removePartMesh finds it.
    old = std::move(group);
}

bool WorkScene::moveBuiltPart(int32_t partIndex, const PartBuildInputs& inputs) {
    BuiltPart& built = built_[static_cast<std::size_t>(partIndex)];
    MeshBuilder& mesh = partMeshes_[static_cast<std::size_t>(partIndex)];
    // A move needs three things: vertices kept from the last build, matching shape inputs, and a
    // mesh that still has as many vertices as were kept. Otherwise the caller builds in full.
    if (built.turned.empty() || !built.inputs.sameShape(inputs) ||
        mesh.VertexCount() != static_cast<int32_t>(built.turned.size()))
        return false;
    // The arithmetic of a build: translated, then scaled with the group.
    const float scale = inputs.numbers[15];
    // Example: a kept vertex (1, 2, 0) with at (10, 0, 0) and scale 0.5 becomes (5.5, 1, 0).
    for (std::size_t i = 0; i < built.turned.size(); ++i) {
        const Vector moved = built.turned[i] + inputs.at;
        mesh.SetVertex(static_cast<int32_t>(i), moved.x * scale, moved.y * scale, moved.z * scale);
    }
    // Only the position is recorded; sameShape already showed the other inputs are equal.
    built.inputs.at = inputs.at;
    return true;
}

PartBuildInputs WorkScene::inputsOf(PartRecord& part, const MaterialRecord& material) const {
    PartBuildInputs in;
    in.valid = true;
    // A deleted value of -1 marks a deleted part. Its inputs stop here, so two deleted parts with
    // the same selection compare equal.
    in.deleted = part.deleted == -1;
    in.selected = part.selected != 0;
    if (in.deleted)
        return in;
    in.shape = material.groupType == roundBarGroup ? PartBuildInputs::Shape::roundBar
               : material.groupType == modelGroup  ? PartBuildInputs::Shape::model
                                                   : PartBuildInputs::Shape::prism;
    const auto& e = part.endOffsets;
    // Layout read back by buildPart: 0 is half width, 1 half thickness, 2 length, 3..10 the end
    // offsets in outline order 1, 4, 3, 2, 5, 8, 7, 6, 11..14 the turns, and 15 the display scale
    // that moveBuiltPart applies.
    in.numbers = {partWidth(part, tables_.materials) / 2,
                  material.thickness / 2,
                  part.length,
                  e[1],
                  e[4],
                  e[3],
                  e[2],
                  e[5],
                  e[8],
                  e[7],
                  e[6],
                  part.rotExtra,
                  part.rotX,
                  part.rotY,
                  part.rotZ,
                  displayTransform().displayScale()};
    // Kinds other than 2 and 3 take orientation 1.
    in.orientation = part.kind == 3 ? 3 : part.kind == 2 ? 2 : 1;
    // Position without the display scale. The scale reaches the mesh through the group's size, so
    // position and scale stay separate inputs.
    in.at = displayTransform().toSceneUnscaled({part.startX, part.startY, part.startZ});

    const float alpha = tables_.work.partAlpha;
    // Colour priority is blue for a selected part, then the type palette when byType is on, then
    // the material's colour. Each carries the current part alpha.
    if (in.selected) {
        in.colour = D3DRMCreateColorRGBA(0, 0, 1, alpha);
    } else if (options.byType) {
        // A negative type number uses palette entry 0. A type past the end of the palette gives
        // colour 0.
        const auto type = static_cast<std::size_t>(std::max<int16_t>(part.typeNumber, 0));
        const auto& palette = tables_.shell.palette.paletteColour;
        in.colour =
            d3dConvertColor(type < palette.size() ? static_cast<int32_t>(palette[type]) : 0, alpha);
    } else {
        // This changes the part record itself: a colour at or below unsetColourLimit takes the
        // material's colour, which is why the part is not const.
        if (part.colour <= unsetColourLimit)
            part.colour = material.colour;
        in.colour = d3dConvertColor(material.colour, alpha);
    }
    in.textured = part.textured;
    if (!in.textured)
        return in;
    // The first wood texture is used only while partAlpha equals the see-through value exactly;
    // otherwise the second is used. altTexture overrides both with the third.
    const Texture& ordinary =
        tables_.work.partAlpha == seeThroughAlpha ? woodTextures_[0] : woodTextures_[1];
    const Texture& wood = part.altTexture != 0 ? woodTextures_[2] : ordinary;
    if (in.shape == PartBuildInputs::Shape::roundBar) {
        in.texture = &wood;
    } else if (material.groupType != noTextureGroup) {
        in.texture = &wood;
        if (contains(material.name, {"ﾚﾝｶﾞ", "レンガ", "煉瓦"}))
            in.texture = &brickSlot_;
        else if (contains(material.name, {"ﾌﾞﾛｯｸ", "ブロック"}))
            in.texture = &blockSlot_;
        if (contains(material.name, {"ハート"}))
            in.texture = &heartSlot_;
    }
    return in;
}

void WorkScene::buildPart(int32_t partIndex) {
    WorkTables& work = tables_.work;
    PartRecord& part = work.parts[static_cast<std::size_t>(partIndex)];
    // Runs before the inputs are taken, so the length they hold is already clamped.
    cornerSetup(part, tables_.materials);
    const MaterialRecord& material = materialOf(tables_.materials, part.material);
    // A model makes every part built after it (itself included) faint.
    if (part.deleted != -1 && material.groupType == modelGroup)
        work.partAlpha = modelBuildAlpha;
    // inputsOf reads partAlpha, so a model part is faint itself. buildPartMesh restores the value
    // after its pass.
    const PartBuildInputs inputs = inputsOf(part, material);
    BuiltPart& built = built_[static_cast<std::size_t>(partIndex)];
    // A part made from the same inputs keeps its mesh, a part only moved has
    // its mesh moved: a size step builds only the parts that changed.
    if (partMeshes_[static_cast<std::size_t>(partIndex)].lp() != 0) {
        // Reached only when a mesh exists, so a first build always goes the full way.
        if (built.inputs == inputs)
            return;
        if (moveBuiltPart(partIndex, inputs))
            return;
    }
    // Inputs are stored before building. turned is cleared so that a later move cannot use stale
    // vertices; it is refilled below only for a plain prism.
    built.inputs = inputs;
    built.turned.clear();
    MeshBuilder group = engine_.CreateMeshBuilder();
    // A deleted part gets an empty group, so its slot keeps its place in the drawing order.
    if (inputs.deleted) {
        attach(partIndex, group, inputs.selected);
        return;
    }

    const float w = inputs.numbers[0];
    const float t = inputs.numbers[1];
    const float length = inputs.numbers[2];
    // A rectangle of half width by half thickness, passed as both end outlines. The part spans
    // from -length to length along its own axis.
    const OutlinePoint outline[] = {{w, t}, {-w, t}, {-w, -t}, {w, -t}};
    OutlineOffsets yOffsets;
    std::copy_n(inputs.numbers.begin() + 3, yOffsets.size(), yOffsets.begin());
    const bool roundBar = inputs.shape == PartBuildInputs::Shape::roundBar;
    const bool model = inputs.shape == PartBuildInputs::Shape::model;

    // The prism is the group itself when nothing else joins it; a round bar
    // or a model builds its visual apart and adds the corner-only prism.
    MeshBuilder prism = (roundBar || model) ? engine_.CreateMeshBuilder() : group;
    std::optional<MeshBuilder> cylinder, loaded;
    if (roundBar) {
        outlineVertices(prism, outline, outline, -length, yOffsets, length, creaseAngle);
        cylinder = engine_.CreateMeshBuilder();
        // The cylinder's radius at both ends is the half thickness.
        cylinder->Cylinder(roundBarSegments, t, t, length);
    } else if (model) {
        outlineVertices(prism, outline, outline, -length, yOffsets, length, creaseAngle);
        loaded = engine_.CreateMeshBuilder();
        // The model is loaded from the program folder on every full build.
        loaded->Load(joinPath(tables_.shell.programFolder, "teapot.x"));
        loaded->setColor(D3DRMCreateColorRGBA(0.7f, 0.5f, 0, 1));
        loaded->size(modelScale, modelScale, modelScale);
    } else {
        extrudeOutlineShifted(prism, outline, outline, -length, yOffsets, OutlineOffsets{}, length,
                              creaseAngle);
    }

    prism.setColor(inputs.colour);
    if (cylinder)
        cylinder->setColor(inputs.colour);

    // Texture. The wraps lay coordinates over every vertex, so the fixed
    // coordinates of single vertices would be replaced at once and are not set.
    if (!inputs.textured) {
        prism.setColor(D3DRMCreateColorRGBA(0, 0, 0, 0));
        if (cylinder)
            cylinder->setColor(D3DRMCreateColorRGBA(0, 0, 0, 0));
    } else if (roundBar) {
        // A textured round bar shows its texture on the cylinder. The prism gets a zero colour and
        // remains only for its corners.
        prism.setColor(D3DRMCreateColorRGBA(0, 0, 0, 0));
        cylinder->setTexture(*inputs.texture);
        cylinderWrap_.Apply(*cylinder);
    } else if (inputs.texture != nullptr) {
        // The full-build material is set only when a texture slot was chosen. A null texture
        // leaves the colour as set above.
        prism.setMaterial(fullBuildMaterial_);
        prism.setTexture(*inputs.texture);
    }
    // The flat wrap is applied to every prism, textured or not.
    flatWrap_.Apply(prism);

    // Orientation by kind; a zero last turn is left out.
    const auto turn = [&](float x, float y, float z, float angle) {
        rotateMesh(prism, x, y, z, angle);
        if (cylinder)
            rotateMesh(*cylinder, x, y, z, angle);
    };
    const float rotExtra = inputs.numbers[11], rotX = inputs.numbers[12], rotY = inputs.numbers[13],
                rotZ = inputs.numbers[14];
    // Turns apply in the order written, about the local origin, which the translation below
    // carries to the start point. Orientation 3 ends with rotX, orientation 2 with an optional
    // rotZ, and orientation 1 with an optional rotY.
    if (inputs.orientation == 3) {
        turn(0, 1, 0, rotExtra);
        turn(0, 1, 0, halfPi);
        turn(1, 0, 0, rotX);
    } else if (inputs.orientation == 2) {
        turn(0, 1, 0, pi - rotExtra);
        turn(0, 1, 0, halfPi);
        if (rotZ != 0)
            turn(0, 0, 1, rotZ);
    } else {
        turn(0, 1, 0, rotExtra);
        turn(1, 0, 0, halfPi);
        if (rotY != 0)
            turn(0, 1, 0, rotY);
    }

    const Vector at = inputs.at;
    // Vertices are kept after the turns and before translation, and only for the plain prism.
    // Round bars and models keep none, so moveBuiltPart always declines them.
    if (prism.lp() == group.lp()) {
        // Kept to move the part without building it again.
        built.turned.resize(static_cast<std::size_t>(std::max(prism.VertexCount(), 0)));
        for (std::size_t i = 0; i < built.turned.size(); ++i)
            prism.GetVertex(static_cast<int32_t>(i), built.turned[i]);
    }
    // Translation comes before the group's size, the same order moveBuiltPart repeats when it
    // moves a part.
    prism.Translate(at.x, at.y, at.z);
    if (cylinder)
        cylinder->Translate(at.x, at.y, at.z);
    if (loaded)
        loaded->Translate(at.x, at.y, at.z);
    if (prism.lp() != group.lp())
        group.AddObject(prism);
    if (cylinder)
        group.AddObject(*cylinder);
    if (loaded)
        group.AddObject(*loaded);
    attach(partIndex, group, inputs.selected);
}

void WorkScene::buildPartMesh(int32_t partIndex) {
    WorkTables& work = tables_.work;
    if (!sceneBuilt_ || work.partCount <= 0 || !engine_.Initialized())
        return;
    engine_.setQuality(renderQuality());
    const float alphaAtStart = work.partAlpha;
    int32_t first = partIndex, last = partIndex;
    // An index of 0 means every part: the work centre is recomputed, then parts 1..partCount are
    // built.
    if (partIndex == 0) {
        computeWorkCentre(tables_.work, tables_.design);
        first = 1;
        // Clamped to the table's capacity.
        last = std::min(work.partCount, WorkTables::capacity);
        // Meshes of parts that no longer exist (fewer repeat copies) go too.
        for (int32_t i = last + 1; i <= WorkTables::capacity; ++i)
            removePartMesh(i);
    }
    // A single index outside 1..capacity does nothing.
    if (first < 1 || last > WorkTables::capacity)
        return;
    for (int32_t i = first; i <= last; ++i)
        buildPart(i);
    // Undoes any fade that a model part set during the pass.
    work.partAlpha = alphaAtStart;
}

// Same as the all-parts pass of buildPartMesh. Unchanged parts return early from buildPart, and
// parts that only moved have just their vertices moved.
void WorkScene::rebuildAllAfterResize() {
    WorkTables& work = tables_.work;
    if (!sceneBuilt_ || work.partCount <= 0 || !engine_.Initialized())
        return;
    engine_.setQuality(renderQuality());
    const float alphaAtStart = work.partAlpha;
    computeWorkCentre(tables_.work, tables_.design);
    const int32_t last = std::min(work.partCount, WorkTables::capacity);
    for (int32_t i = last + 1; i <= WorkTables::capacity; ++i)
        removePartMesh(i);
    for (int32_t i = 1; i <= last; ++i)
        buildPart(i);
    work.partAlpha = alphaAtStart;
}

// Mode 0 refreshes only the corners, 1 also the start, 2 the end, and 3 both. The length is
// snapped in every mode.
void WorkScene::readBack(int32_t partIndex, int mode) {
    PartRecord& part = tables_.work.parts[static_cast<std::size_t>(partIndex)];
    const MeshBuilder& group = partMeshes_[static_cast<std::size_t>(partIndex)];
    if (group.lp() == 0)
        return;
    const DisplayTransform transform = displayTransform();
    Vector v;
    // The group's first ten vertices are taken as the corners, and a vertex that cannot be read
    // keeps its old corner. Corner 8 gives the start point and corner 9 the end.
    for (int32_t k = 0; k < 10; ++k)
        if (group.GetVertex(k, v))
            part.corners[static_cast<std::size_t>(k)] = transform.toWorld(v);
    if (mode == 1 || mode == 3) {
        part.startX = snapToGrid(part.corners[8].x);
        part.startY = snapToGrid(part.corners[8].y);
        part.startZ = snapToGrid(part.corners[8].z);
    }
    if (mode == 2 || mode == 3) {
        part.endX = snapToGrid(part.corners[9].x);
        part.endY = snapToGrid(part.corners[9].y);
        part.endZ = snapToGrid(part.corners[9].z);
    }
    part.length = snapToGrid(part.length);
}

void WorkScene::updatePartCorners(int32_t partIndex, int mode) {
    WorkTables& work = tables_.work;
    // Deleted parts and indices outside 1..partCount are skipped. The mesh is built first, so the
    // corners read back match the record.
    if (partIndex < 1 || partIndex > std::min(work.partCount, WorkTables::capacity) ||
        work.parts[static_cast<std::size_t>(partIndex)].deleted == -1)
        return;
    buildPartMesh(partIndex);
    readBack(partIndex, mode);
}

void WorkScene::updateAllCorners() {
    // Mode 3: each part's start and end are taken back from its mesh.
    for (int32_t i = 1, last = std::min(tables_.work.partCount, WorkTables::capacity); i <= last;
         ++i)
        updatePartCorners(i, 3);
}

// Reads corners only (mode 0) without building, and leaves positions as they are.
void WorkScene::readCornersFromMeshes() {
    for (int32_t i = 1, last = std::min(tables_.work.partCount, WorkTables::capacity); i <= last;
         ++i)
        if (tables_.work.parts[static_cast<std::size_t>(i)].deleted != -1)
            readBack(i, 0);
}

// Only sets the alpha; the meshes change when the parts are next built.
void WorkScene::setSeeThrough(bool on) {
    options.seeThrough = on;
    tables_.work.partAlpha = on ? seeThroughAlpha : 1.0f;
}

void WorkScene::refreshAllParts() {
    // Lifts the guard in buildPartMesh, which builds nothing before this first call.
    sceneBuilt_ = true;
    buildPartMesh(0);
    render();
}

void WorkScene::recolourByType() {
    WorkTables& work = tables_.work;
    // Colours are set directly on the existing meshes at full alpha, without a build.
    work.partAlpha = 1;
    const auto& palette = tables_.shell.palette.paletteColour;
    for (int32_t i = 1, last = std::min(work.partCount, WorkTables::capacity); i <= last; ++i) {
        MeshBuilder& mesh = partMeshes_[static_cast<std::size_t>(i)];
        const auto type = static_cast<std::size_t>(
            std::max<int16_t>(work.parts[static_cast<std::size_t>(i)].typeNumber, 0));
        if (mesh.lp() != 0 && type < palette.size()) {
            mesh.setColor(d3dConvertColor(static_cast<int32_t>(palette[type]), 1));
            // With its inputs marked invalid, the next buildPart fails both cache checks and
            // builds in full.
            built_[static_cast<std::size_t>(i)].inputs.valid = false; // no longer as built
        }
    }
    render();
}

} // namespace hozokko
