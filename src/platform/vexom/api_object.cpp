// Engine API: what every object has (references, class name, name, item
// data, copies), colour conversion and views.
#include "platform/vexom/api_support.h"

#include <algorithm>

namespace hozokko::vexom {

// Returns whatever the object's addRef returns, or 0 when the handle names no object; d3dRelease
// follows the same rule.
int32_t d3dAddRef(Handle object) {
    Object* o = findObject(object);
    return o ? o->addRef() : 0;
}

int32_t d3dRelease(Handle object) {
    Object* o = findObject(object);
    return o ? o->release() : 0;
}

// Unknown handles give an empty string rather than nullptr, so the result can always be read.
const char* d3dGetClassName(Handle object) {
    const Object* o = findObject(object);
    return o ? o->className() : "";
}

// The copy is handed out as a new handle through giveOut.
Handle d3dClone(Handle object) {
    const Object* o = findObject(object);
    return o ? giveOut(o->cloneObject()) : 0;
}

std::string d3dGetName(Handle object) {
    const Object* o = findObject(object);
    return o ? o->name : std::string();
}

int32_t d3dSetName(Handle object, const std::string& name) {
    Object* o = findObject(object);
    if (o == nullptr)
        return 0;
    o->name = name;
    return 1;
}

int32_t d3dGetItemData(Handle object) {
    const Object* o = findObject(object);
    return o ? o->itemData : 0;
}

int32_t d3dSetItemData(Handle object, int32_t data) {
    Object* o = findObject(object);
    if (o == nullptr)
        return 0;
    o->itemData = data;
    return 1;
}

int32_t d3dGetObjectCount() {
    return liveObjectCount();
}

// Counts only the objects in this device's table; the overload above counts every live object.
int32_t d3dGetObjectCount(DeviceRecord* record) {
    return tableOf(record).count();
}

// Swaps the low and third bytes of bgr and puts the rounded, clamped alpha in the top byte.
// Example: bgr 0x00FF8040 with alpha 0.5 gives a = 128 and returns 0x804080FF.
Colour d3dConvertColor(int32_t bgr, float alpha) {
    const uint32_t c = static_cast<uint32_t>(bgr);
    const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255 + 0.5f);
    return a << 24 | (c & 255) << 16 | ((c >> 8) & 255) << 8 | ((c >> 16) & 255);
}

namespace {

// A view side may be 0 to 16384 pixels, both ends included.
constexpr int32_t largestView = 16384;

bool sizeFits(int32_t width, int32_t height) {
    return width >= 0 && height >= 0 && width <= largestView && height <= largestView;
}

} // namespace

Handle d3dCreateView(int32_t width, int32_t height) {
    if (!sizeFits(width, height))
        return 0;
    return giveOut(make<ViewObject>(ObjectTable::unowned(), width, height));
}

int32_t d3dSetViewSize(Handle view, int32_t width, int32_t height) {
    ViewObject* v = find<ViewObject>(view);
    if (v == nullptr || !sizeFits(width, height))
        return 0;
    // The image is rebuilt and cleared to opaque black only when the size changes; the same size
    // keeps the existing pixels.
    if (v->image.width != width || v->image.height != height)
        v->image = RgbaImage(width, height, packRgba(0, 0, 0, 255));
    return 1;
}

// Points at the image held inside the view, or is nullptr when the handle is not a view.
const RgbaImage* d3dGetViewImage(Handle view) {
    const ViewObject* v = find<ViewObject>(view);
    return v ? &v->image : nullptr;
}

} // namespace hozokko::vexom
