// Engine API: frames (hierarchy, visuals, lights, transforms, motion,
// loading and ray picks).
#include <algorithm>

#include "platform/vexom/api_support.h"
#include "platform/vexom/model_loading.h"
#include "platform/vexom/picking.h"
#include "platform/vexom/scene_traversal.h"

namespace hozokko::vexom {

namespace {

// Looks the handle up as a FrameObject. If it is not a frame, change is never run and the result
// is 0. Otherwise change is applied and the result is 1. Every setter that goes through here
// therefore leaves nothing changed when given a bad handle.
template <typename F> int32_t withFrame(Handle frame, F&& change) {
    FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr)
        return 0;
    change(*f);
    return 1;
}

// Matches entries by pointer identity, not by value. Only the first match is erased, so an item
// added twice needs two removals. Returns false, with the list untouched, when the item is absent.
template <typename T> bool removeFirst(std::vector<Ref<T>>& list, const Object* item) {
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.get() == item; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// Rows hold the axes and row 3 holds the position (see orient and d3dGetPosition). So m * local
// applies m in the frame's own coordinates, before the existing transform. Any value other than
// replace or before multiplies on the right. Callers pass only values that validCombine accepted.
void combine(FrameObject& f, int32_t how, const Matrix& m) {
    if (how == combineReplace)
        f.local = m;
    else if (how == combineBefore)
        f.local = m * f.local;
    else
        f.local = f.local * m;
}

// Treats the combine modes as one contiguous range from combineReplace to combineAfter. Callers
// check this before touching the frame, so a bad mode returns 0 with no change.
bool validCombine(int32_t how) {
    return how >= combineReplace && how <= combineAfter;
}

// Sets the rotation part of the frame's matrix from a direction (its z axis)
// and an up vector, both in the parent's space; false when they are parallel.
bool orient(FrameObject& f, Vector direction, Vector up) {
    const Vector z = normalised(direction);
    // Removes from up its part along z, leaving a y that is perpendicular to z. Example: direction
    // (0,0,2) with up (0,1,1) gives z=(0,0,1), then up - z*1 = (0,1,0), so y=(0,1,0).
    const Vector y = normalised(up - z * dot(up, z));
    // Returns before any row is written, so a failed call leaves the old rotation exactly as it
    // was.
    if (z == Vector{} || y == Vector{})
        return false;
    // Writes unit vectors into rows 0 to 2, so any scale held in those rows is discarded. Row 3,
    // the position, is kept. The x axis is y × z, which completes the basis.
    setRow(f.local, 0, cross(y, z));
    setRow(f.local, 1, y);
    setRow(f.local, 2, z);
    return true;
}

// Maps directions from a reference frame's space into the frame's parent's.
Matrix referenceToParent(const FrameObject& f, Handle reference) {
    // Takes a vector through the reference's world matrix into the scene, then through the inverse
    // of the parent's world into parent space. The inverse of this product carries parent-space
    // values back to the reference.
    return referenceWorld(f, reference) * affineInverse(parentWorld(f));
}

// Transforms all eight corners and takes their min and max, because after a rotation any corner
// can become an extreme. The result is axis-aligned in the new space and can be looser than a
// tight box.
Box transformedBox(const Box& box, const Matrix& m) {
    Box out;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose max or min for x, y and z. For example, i=5 (binary 101)
        // gives (max.x, min.y, max.z).
        const Vector corner{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                            (i & 4) ? box.max.z : box.min.z};
        const Vector p = transformPoint(corner, m);
        // The first transformed corner seeds both min and max, so the default value of Box never
        // takes part in the result.
        if (first) {
            out.min = out.max = p;
            first = false;
        }
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y), std::min(out.min.z, p.z)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y), std::max(out.max.z, p.z)};
    }
    return out;
}

} // namespace

// ---- Hierarchy, visuals, lights --------------------------------------------

int32_t d3dAddChild(Handle frame, Handle child) {
    FrameObject* f = find<FrameObject>(frame);
    FrameObject* c = find<FrameObject>(child);
    // Both handles must be frames. After that, addChild's own result decides whether the call
    // succeeds.
    return success(f != nullptr && c != nullptr && f->addChild(Ref<FrameObject>(c)));
}

int32_t d3dDeleteChild(Handle frame, Handle child) {
    FrameObject* f = find<FrameObject>(frame);
    const FrameObject* c = find<FrameObject>(child);
    return success(f != nullptr && c != nullptr && f->removeChild(c));
}

