// Interpolator members: forwarding to the engine, the option word of
// Interpolate and the message for keyed views that are not there.
#include "scene/interpolator.h"

#include <string>

#include "platform/vexom/vexom.h"
#include "scene/frame.h"
#include "scene/light.h"
#include "scene/material.h"
#include "scene/mesh.h"
#include "scene/texture.h"
#include "scene/wrap_engine_object.h"

namespace hozokko {

using namespace vexom;

// Builds the option word by addition, not by bitwise OR: it starts from the closed or open
// constant, adds the mode's constant and the vertex-colour constant when asked, then adds flags
// unchanged. For example, Closed true, mode 1, VertexColor true and flags 0 give interpolateClosed
// + interpolateSpline + interpolateVertexColour.
int32_t interpolationOptions(bool closed, int16_t mode, bool vertexColor, int32_t flags) {
    int32_t options = closed ? interpolateClosed : interpolateOpen;
    // A mode outside 0 to 2 falls through every branch and adds no mode constant.
    if (mode == 0)
        options += interpolateLinear;
    else if (mode == 1)
        options += interpolateSpline;
    else if (mode == 2)
        options += interpolateNearest;
    if (vertexColor)
        options += interpolateVertexColour;
    return options + flags;
}

// The copy wraps the handle from cloneHandle with the same message sink. It then takes the four
// option fields, so its Interpolate builds the same option word as this one.
Interpolator Interpolator::Clone() const {
    Interpolator copy(cloneHandle(), messages());
    copy.Closed = Closed;
    copy.mode = mode;
    copy.VertexColor = VertexColor;
    copy.flags = flags;
    return copy;
}

// Attach, Detach and the setters turn the engine's integer result into a bool: any nonzero value
// means success.
bool Interpolator::Attach(const SceneObject& object) {
    return d3dAttachObject(lp(), object.lp()) != 0;
}
int32_t Interpolator::AttachedCount() const {
    return d3dInterpolatorGetAttachedCount(lp());
}
// wrapEngineObject picks the wrapper kind for the handle at index and passes on this object's
// message sink.
std::unique_ptr<SceneObject> Interpolator::AttachedObject(int32_t index) const {
    return wrapEngineObject(d3dInterpolatorGetAttachedObject(lp(), index), messages());
}
bool Interpolator::setBack(float distance) {
    return d3dInterpolatorSetBack(lp(), distance) != 0;
}
bool Interpolator::setBackColor(Colour colour) {
    return d3dInterpolatorSetBackColor(lp(), colour) != 0;
}
bool Interpolator::Detach(const SceneObject& object) {
    return d3dDetachObject(lp(), object.lp()) != 0;
}
bool Interpolator::setField(float field) {
    return d3dInterpolatorSetField(lp(), field) != 0;
}
bool Interpolator::setFogColor(Colour colour) {
    return d3dInterpolatorSetFogColor(lp(), colour) != 0;
}
bool Interpolator::setFront(float distance) {
    return d3dInterpolatorSetFront(lp(), distance) != 0;
}
// index and setIndex reach the engine's current index directly; Interpolate passes its target
// index separately.
float Interpolator::index() const {
    return d3dGetIndex(lp());
}
void Interpolator::setIndex(float index) {
    d3dSetIndex(lp(), index);
}

// A null object is passed to the engine as handle 0. The option word is rebuilt from the current
// fields on every call, so a change to Closed, mode, VertexColor or flags takes effect at the next
// call.
bool Interpolator::Interpolate(float newIndex, const SceneObject* object) {
    return d3dInterpolate(lp(), newIndex, object != nullptr ? object->lp() : 0,
                          interpolationOptions(Closed, mode, VertexColor, flags)) != 0;
}

bool Interpolator::SetFogParams(float start, float end, float density) {
    return d3dInterpolatorSetFogParams(lp(), start, end, density) != 0;
}
bool Interpolator::SetPlane(float left, float right, float bottom, float top) {
    return d3dInterpolatorSetPlane(lp(), left, right, bottom, top) != 0;
}

// A zero handle brings a message naming "Interpolator." plus the member, for example
// "Interpolator.Mesh". The zero handle is still returned, so the caller wraps an empty view.
Handle Interpolator::keyedView(Handle handle, const char* member) {
    if (handle == 0)
        messages().show(" Form does not suit.  ", std::string("Interpolator.") + member);
    return handle;
}

// Each keyed-view getter asks the engine for the handle, passes it through keyedView for
// reporting, and wraps it with this object's messages.
Frame Interpolator::Frame() {
    return hozokko::Frame(keyedView(d3dInterpolatorGetFrame(lp()), "Frame"), messages());
}
Light Interpolator::Light() {
    return hozokko::Light(keyedView(d3dInterpolatorGetLight(lp()), "Light"), messages());
}
Material Interpolator::Material() {
    return hozokko::Material(keyedView(d3dInterpolatorGetMaterial(lp()), "Material"), messages());
}
Mesh Interpolator::Mesh() {
    return hozokko::Mesh(keyedView(d3dInterpolatorGetMesh(lp()), "Mesh"), messages());
}
Texture Interpolator::Texture() {
    return hozokko::Texture(keyedView(d3dInterpolatorGetTexture(lp()), "Texture"), messages());
}

} // namespace hozokko
