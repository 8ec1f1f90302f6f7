// The handle tables of the engines, and the numbers that lead a handle to its
// engine's table.
#include "platform/vexom/object_registry.h"

#include <array>

namespace hozokko::vexom {

namespace {

// A handle: the engine's number above a slot's generation above its index.
// The top bit stays clear so that handles are positive.
constexpr uint32_t indexBits = 16;
constexpr uint32_t generationBits = 7;
constexpr uint32_t engineBits = 8;
constexpr uint32_t indexMask = (1u << indexBits) - 1;
constexpr uint32_t generationMask = (1u << generationBits) - 1;
constexpr uint32_t engineShift = indexBits + generationBits;
constexpr uint32_t engineCount = 1u << engineBits; // number 0 is the unowned table
static_assert(engineShift + engineBits == 31);

// The table of each engine number. Plain pointers, so that the directory
// needs no destruction and tables can still go while the program exits.
std::array<ObjectTable*, engineCount> engines{};
// The number last given: numbers are handed out in turn, so that a quit
// engine's number is not taken again until every other one has been.
uint32_t lastEngine = 0;

uint32_t engineOf(Handle handle) {
    return static_cast<uint32_t>(handle) >> engineShift;
}

} // namespace

ObjectTable& ObjectTable::unowned() {
    // Never deleted: objects may outlive every static of the program.
    static ObjectTable* const table = [] {
        auto* t = new ObjectTable(0);
        engines[0] = t;
        return t;
    }();
    return *table;
}

ObjectTable* ObjectTable::open() {
    for (uint32_t step = 1; step < engineCount; ++step) {
        const uint32_t number = (lastEngine + step - 1) % (engineCount - 1) + 1;
        if (engines[number] == nullptr) {
            lastEngine = number;
            engines[number] = new ObjectTable(number);
            return engines[number];
        }
    }
    return nullptr;
}

ObjectTable::~ObjectTable() {
    engines[engine_] = nullptr;
}

void ObjectTable::join(Object& object) {
    object.table_ = this;
    ++members_;
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        if (index > indexMask)
            return; // table full: the object lives without a handle
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.object = &object;
    ++live_;
    object.handle_ =
        static_cast<Handle>((engine_ << engineShift) | (slot.generation << indexBits) | index);
}

void ObjectTable::leave(Object& object) {
    if (object.handle_ != 0) {
        const uint32_t index = static_cast<uint32_t>(object.handle_) & indexMask;
        Slot& slot = slots_[index];
        slot.object = nullptr;
        slot.generation = (slot.generation + 1) & generationMask;
        freeSlots_.push_back(index);
        --live_;
    }
    if (--members_ == 0 && engine_ != 0)
        delete this;
}

Object* ObjectTable::find(Handle handle) const {
    if (handle <= 0 || engineOf(handle) != engine_)
        return nullptr;
    const uint32_t index = static_cast<uint32_t>(handle) & indexMask;
    const uint32_t generation = (static_cast<uint32_t>(handle) >> indexBits) & generationMask;
    if (index >= slots_.size() || slots_[index].generation != generation)
        return nullptr;
    return slots_[index].object;
}

Object* ObjectTable::named(const std::string& name) const {
    for (const Slot& slot : slots_)
        if (slot.object != nullptr && slot.object->name == name)
            return slot.object;
    return nullptr;
}

Object::~Object() {
    if (table_ != nullptr)
        table_->leave(*this);
}

int32_t Object::release() {
    const int32_t left = --count_;
    if (left == 0)
        delete this;
    return left;
}

Object* findObject(Handle handle) {
    if (handle <= 0)
        return nullptr;
    const uint32_t engine = engineOf(handle);
    const ObjectTable* table = engine == 0 ? &ObjectTable::unowned() : engines[engine];
    return table ? table->find(handle) : nullptr;
}

int32_t liveObjectCount() {
    ObjectTable::unowned(); // so that the directory holds it
    int32_t total = 0;
    for (const ObjectTable* table : engines)
        if (table != nullptr)
            total += table->count();
    return total;
}

} // namespace hozokko::vexom