int32_t d3dAddVisual(Handle frame, Handle visual) {
    FrameObject* f = find<FrameObject>(frame);
    Object* v = findObject(visual);
    // A frame cannot be added as its own visual.
    if (f == nullptr || v == nullptr || v == f)
        return 0;
    // Only visual, frame or texture objects are accepted as visuals.
    if (dynamic_cast<VisualObject*>(v) == nullptr && dynamic_cast<FrameObject*>(v) == nullptr &&
        dynamic_cast<TextureObject*>(v) == nullptr)
        return 0;
    // There is no duplicate check. The same visual can appear more than once, and d3dDeleteVisual
    // removes one entry per call.
    f->visuals.push_back(Ref<Object>(v));
    return 1;
}

int32_t d3dDeleteVisual(Handle frame, Handle visual) {
    FrameObject* f = find<FrameObject>(frame);
    const Object* v = findObject(visual);
    return success(f != nullptr && v != nullptr && removeFirst(f->visuals, v));
}

int32_t d3dReplaceVisual(Handle frame, Handle visual, Handle replacement) {
    FrameObject* f = find<FrameObject>(frame);
    const Object* v = findObject(visual);
    Object* r = findObject(replacement);
    // The replacement passes the same checks as in d3dAddVisual. The visual being replaced only
    // needs to be a live object.
    if (f == nullptr || v == nullptr || r == nullptr || r == f)
        return 0;
    if (dynamic_cast<VisualObject*>(r) == nullptr && dynamic_cast<FrameObject*>(r) == nullptr &&
        dynamic_cast<TextureObject*>(r) == nullptr)
        return 0;
    // Only the first entry equal to visual is replaced. The slot keeps its position in the list.
    const auto at = std::find_if(f->visuals.begin(), f->visuals.end(),
                                 [&](const Ref<Object>& item) { return item.get() == v; });
    if (at == f->visuals.end())
        return 0;
    *at = Ref<Object>(r);
    return 1;
}

int32_t d3dAddLight(Handle frame, Handle light) {
    FrameObject* f = find<FrameObject>(frame);
    LightObject* l = find<LightObject>(light);
    if (f == nullptr || l == nullptr)
        return 0;
    // As with visuals, the same light can be added more than once.
    f->lights.push_back(Ref<LightObject>(l));
    return 1;
}

int32_t d3dDeleteLight(Handle frame, Handle light) {
    FrameObject* f = find<FrameObject>(frame);
    const Object* l = find<LightObject>(light);
    return success(f != nullptr && l != nullptr && removeFirst(f->lights, l));
}

Handle d3dGetChild(Handle frame, int32_t index) {
    const FrameObject* f = find<FrameObject>(frame);
    // A negative index, or one at or past the count, gives handle 0.
    if (f == nullptr || index < 0 || static_cast<size_t>(index) >= f->children().size())
        return 0;
    return newReference(f->children()[static_cast<size_t>(index)].get());
}

int32_t d3dGetChildCount(Handle frame) {
    const FrameObject* f = find<FrameObject>(frame);
    return f ? static_cast<int32_t>(f->children().size()) : 0;
}

Handle d3dGetVisual(Handle frame, int32_t index) {
    const FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || index < 0 || static_cast<size_t>(index) >= f->visuals.size())
        return 0;
    return newReference(f->visuals[static_cast<size_t>(index)].get());
}

int32_t d3dGetVisualCount(Handle frame) {
    const FrameObject* f = find<FrameObject>(frame);
    return f ? static_cast<int32_t>(f->visuals.size()) : 0;
}

Handle d3dGetLight(Handle frame, int32_t index) {
    const FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || index < 0 || static_cast<size_t>(index) >= f->lights.size())
        return 0;
    return newReference(f->lights[static_cast<size_t>(index)].get());
}

int32_t d3dGetLightCount(Handle frame) {
    const FrameObject* f = find<FrameObject>(frame);
    return f ? static_cast<int32_t>(f->lights.size()) : 0;
}

Handle d3dGetParent(Handle frame) {
    const FrameObject* f = find<FrameObject>(frame);
    return f ? newReference(f->parent()) : 0;
}

Handle d3dGetScene(Handle frame) {
    FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr)
        return 0;
    // Walks up the parents to the root, and that root is what is returned as the scene.
    while (f->parent() != nullptr)
        f = f->parent();
    return newReference(f);
}

// ---- Transforms -----------------------------------------------------------

int32_t d3dAddRotation(Handle frame, int32_t how, float x, float y, float z, float theta) {
    // The mode is checked before the frame lookup, so a bad mode fails even for a valid frame.
    if (!validCombine(how))
        return 0;
    return withFrame(frame, [&](FrameObject& f) {
        combine(f, how, rotationMatrix({x, y, z}, theta));
    });
}

