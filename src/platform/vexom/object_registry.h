// Reference-counted engine objects and the table that maps 32-bit handles to
// them. A handle carries a generation so that a stale handle finds nothing
// instead of a newer object in the same slot.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/vexom/vexom_types.h"

namespace hozokko::vexom {

class Object;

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
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The engine class name reported by d3dGetClassName.
    virtual const char* className() const = 0;
    // A copy as a new object; empty when the kind cannot be copied.
    virtual Ref<Object> cloneObject() const { return {}; }

    Handle handle() const { return handle_; }
    int32_t addRef() { return ++count_; }
    // Deletes the object when the last reference goes.
    int32_t release();

    std::string name;
    int32_t itemData = 0;

private:
    Handle handle_ = 0;
    int32_t count_ = 1;
};

// The object a handle names, or nullptr; no reference is added.
Object* findObject(Handle handle);
template <typename T> T* find(Handle handle) {
    return dynamic_cast<T*>(findObject(handle));
}

// Objects alive in the engine (for leak checks).
int32_t liveObjectCount();
// Every live object, oldest slot first.
std::vector<Object*> liveObjects();

// A new object with one reference, owned by the returned Ref.
template <typename T, typename... Args> Ref<T> make(Args&&... args) {
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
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
