// Handle ownership shared by the scene-object classes.
#include "scene/scene_object.h"

#include <utility>

#include "platform/vexom/vexom.h"
#include "scene/frame.h"
#include "shell/shell_state.h"

namespace hozokko {

// Without a language table the answer is Japanese.
bool SceneMessages::japanese() const {
    return language == nullptr || language->isJapanese();
}

// Without dialogs the message is dropped.
void SceneMessages::show(const std::string& text, const std::string& title,
                         MessageIcon icon) const {
    if (dialogs != nullptr)
        dialogs->showMessage(text, title, icon);
}

SceneObject::SceneObject(vexom::Handle handle, const SceneMessages& messages)
    : lp_(handle), messages_(messages) {}

// Each object holds exactly one reference, given back here; handle 0 holds none.
SceneObject::~SceneObject() {
    if (lp_ != 0)
        vexom::d3dRelease(lp_);
}

SceneObject::SceneObject(const SceneObject& other) : lp_(other.lp_), messages_(other.messages_) {
    if (lp_ != 0)
        vexom::d3dAddRef(lp_);
}

// The new reference is added before setLp releases the old one, so assigning between two objects
// that share one engine object never drops its last reference in between.
SceneObject& SceneObject::operator=(const SceneObject& other) {
    if (this != &other) {
        if (other.lp_ != 0)
            vexom::d3dAddRef(other.lp_);
        setLp(other.lp_);
        messages_ = other.messages_;
    }
    return *this;
}

// The source is left with handle 0, so its destructor releases nothing and the reference moves
// over.
SceneObject::SceneObject(SceneObject&& other) noexcept
    : lp_(std::exchange(other.lp_, 0)), messages_(other.messages_) {}

SceneObject& SceneObject::operator=(SceneObject&& other) noexcept {
    if (this != &other) {
        setLp(std::exchange(other.lp_, 0));
        messages_ = other.messages_;
    }
    return *this;
}

// The new handle is adopted as is, and the old one is released only after lp_ holds the new one.
void SceneObject::setLp(vexom::Handle handle) {
    const vexom::Handle old = std::exchange(lp_, handle);
    if (old != 0)
        vexom::d3dRelease(old);
}

std::string NamedSceneObject::Name() const {
    return vexom::d3dGetName(lp());
}

void NamedSceneObject::setName(const std::string& name) {
    vexom::d3dSetName(lp(), name);
}

int32_t NamedSceneObject::ItemData() const {
    return vexom::d3dGetItemData(lp());
}

void NamedSceneObject::setItemData(int32_t data) {
    vexom::d3dSetItemData(lp(), data);
}

vexom::Handle NamedSceneObject::cloneHandle() const {
    return vexom::d3dClone(lp());
}

vexom::Handle handleOf(const Frame* frame) {
    return frame != nullptr ? frame->lp() : 0;
}

} // namespace hozokko