int32_t d3dAddScale(Handle frame, int32_t how, float sx, float sy, float sz) {
    if (!validCombine(how))
        return 0;
    return withFrame(frame, [&](FrameObject& f) { combine(f, how, scaleMatrix({sx, sy, sz})); });
}

int32_t d3dAddTransform(Handle frame, int32_t how, const Matrix* matrix) {
    // A null matrix pointer fails without touching the frame.
    if (!validCombine(how) || matrix == nullptr)
        return 0;
    return withFrame(frame, [&](FrameObject& f) { combine(f, how, *matrix); });
}

int32_t d3dAddTranslation(Handle frame, int32_t how, float x, float y, float z) {
    if (!validCombine(how))
        return 0;
    return withFrame(frame, [&](FrameObject& f) { combine(f, how, translationMatrix({x, y, z})); });
}

int32_t d3dGetTransform(Handle frame, Matrix* matrix) {
    const FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || matrix == nullptr)
        return 0;
    *matrix = f->local;
    return 1;
}

int32_t d3dFrameToScene(Handle frame, const Vector* local, Vector* scene) {
    const FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || local == nullptr || scene == nullptr)
        return 0;
    *scene = transformPoint(*local, f->world());
    return 1;
}

int32_t d3dSceneToFrame(Handle frame, const Vector* scene, Vector* local) {
    const FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || local == nullptr || scene == nullptr)
        return 0;
    *local = transformPoint(*scene, affineInverse(f->world()));
    return 1;
}

int32_t d3dGetPosition(Handle frame, Handle reference, Vector* position) {
    const FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || position == nullptr)
        return 0;
    *position = transformPoint(row(f->world(), 3), affineInverse(referenceWorld(*f, reference)));
    return 1;
}

int32_t d3dSetPosition(Handle frame, Handle reference, float x, float y, float z) {
    return withFrame(frame, [&](FrameObject& f) {
        // Converts the point from reference space to the scene, then into parent space, and stores
        // it as row 3 only, so the rotation rows stay unchanged. Example: parent at (10,0,0), and
        // a reference whose world is the identity, setting (12,0,0) writes (2,0,0).
        const Vector inScene = transformPoint({x, y, z}, referenceWorld(f, reference));
        setRow(f.local, 3, transformPoint(inScene, affineInverse(parentWorld(f))));
    });
}

int32_t d3dGetOrientation(Handle frame, Handle reference, Vector* direction, Vector* up) {
    const FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || direction == nullptr || up == nullptr)
        return 0;
    const Matrix world = f->world();
    const Matrix toReference = affineInverse(referenceWorld(*f, reference));
    *direction = normalised(transformDirection(row(world, 2), toReference));
    *up = normalised(transformDirection(row(world, 1), toReference));
    return 1;
}

int32_t d3dSetOrientation(Handle frame, Handle reference, float dx, float dy, float dz, float ux,
                          float uy, float uz) {
    FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr)
        return 0;
    // Both vectors are brought into parent space, because orient writes the local rows, which are
    // relative to the parent.
    const Matrix toParent = referenceToParent(*f, reference);
    return success(orient(*f, transformDirection({dx, dy, dz}, toParent),
                          transformDirection({ux, uy, uz}, toParent)));
}

int32_t d3dGetRotation(Handle frame, Handle reference, Vector* axis, float* theta) {
    const FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || axis == nullptr || theta == nullptr)
        return 0;
    // The axis is stored in parent space (see d3dSetRotation). The inverse of referenceToParent
    // brings it back to the reference, and theta is returned as stored.
    const Matrix toReference = affineInverse(referenceToParent(*f, reference));
    *axis = normalised(transformDirection(f->rotationAxis, toReference));
    *theta = f->rotationTheta;
    return 1;
}

int32_t d3dSetRotation(Handle frame, Handle reference, float x, float y, float z, float theta) {
    return withFrame(frame, [&](FrameObject& f) {
        // The axis is stored in parent space without normalising. d3dGetRotation normalises it
        // when it is read.
        f.rotationAxis = transformDirection({x, y, z}, referenceToParent(f, reference));
        f.rotationTheta = theta;
    });
}

int32_t d3dGetVelocity(Handle frame, Handle reference, Vector* velocity, int32_t) {
    const FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || velocity == nullptr)
        return 0;
    *velocity = transformDirection(f->velocity, affineInverse(referenceToParent(*f, reference)));
    return 1;
}

