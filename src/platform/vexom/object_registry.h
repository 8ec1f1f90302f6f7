// Reference-counted engine objects and the tables that map 32-bit handles to
// them. Each engine has a table of its own, so that names and counts of one
// engine never see another's objects; a handle carries its engine's number
// and a generation, so that a stale handle finds nothing instead of a newer
// object in the same slot.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/vexom/vexom_types.h"

namespace hozokko::vexom {

class Object;
class ObjectTable;

// Internal counted reference; it shares the count with handles given out.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Takes over one reference the caller holds.
    static Ref adopt(T* object) {
        Ref r;
        r.object_ = object;
        return r;
    }
    // Adds a reference.
    explicit Ref(T* object) : object_(object) { retain(); }
    Ref(const Ref& other) : object_(other.object_) { retain(); }
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U> Ref(const Ref<U>& other) : object_(other.get()) { retain(); }
    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Ref() { reset(); }

    void reset();
    // Gives the reference to the caller as a handle (0 when empty).
    Handle handOut();

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const Ref& other) const { return object_ == other.object_; }

private:
    void retain();
    T* object_ = nullptr;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The engine class name reported by d3dGetClassName.
    virtual const char* className() const = 0;
    // A copy as a new object; empty when the kind cannot be copied.
    virtual Ref<Object> cloneObject() const { return {}; }

    Handle handle() const { return handle_; }
    // The table of the engine the object belongs to; objects made from it
    // (copies, faces, picks, loaded parts) go into the same table.
    ObjectTable& table() const { return *table_; }
    int32_t addRef() { return ++count_; }
    // Deletes the object when the last reference goes.
    int32_t release();

    std::string name;
    int32_t itemData = 0;

private:
    friend class ObjectTable;
    ObjectTable* table_ = nullptr;
    Handle handle_ = 0;
    int32_t count_ = 1;
};

// The handles of one engine. An engine's table lives as long as any of its
// objects does, so objects kept after the engine quits still work; once the
// last one goes, the table's handles find nothing, even after a new engine
// has taken its number. Everything runs on the user-interface thread, so the
// tables are not locked.
class ObjectTable {
public:
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    // The table of objects made without an engine (views, and objects made
    // with no device record); it lasts as long as the program.
    static ObjectTable& unowned();
    // A new, empty table for a new engine; nullptr when every engine number
    // is taken. The table goes with the last object that joins it.
    static ObjectTable* open();

    // The object a handle of this table names, or nullptr.
    Object* find(Handle handle) const;
    // Objects alive in the table with a handle.
    int32_t count() const { return live_; }
    // The first object (oldest slot first) with the name, or nullptr.
    Object* named(const std::string& name) const;

    // Gives a new object its place and handle in the table.
    void join(Object& object);

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };

    explicit ObjectTable(uint32_t engine) : engine_(engine) {}
    ~ObjectTable();
    // Called as an object of the table goes.
    void leave(Object& object);
    friend class Object;

    uint32_t engine_;            // 0 for the unowned table
    std::vector<Slot> slots_{1}; // slot 0 is never used: handle 0 means none
    std::vector<uint32_t> freeSlots_;
    int32_t live_ = 0;    // objects with a handle
    int32_t members_ = 0; // every object of the table, with a handle or not
};

// The object a handle names, in whichever table, or nullptr; no reference is
// added.
Object* findObject(Handle handle);
template <typename T> T* find(Handle handle) {
    return dynamic_cast<T*>(findObject(handle));
}

// Objects alive with a handle in every table together (for leak checks).
int32_t liveObjectCount();

// A new object of `table` with one reference, owned by the returned Ref.
template <typename T, typename... Args> Ref<T> make(ObjectTable& table, Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    table.join(*object);
    return Ref<T>::adopt(object);
}

// A Ref that adds a reference to whatever the handle names, if it is a T.
template <typename T> Ref<T> refTo(Handle handle) {
    return Ref<T>(find<T>(handle));
}

template <typename T> void Ref<T>::retain() {
    if (object_)
        static_cast<Object*>(object_)->addRef();
}
template <typename T> void Ref<T>::reset() {
    if (T* o = std::exchange(object_, nullptr))
        static_cast<Object*>(o)->release();
}
template <typename T> Handle Ref<T>::handOut() {
    T* o = std::exchange(object_, nullptr);
    return o ? static_cast<Object*>(o)->handle() : 0;
}

} // namespace hozokko::vexom
