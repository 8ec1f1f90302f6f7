// Devices, viewports and interpolators of the engine.
#include "platform/vexom/device_objects.h"

#include <algorithm>
#include <cmath>

#include "platform/vexom/renderer.h"

namespace hozokko::vexom {

DeviceObject::DeviceObject(Ref<ViewObject> target)
    : view(std::move(target)), renderer(std::make_unique<Renderer>()) {}

DeviceObject::~DeviceObject() = default;

bool DeviceObject::followView() {
    if (!view || view->image.empty())
        return false;
    const size_t size = view->image.pixels.size();
    // The depth buffer is reallocated and zeroed only when the pixel count changes. When the size
    // is unchanged, its contents are kept.
    if (depth.size() != size)
        depth.assign(size, 0.0f);
    return true;
}

void ViewportObject::followView() {
    // A viewport set by Configure keeps its own rectangle. An unconfigured viewport with a device
    // and view takes the view's full size, and otherwise nothing changes.
    if (configured || !device || !device->view)
        return;
    width = device->view->image.width;
    height = device->view->image.height;
}

Ref<Object> InterpolatorObject::cloneObject() const {
    auto copy = make<InterpolatorObject>(table());
    copy->index = index;
    // The copy's attached list names the same objects as the original's.
    copy->attached = attached;
    copy->keys_ = keys_;
    return copy;
}

void InterpolatorObject::record(Key key, std::array<float, 4> values) {
    auto& list = keys_[key];
    // Each key's list is kept sorted by index. Recording at an index that already exists replaces
    // its values, otherwise the values are inserted in order; for example, recording at 1 into
    // indices 0 and 2 gives 0, 1, 2.
    const auto at = std::lower_bound(list.begin(), list.end(), index,
                                     [](const auto& k, float i) { return k.first < i; });
    if (at != list.end() && at->first == index)
        at->second = values;
    else
        list.insert(at, {index, values});
}

namespace {

using KeyList = std::vector<std::pair<float, std::array<float, 4>>>;

// Expects a non-empty list, which play guarantees by skipping empty ones. With closed playback, at
// wraps into the key span before clamping; for keys 0..4, at=5 becomes 1 and at=-1 becomes 3.
std::array<float, 4> valueAt(const KeyList& keys, float at, int32_t options) {
    const float first = keys.front().first, last = keys.back().first;
    if (options & interpolateClosed) {
        // The sequence repeats: the last key leads back to the first.
        const float period = last - first;
        // A single key gives a period of 0, so no wrapping is done and the clamp below returns
        // that key.
        if (period > 0) {
            at = std::fmod(at - first, period);
            if (at < 0)
                at += period;
            at += first;
        }
    }
    at = std::clamp(at, first, last);
    // upper is the first key past at. When at equals the last index, upper is end and the last
    // key's values are returned.
    const auto upper = std::upper_bound(keys.begin(), keys.end(), at,
                                        [](float i, const auto& k) { return i < k.first; });
    if (upper == keys.begin())
        return keys.front().second;
    if (upper == keys.end())
        return keys.back().second;
    const auto lower = upper - 1;
    const float span = upper->first - lower->first;
    const float t = span > 0 ? (at - lower->first) / span : 0;
    if (options & interpolateNearest)
        return t <= 0.5f ? lower->second : upper->second;
    // Spline keys are played back along straight lines.
    std::array<float, 4> out;
    for (size_t i = 0; i < 4; ++i)
        out[i] = lower->second[i] + (upper->second[i] - lower->second[i]) * t;
    return out;
}

Colour colourFrom(const std::array<float, 4>& v) {
    auto byte = [](float f) { return static_cast<Colour>(std::clamp(f, 0.0f, 255.0f) + 0.5f); };
    // The values are treated as 0..255 channels, not 0..1, and the first value goes into the top
    // byte. For example, {255,128,0,64} gives 0xFF800040.
    return byte(v[0]) << 24 | byte(v[1]) << 16 | byte(v[2]) << 8 | byte(v[3]);
}

} // namespace

void InterpolatorObject::play(float at, int32_t options, Object& target) const {
    // Each key is applied only when the target has a matching kind: viewport keys act on viewports
    // and colour and fog keys act on frames. Keys that do not match are skipped.
    auto* viewport = dynamic_cast<ViewportObject*>(&target);
    auto* frame = dynamic_cast<FrameObject*>(&target);
    // The map visits keys in enum order, so field is applied before plane. If both are recorded,
    // the plane wins and planeSet ends up true.
    for (const auto& [key, list] : keys_) {
        if (list.empty())
            continue;
        const std::array<float, 4> v = valueAt(list, at, options);
        switch (key) {
        case Key::back:
            if (viewport)
                viewport->back = v[0];
            break;
        case Key::front:
            if (viewport)
                viewport->front = v[0];
            break;
        case Key::field:
            if (viewport) {
                viewport->field = v[0];
                viewport->planeSet = false;
            }
            break;
        case Key::plane:
            if (viewport) {
                viewport->planeLeft = v[0];
                viewport->planeRight = v[1];
                viewport->planeBottom = v[2];
                viewport->planeTop = v[3];
                viewport->planeSet = true;
            }
            break;
        case Key::backColour:
            if (frame)
                frame->background = colourFrom(v);
            break;
        case Key::fogColour:
            if (frame)
                frame->fogColour = colourFrom(v);
            break;
        case Key::fogParams:
            if (frame) {
                frame->fogStart = v[0];
                frame->fogEnd = v[1];
                frame->fogDensity = v[2];
            }
            break;
        }
    }
}

} // namespace hozokko::vexom