int32_t d3dSetVelocity(Handle frame, Handle reference, float x, float y, float z,
                       int32_t withRotation) {
    return withFrame(frame, [&](FrameObject& f) {
        f.velocity = transformDirection({x, y, z}, referenceToParent(f, reference));
        // Only stored here. This file shows the flag being neither read nor used.
        f.velocityWithRotation = withRotation != 0;
    });
}

int32_t d3dLookAt(Handle frame, Handle reference, Handle target, int32_t) {
    FrameObject* f = find<FrameObject>(frame);
    const FrameObject* t = find<FrameObject>(target);
    if (f == nullptr || t == nullptr)
        return 0;
    const Matrix toParent = affineInverse(parentWorld(*f));
    // The aim is the vector from the frame's world position to the target's, taken into parent
    // space. If the two positions coincide it is zero, and both orient attempts then fail.
    const Vector direction = transformDirection(row(t->world(), 3) - row(f->world(), 3), toParent);
    // Keep the frame's own up as far as possible, else the reference's.
    const Vector up = row(f->local, 1);
    // Fails when the current up is parallel to the aim, as with a target straight above or below.
    // In that case the reference's y axis, taken into parent space, is used as up instead.
    if (orient(*f, direction, up))
        return 1;
    return success(
        orient(*f, direction, transformDirection({0, 1, 0}, referenceToParent(*f, reference))));
}

int32_t d3dMove(Handle frame, float delta) {
    // All of the stepping is left to FrameObject::move.
    return withFrame(frame, [&](FrameObject& f) { f.move(delta); });
}

// ---- Boxes and kept properties --------------------------------------------

int32_t d3dGetBoxEnable(Handle frame) {
    const FrameObject* f = find<FrameObject>(frame);
    // This property and those below it are only stored and returned in this file. A missing frame
    // reads as 0.
    return f ? success(f->boxEnable) : 0;
}
int32_t d3dSetBoxEnable(Handle frame, int32_t enable) {
    return withFrame(frame, [&](FrameObject& f) { f.boxEnable = enable != 0; });
}
int32_t d3dGetBoxFM(Handle frame, Box* box) {
    const FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || box == nullptr)
        return 0;
    *box = f->box;
    return 1;
}
int32_t d3dSetBox(Handle frame, const Box* box) {
    if (box == nullptr)
        return 0;
    return withFrame(frame, [&](FrameObject& f) { f.box = *box; });
}

int32_t d3dGetHierarchyBox(Handle frame, Box* box) {
    FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || box == nullptr)
        return 0;
    // collectVisuals gathers each geometry under the frame together with its world matrix. Each
    // one is taken into the frame's space through that world matrix times the inverse of the
    // frame's world.
    std::vector<VisualInstance> instances;
    collectVisuals(*f, instances);
    const Matrix toFrame = affineInverse(f->world());
    bool any = false;
    for (const VisualInstance& i : instances) {
        // Geometry with no vertices is skipped, because it has no bounds to merge.
        if (i.geometry->vertexCount() == 0)
            continue;
        const Box b = transformedBox(i.geometry->bounds(), i.world * toFrame);
        // The first real box seeds the result, and later boxes only widen it.
        if (!any) {
            *box = b;
            any = true;
            continue;
        }
        box->min = {std::min(box->min.x, b.min.x), std::min(box->min.y, b.min.y),
                    std::min(box->min.z, b.min.z)};
        box->max = {std::max(box->max.x, b.max.x), std::max(box->max.y, b.max.y),
                    std::max(box->max.z, b.max.z)};
    }
    // With no vertices anywhere in the hierarchy, the box is reset to Box{} and the call returns
    // 0.
    if (!any)
        *box = Box{};
    return success(any);
}

