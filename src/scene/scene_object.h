// The common base of the scene-object classes: each holds one engine handle
// (0 = none) and gives it back when it goes. Copies share the engine object
// and hold a reference of their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "platform/vexom/vexom_types.h"

namespace hozokko {

struct LanguageTable;

// Where scene objects show their messages; objects made by another object
// pass it on. Without dialogs nothing is shown.
struct SceneMessages {
    Dialogs* dialogs = nullptr;
    const LanguageTable* language = nullptr;

    // Japanese unless a language table says otherwise.
    bool japanese() const;
    void show(const std::string& text, const std::string& title,
              MessageIcon icon = MessageIcon::none) const;
};

class SceneObject {
public:
    virtual ~SceneObject();
    SceneObject(const SceneObject& other);
    SceneObject& operator=(const SceneObject& other);
    SceneObject(SceneObject&& other) noexcept;
    SceneObject& operator=(SceneObject&& other) noexcept;

    // The class name the program tells objects apart by.
    virtual std::string_view className() const = 0;

    vexom::Handle lp() const { return lp_; }
    // Adopts a handle (without adding a reference); the old one is released.
    void setLp(vexom::Handle handle);

    const SceneMessages& messages() const { return messages_; }
    void setMessages(const SceneMessages& messages) { messages_ = messages; }

protected:
    SceneObject() = default;
    SceneObject(vexom::Handle handle, const SceneMessages& messages);

private:
    vexom::Handle lp_ = 0;
    SceneMessages messages_;
};

// Every class but Direct3DRM and Pick also has a name, item data and copies.
class NamedSceneObject : public SceneObject {
public:
    std::string Name() const;
    void setName(const std::string& name);
    int32_t ItemData() const;
    void setItemData(int32_t data);

protected:
    using SceneObject::SceneObject;
    // A new engine object copied from this one (adopted by the caller).
    vexom::Handle cloneHandle() const;
};

// The handle of an optional reference frame (0 when missing).
class Frame;
vexom::Handle handleOf(const Frame* frame);

} // namespace hozokko
