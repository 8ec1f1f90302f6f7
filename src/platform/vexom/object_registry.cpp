// The handle table of the engine. Everything runs on the user-interface
// thread, so the table is not locked.
#include "platform/vexom/object_registry.h"

namespace hozokko::vexom {

namespace {

constexpr uint32_t indexBits = 20;
constexpr uint32_t indexMask = (1u << indexBits) - 1;
constexpr uint32_t generationMask = 0x7FF; // keeps handles positive

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct Registry {
    std::vector<Slot> slots{1}; // slot 0 is never used: handle 0 means none
    std::vector<uint32_t> freeSlots;
    int32_t live = 0;

    Handle add(Object* object) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            if (index > indexMask)
                return 0; // table full: the object lives without a handle
            slots.push_back({});
        }
        Slot& slot = slots[index];
        slot.object = object;
        ++live;
        return static_cast<Handle>((slot.generation << indexBits) | index);
    }

    void remove(Handle handle) {
        const uint32_t index = static_cast<uint32_t>(handle) & indexMask;
        if (index == 0 || index >= slots.size())
            return;
        Slot& slot = slots[index];
        slot.object = nullptr;
        slot.generation = (slot.generation + 1) & generationMask;
        freeSlots.push_back(index);
        --live;
    }

    Object* find(Handle handle) const {
        if (handle <= 0)
            return nullptr;
        const uint32_t index = static_cast<uint32_t>(handle) & indexMask;
        const uint32_t generation = static_cast<uint32_t>(handle) >> indexBits;
        if (index >= slots.size() || slots[index].generation != generation)
            return nullptr;
        return slots[index].object;
    }
};

Registry& registry() {
    static Registry table;
    return table;
}

} // namespace

Object::Object() : handle_(registry().add(this)) {}

Object::~Object() {
    if (handle_ != 0)
        registry().remove(handle_);
}

int32_t Object::release() {
    const int32_t left = --count_;
    if (left == 0)
        delete this;
    return left;
}

Object* findObject(Handle handle) {
    return registry().find(handle);
}

int32_t liveObjectCount() {
    return registry().live;
}

std::vector<Object*> liveObjects() {
    std::vector<Object*> out;
    for (const Slot& slot : registry().slots)
        if (slot.object != nullptr)
            out.push_back(slot.object);
    return out;
}

} // namespace hozokko::vexom
