// Helpers shared by the files that implement the flat engine API.
#pragma once

#include "platform/vexom/device_objects.h"
#include "platform/vexom/vexom.h"

namespace hozokko::vexom {

inline int32_t success(bool ok) {
    return ok ? 1 : 0;
}

// A new reference to an object for the caller (0 for none).
inline Handle newReference(Object* object) {
    if (object == nullptr)
        return 0;
    object->addRef();
    return object->handle();
}

template <typename T> Handle giveOut(Ref<T> object) {
    return object.handOut();
}

// The objects a device record names; any of them may be missing.
struct RecordObjects {
    EngineObject* engine = nullptr;
    DeviceObject* device = nullptr;
    ViewportObject* viewport = nullptr;
    FrameObject* scene = nullptr;
};

inline RecordObjects recordObjects(const DeviceRecord* record) {
    if (record == nullptr)
        return {};
    return {find<EngineObject>(record->engine), find<DeviceObject>(record->device),
            find<ViewportObject>(record->viewport), find<FrameObject>(record->scene)};
}

// The table of the engine a record names, where the objects made through the
// record go; a record that names no running engine (or none at all) stands
// for the objects made without an engine.
inline ObjectTable& tableOf(const DeviceRecord* record) {
    const EngineObject* engine = record ? find<EngineObject>(record->engine) : nullptr;
    return engine ? engine->table() : ObjectTable::unowned();
}

inline SharedSearchPath searchPathOf(const DeviceRecord* record) {
    const RecordObjects o = recordObjects(record);
    return o.engine ? o.engine->searchPath : SharedSearchPath{};
}

// A frame's parent's world matrix (identity for a frame without a parent).
inline Matrix parentWorld(const FrameObject& frame) {
    return frame.parent() ? frame.parent()->world() : Matrix{};
}

// The world matrix of a reference frame: 0 means the frame's parent.
inline Matrix referenceWorld(const FrameObject& frame, Handle reference) {
    if (reference == 0)
        return parentWorld(frame);
    const FrameObject* ref = find<FrameObject>(reference);
    return ref ? ref->world() : parentWorld(frame);
}

} // namespace hozokko::vexom
