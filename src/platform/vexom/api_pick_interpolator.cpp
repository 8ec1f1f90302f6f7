// Engine API: pick results, interpolators and progressive meshes.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/vexom/api_support.h"
#include "platform/vexom/model_loading.h"

namespace hozokko::vexom {

// ---- Pick results ---------------------------------------------------------

namespace {

// Returns the hit at index, or nullptr when the handle is not a pick array or index is outside
// 0..hits-1. Every pick getter starts here.
const PickHit* hitOf(Handle pick, int32_t index) {
    const PickArrayObject* p = find<PickArrayObject>(pick);
    if (p == nullptr || index < 0 || static_cast<size_t>(index) >= p->hits.size())
        return nullptr;
    return &p->hits[static_cast<size_t>(index)];
}

} // namespace

int32_t d3dPickedCount(Handle pick) {
    const PickArrayObject* p = find<PickArrayObject>(pick);
    return p ? static_cast<int32_t>(p->hits.size()) : 0;
}

int32_t d3dPickedFaceInfo(Handle pick, int32_t index, PickDescriptor* info) {
    const PickHit* hit = hitOf(pick, index);
    if (hit == nullptr || info == nullptr)
        return 0;
    *info = hit->descriptor;
    return 1;
}

Handle d3dPickedFrame(Handle pick, int32_t index) {
    const PickHit* hit = hitOf(pick, index);
    return hit ? newReference(hit->frame.get()) : 0;
}

Handle d3dPickedObject(Handle pick, int32_t index) {
    const PickHit* hit = hitOf(pick, index);
    return hit ? newReference(hit->visual.get()) : 0;
}

// Ray picks keep their results the same way.
int32_t d3dRayPickedCount(Handle pick) {
    return d3dPickedCount(pick);
}
int32_t d3dRayPickedFaceInfo(Handle pick, int32_t index, PickDescriptor* info) {
    return d3dPickedFaceInfo(pick, index, info);
}
Handle d3dRayPickedFrame(Handle pick, int32_t index) {
    return d3dPickedFrame(pick, index);
}
Handle d3dRayPickedObject(Handle pick, int32_t index) {
    return d3dPickedObject(pick, index);
}

// ---- Interpolators --------------------------------------------------------

namespace {

// Records one key of the given kind with four values, unused slots passed as 0. It fails only when
// the handle is not an interpolator.
int32_t recordKey(Handle interpolator, InterpolatorObject::Key key, std::array<float, 4> values) {
    InterpolatorObject* i = find<InterpolatorObject>(interpolator);
    if (i == nullptr)
        return 0;
    i->record(key, values);
    return 1;
}

// Splits a packed colour into four floats starting from the top byte: bits 24-31, 16-23, 8-15,
// then 0-7. Each stays in 0..255 and is not scaled to 0..1.
std::array<float, 4> channels(Colour c) {
    return {static_cast<float>(c >> 24), static_cast<float>((c >> 16) & 255),
            static_cast<float>((c >> 8) & 255), static_cast<float>(c & 255)};
}

} // namespace

// An interpolator cannot be attached to itself. Attaching an object already in the list succeeds
// without adding it twice.
int32_t d3dAttachObject(Handle interpolator, Handle object) {
    InterpolatorObject* i = find<InterpolatorObject>(interpolator);
    Object* o = findObject(object);
    if (i == nullptr || o == nullptr || o == i)
        return 0;
    if (std::none_of(i->attached.begin(), i->attached.end(),
                     [&](const Ref<Object>& a) { return a.get() == o; }))
        i->attached.push_back(Ref<Object>(o));
    return 1;
}

// Finds the first attached entry whose handle equals object and removes it; returns 0 when the
// object is not attached.
int32_t d3dDetachObject(Handle interpolator, Handle object) {
    InterpolatorObject* i = find<InterpolatorObject>(interpolator);
    if (i == nullptr)
        return 0;
    const auto it = std::find_if(i->attached.begin(), i->attached.end(),
                                 [&](const Ref<Object>& a) { return a->handle() == object; });
    if (it == i->attached.end())
        return 0;
    i->attached.erase(it);
    return 1;
}

int32_t d3dInterpolatorGetAttachedCount(Handle interpolator) {
    const InterpolatorObject* i = find<InterpolatorObject>(interpolator);
    return i ? static_cast<int32_t>(i->attached.size()) : 0;
}

// index must lie in 0..attached-1; the attached object is returned through newReference.
Handle d3dInterpolatorGetAttachedObject(Handle interpolator, int32_t index) {
    const InterpolatorObject* i = find<InterpolatorObject>(interpolator);
    if (i == nullptr || index < 0 || static_cast<size_t>(index) >= i->attached.size())
        return 0;
    return newReference(i->attached[static_cast<size_t>(index)].get());
}

float d3dGetIndex(Handle interpolator) {
    const InterpolatorObject* i = find<InterpolatorObject>(interpolator);
    return i ? i->index : 0;
}

int32_t d3dSetIndex(Handle interpolator, float index) {
    InterpolatorObject* i = find<InterpolatorObject>(interpolator);
    if (i == nullptr)
        return 0;
    i->index = index;
    return 1;
}

// With object nonzero, the keys play on that one object, which need not be attached. With object
// 0, they play on every attached object in list order. The stored index becomes the played index
// only when the call succeeds.
int32_t d3dInterpolate(Handle interpolator, float index, Handle object, int32_t options) {
    InterpolatorObject* i = find<InterpolatorObject>(interpolator);
    if (i == nullptr)
        return 0;
    if (object != 0) {
        Object* target = findObject(object);
        // An unknown target fails before anything plays and before the index moves.
        if (target == nullptr)
            return 0;
        i->play(index, options, *target);
    } else {
        for (const Ref<Object>& target : i->attached)
            i->play(index, options, *target);
    }
    i->index = index;
    return 1;
}

int32_t d3dInterpolatorSetBack(Handle interpolator, float distance) {
    return recordKey(interpolator, InterpolatorObject::Key::back, {distance, 0, 0, 0});
}
int32_t d3dInterpolatorSetBackColor(Handle interpolator, Colour colour) {
    return recordKey(interpolator, InterpolatorObject::Key::backColour, channels(colour));
}
int32_t d3dInterpolatorSetField(Handle interpolator, float field) {
    return recordKey(interpolator, InterpolatorObject::Key::field, {field, 0, 0, 0});
}
int32_t d3dInterpolatorSetFogColor(Handle interpolator, Colour colour) {
    return recordKey(interpolator, InterpolatorObject::Key::fogColour, channels(colour));
}
int32_t d3dInterpolatorSetFront(Handle interpolator, float distance) {
    return recordKey(interpolator, InterpolatorObject::Key::front, {distance, 0, 0, 0});
}
int32_t d3dInterpolatorSetFogParams(Handle interpolator, float start, float end, float density) {
    return recordKey(interpolator, InterpolatorObject::Key::fogParams, {start, end, density, 0});
}
int32_t d3dInterpolatorSetPlane(Handle interpolator, float left, float right, float bottom,
                                float top) {
    return recordKey(interpolator, InterpolatorObject::Key::plane, {left, right, bottom, top});
}
Handle d3dInterpolatorGetFrame(Handle) {
    return 0;
}
Handle d3dInterpolatorGetLight(Handle) {
    return 0;
}
Handle d3dInterpolatorGetMaterial(Handle) {
    return 0;
}
Handle d3dInterpolatorGetMesh(Handle) {
    return 0;
}
Handle d3dInterpolatorGetTexture(Handle) {
    return 0;
}

// ---- Progressive meshes ---------------------------------------------------

namespace {

// Runs change on the progressive mesh and returns 1, or returns 0 untouched when the handle names
// none.
template <typename F> int32_t withMesh(Handle pmesh, F&& change) {
    ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    if (p == nullptr)
        return 0;
    change(*p);
    return 1;
}

// Detail as a share of `count`, and back.
int32_t partOf(float detail, int32_t count) {
    // Detail is clamped to 0..1 and the product rounded to nearest; detail 0.25 of 10 faces gives
    // 2.5, rounded to 3.
    return static_cast<int32_t>(std::lround(std::clamp(detail, 0.0f, 1.0f) * count));
}

} // namespace

// Loads finish before d3dPMeshLoad returns: there is never one to stop.
int32_t d3dPMeshAbort(Handle pmesh) {
    // The result depends only on whether the handle names a progressive mesh; no state changes.
    return success(find<ProgressiveMeshObject>(pmesh) != nullptr);
}

// Fails until a load has succeeded. The new mesh is built from the loaded geometry in the
// progressive mesh's own object table.
Handle d3dPMeshCreateMesh(Handle pmesh) {
    const ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    if (p == nullptr || !p->loaded)
        return 0;
    auto mesh = make<MeshObject>(p->table());
    mesh->buildFrom(p->geometry);
    return giveOut(std::move(mesh));
}

Handle d3dPMeshDuplicate(Handle pmesh) {
    const ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    return p ? giveOut(p->cloneObject()) : 0;
}

// loaded is set only after geometry loading succeeds, so a failed load returns 0 with loaded as it
// was. bytesLoaded is the resolved file's size, 0 when the file system cannot report it, capped at
// INT32_MAX to fit the int32 field.
int32_t d3dPMeshLoad(Handle pmesh, const std::string& file, const void* selector, int32_t options) {
    ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    if (p == nullptr)
        return 0;
    if (!loadMeshGeometry(file, p->searchPath.get(), selector, options, p->table(), p->geometry))
        return 0;
    p->loaded = true;
    std::error_code error;
    const uintmax_t size =
        std::filesystem::file_size(resolveFile(file, p->searchPath.get()), error);
    p->bytesLoaded = error ? 0 : static_cast<int32_t>(std::min<uintmax_t>(size, INT32_MAX));
    return 1;
}

int32_t d3dPMeshGetBox(Handle pmesh, Box* box) {
    const ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    // No box is reported before a load or for geometry without vertices.
    if (p == nullptr || box == nullptr || !p->loaded || p->geometry.vertexCount() == 0)
        return 0;
    *box = p->geometry.bounds();
    return 1;
}

// Loads are complete once d3dPMeshLoad returns, so loaded and total report the same byte count and
// renderable follows the loaded flag alone.
int32_t d3dPMeshGetLoadStatus(Handle pmesh, int32_t* loaded, int32_t* total, int32_t* renderable) {
    const ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    if (p == nullptr || loaded == nullptr || total == nullptr || renderable == nullptr)
        return 0;
    *loaded = p->bytesLoaded;
    *total = p->bytesLoaded;
    *renderable = success(p->loaded);
    return 1;
}

float d3dPMeshGetDetail(Handle pmesh) {
    const ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    return p ? p->detail : 0;
}
// Detail stays in minDetail..1. d3dPMeshSetMinDetail keeps minDetail within 0..1, so this clamp
// range is never inverted.
int32_t d3dPMeshSetDetail(Handle pmesh, float detail) {
    return withMesh(
        pmesh, [&](ProgressiveMeshObject& p) { p.detail = std::clamp(detail, p.minDetail, 1.0f); });
}
float d3dPMeshGetMinDetail(Handle pmesh) {
    const ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    return p ? p->minDetail : 0;
}
// Raising the floor lifts detail up to it; lowering the floor never changes detail.
int32_t d3dPMeshSetMinDetail(Handle pmesh, float detail) {
    return withMesh(pmesh, [&](ProgressiveMeshObject& p) {
        p.minDetail = std::clamp(detail, 0.0f, 1.0f);
        p.detail = std::max(p.detail, p.minDetail);
    });
}
int32_t d3dPMeshGetFaceDetail(Handle pmesh) {
    const ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    return p ? partOf(p->detail, p->geometry.faceCount()) : 0;
}
// Turns a face count back into a detail share: 50 of 200 faces gives 0.25, then clamped to
// minDetail..1. With no faces, detail becomes 1.
int32_t d3dPMeshSetFaceDetail(Handle pmesh, int32_t faces) {
    return withMesh(pmesh, [&](ProgressiveMeshObject& p) {
        const int32_t count = p.geometry.faceCount();
        p.detail = count > 0 ? std::clamp(static_cast<float>(faces) / static_cast<float>(count),
                                          p.minDetail, 1.0f)
                             : 1.0f;
    });
}
int32_t d3dPMeshGetVertexDetail(Handle pmesh) {
    const ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    return p ? partOf(p->detail, p->geometry.vertexCount()) : 0;
}
// Same conversion over vertices, with detail set to 1 when there are none.
int32_t d3dPMeshSetVertexDetail(Handle pmesh, int32_t vertices) {
    return withMesh(pmesh, [&](ProgressiveMeshObject& p) {
        const int32_t count = p.geometry.vertexCount();
        p.detail = count > 0 ? std::clamp(static_cast<float>(vertices) / static_cast<float>(count),
                                          p.minDetail, 1.0f)
                             : 1.0f;
    });
}
// The lower bound is minDetail's share of the faces, rounded by partOf; the upper bound is the
// full face count.
int32_t d3dPMeshGetFaceDetailRange(Handle pmesh, int32_t* minimum, int32_t* maximum) {
    const ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    if (p == nullptr || minimum == nullptr || maximum == nullptr)
        return 0;
    *minimum = partOf(p->minDetail, p->geometry.faceCount());
    *maximum = p->geometry.faceCount();
    return 1;
}
int32_t d3dPMeshGetVertexDetailRange(Handle pmesh, int32_t* minimum, int32_t* maximum) {
    const ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    if (p == nullptr || minimum == nullptr || maximum == nullptr)
        return 0;
    *minimum = partOf(p->minDetail, p->geometry.vertexCount());
    *maximum = p->geometry.vertexCount();
    return 1;
}
int32_t d3dPMeshGetQuality(Handle pmesh) {
    const ProgressiveMeshObject* p = find<ProgressiveMeshObject>(pmesh);
    return p ? p->geometry.quality : 0;
}
// Quality is stored on the geometry itself, not on the progressive mesh object.
int32_t d3dPMeshSetQuality(Handle pmesh, int32_t quality) {
    return withMesh(pmesh, [&](ProgressiveMeshObject& p) { p.geometry.quality = quality; });
}

} // namespace hozokko::vexom