Colour d3dGetColorFM(Handle frame) {
    const FrameObject* f = find<FrameObject>(frame);
    // A missing frame gives 0, which cannot be told apart from a stored colour of 0.
    return f ? f->colour : 0;
}
int32_t d3dSetColorFM(Handle frame, Colour colour) {
    return withFrame(frame, [&](FrameObject& f) { f.colour = colour; });
}
int32_t d3dGetAxes(Handle frame, Vector* direction, Vector* up) {
    const FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || direction == nullptr || up == nullptr)
        return 0;
    *direction = f->axisDirection;
    *up = f->axisUp;
    return 1;
}
int32_t d3dSetAxes(Handle frame, float dx, float dy, float dz, float ux, float uy, float uz) {
    return withFrame(frame, [&](FrameObject& f) {
        // Stored as given, with no normalising or parallel check, unlike d3dSetOrientation.
        f.axisDirection = {dx, dy, dz};
        f.axisUp = {ux, uy, uz};
    });
}
int32_t d3dGetInheritAxes(Handle frame) {
    const FrameObject* f = find<FrameObject>(frame);
    return f ? success(f->inheritAxes) : 0;
}
int32_t d3dSetInheritAxes(Handle frame, int32_t inherit) {
    return withFrame(frame, [&](FrameObject& f) { f.inheritAxes = inherit != 0; });
}
Handle d3dGetMaterialFM(Handle frame) {
    const FrameObject* f = find<FrameObject>(frame);
    return f ? newReference(f->material.get()) : 0;
}
int32_t d3dSetMaterialFM(Handle frame, Handle material) {
    MaterialObject* m = find<MaterialObject>(material);
    // Handle 0 clears the material. A non-zero handle that is not a material fails and changes
    // nothing.
    if (material != 0 && m == nullptr)
        return 0;
    return withFrame(frame, [&](FrameObject& f) { f.material = Ref<MaterialObject>(m); });
}
int32_t d3dGetMaterialMode(Handle frame) {
    const FrameObject* f = find<FrameObject>(frame);
    return f ? f->materialMode : 0;
}
int32_t d3dSetMaterialMode(Handle frame, int32_t mode) {
    // Any mode value is stored; there is no range check.
    return withFrame(frame, [&](FrameObject& f) { f.materialMode = mode; });
}
Handle d3dGetTextureFM(Handle frame) {
    const FrameObject* f = find<FrameObject>(frame);
    return f ? newReference(f->texture.get()) : 0;
}
int32_t d3dSetTextureFM(Handle frame, Handle texture) {
    TextureObject* t = find<TextureObject>(texture);
    // Same rule as for materials: handle 0 clears the texture, and any other handle must be a
    // texture.
    if (texture != 0 && t == nullptr)
        return 0;
    return withFrame(frame, [&](FrameObject& f) { f.texture = Ref<TextureObject>(t); });
}
int32_t d3dGetTextureTopoFM(Handle frame, int32_t* wrapU, int32_t* wrapV) {
    const FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr || wrapU == nullptr || wrapV == nullptr)
        return 0;
    *wrapU = success(f->wrapU);
    *wrapV = success(f->wrapV);
    return 1;
}
int32_t d3dSetTextureTopoFM(Handle frame, int32_t wrapU, int32_t wrapV) {
    return withFrame(frame, [&](FrameObject& f) {
        f.wrapU = wrapU != 0;
        f.wrapV = wrapV != 0;
    });
}
int32_t d3dGetSortMode(Handle frame) {
    const FrameObject* f = find<FrameObject>(frame);
    return f ? f->sortMode : 0;
}
int32_t d3dSetSortMode(Handle frame, int32_t mode) {
    return withFrame(frame, [&](FrameObject& f) { f.sortMode = mode; });
}
int32_t d3dGetZBufferMode(Handle frame) {
    const FrameObject* f = find<FrameObject>(frame);
    return f ? f->zBufferMode : 0;
}
int32_t d3dSetZBufferMode(Handle frame, int32_t mode) {
    return withFrame(frame, [&](FrameObject& f) { f.zBufferMode = mode; });
}

// ---- Loading and picking --------------------------------------------------

int32_t d3dLoadFM(Handle frame, const std::string& file, const void* selector, int32_t options) {
    FrameObject* f = find<FrameObject>(frame);
    if (f == nullptr)
        return 0;
    // The file name is resolved against the frame's search path. An empty result means it was not
    // found, and every failure up to selectObject returns 0 before the frame is touched.
    const std::string path = resolveFile(file, f->searchPath.get());
    if (path.empty())
        return 0;
    const std::optional<XFile> content = readXFile(path);
    if (!content)
        return 0;
    const XObject* object = selectObject(*content, selector, options);
    if (object == nullptr)
        return 0;
    // The selected object's contents go into this frame, and the same search path is passed on for
    // further file lookups.
    loadIntoFrame(*f, *object, f->searchPath);
    return 1;
}

Handle d3dRayPick(Handle frame, Handle reference, const Ray* ray, int32_t flags) {
    FrameObject* f = find<FrameObject>(frame);
    const FrameObject* ref = find<FrameObject>(reference);
    // Reference 0 means no reference and passes a default-constructed Matrix. A non-zero reference
    // that is not a frame fails.
    if (f == nullptr || ray == nullptr || (reference != 0 && ref == nullptr))
        return 0;
    // The pick array is created in the frame's table, filled with the hits, and then handed out as
    // a new handle.
    auto picks = make<PickArrayObject>(f->table());
    picks->hits = pickAlongRay(*f, *ray, ref ? ref->world() : Matrix{}, flags);
    return giveOut(std::move(picks));
}

} // namespace hozokko::vexom
