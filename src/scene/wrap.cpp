// Wrap members, forwarded to the engine.
#include "scene/wrap.h"

#include "platform/vexom/vexom.h"
#include "scene/frame.h"

namespace hozokko {

// The copy has the handle from cloneHandle and shares this wrap's message settings.
Wrap Wrap::Clone() const {
    return Wrap(cloneHandle(), messages());
}

bool Wrap::Apply(const SceneObject& target, const Frame* frameRef) {
    // Without a reference frame the wrap is applied to the target as it stands. Either engine call
    // counts as success when it returns nonzero.
    if (frameRef == nullptr)
        return vexom::d3dApply(lp(), target.lp()) != 0;
    return vexom::d3dApplyRelative(lp(), frameRef->lp(), target.lp()) != 0;
}

} // namespace hozokko
