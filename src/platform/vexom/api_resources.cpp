// Engine API: lights, materials, textures and wraps.
#include <algorithm>

#include "platform/vexom/api_support.h"

namespace hozokko::vexom {

namespace {

// Looks up the handle as a T and, if one is found, runs change on it in place and returns 1. If
// the handle is missing or names another kind of object, it returns 0 and change is never called.
// Every setter in this file reports its result this way.
template <typename T, typename F> int32_t with(Handle handle, F&& change) {
    T* o = find<T>(handle);
    if (o == nullptr)
        return 0;
    change(*o);
    return 1;
}

// Returns get applied to the T the handle names, or missing when there is none. A getter therefore
// cannot tell a missing object from a stored value that equals the default, such as a range of 0.
template <typename T, typename R, typename F> R read(Handle handle, R missing, F&& get) {
    const T* o = find<T>(handle);
    return o ? get(*o) : missing;
}

Colour colourOf(const ColourValue& c) {
    // Each channel is clamped to [0,1], scaled to 0..255 and rounded by adding 0.5 before
    // truncation. For example, 0.5 gives 128.0, so 128 (0x80), and 1.2 clamps to 1, gives 255.5
    // and so 255.
    auto byte = [](float f) { return static_cast<Colour>(std::clamp(f, 0.0f, 1.0f) * 255 + 0.5f); };
    // The result is packed as 0xAARRGGBB with alpha always 0xFF.
    return 0xFF000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

} // namespace

// ---- Lights ---------------------------------------------------------------

Colour d3dGetColorLT(Handle light) {
    return read<LightObject>(light, Colour{0},
                             [](const LightObject& l) { return colourOf(l.colour); });
}
int32_t d3dSetColorLT(Handle light, Colour colour) {
    return with<LightObject>(light, [&](LightObject& l) {
        // The top byte of colour is ignored, and each 8-bit channel becomes byte/255. For example,
        // 0x80 is stored as about 0.502, and colourOf turns that back into 128.
        l.colour = {static_cast<float>((colour >> 16) & 255) / 255.0f,
                    static_cast<float>((colour >> 8) & 255) / 255.0f,
                    static_cast<float>(colour & 255) / 255.0f};
    });
}
int32_t d3dGetType(Handle light) {
    return read<LightObject>(light, 0, [](const LightObject& l) { return l.type; });
}
int32_t d3dSetType(Handle light, int32_t type) {
    // The type is checked against a range before the light is looked up, so any value between the
    // two constants is accepted, and a bad type returns 0 even for a valid light.
    if (type < lightAmbient || type > lightParallelPoint)
        return 0;
    return with<LightObject>(light, [&](LightObject& l) { l.type = type; });
}
float d3dGetConstantAtt(Handle light) {
    return read<LightObject>(light, 0.0f,
                             [](const LightObject& l) { return l.constantAttenuation; });
}
int32_t d3dSetConstantAtt(Handle light, float value) {
    return with<LightObject>(light, [&](LightObject& l) { l.constantAttenuation = value; });
}
float d3dGetLinearAtt(Handle light) {
    return read<LightObject>(light, 0.0f, [](const LightObject& l) { return l.linearAttenuation; });
}
int32_t d3dSetLinearAtt(Handle light, float value) {
    return with<LightObject>(light, [&](LightObject& l) { l.linearAttenuation = value; });
}
float d3dGetQuadraticAtt(Handle light) {
    return read<LightObject>(light, 0.0f,
                             [](const LightObject& l) { return l.quadraticAttenuation; });
}
int32_t d3dSetQuadraticAtt(Handle light, float value) {
    return with<LightObject>(light, [&](LightObject& l) { l.quadraticAttenuation = value; });
}
float d3dGetRange(Handle light) {
    return read<LightObject>(light, 0.0f, [](const LightObject& l) { return l.range; });
}
int32_t d3dSetRange(Handle light, float value) {
    return with<LightObject>(light, [&](LightObject& l) { l.range = value; });
}
float d3dGetUmbra(Handle light) {
    return read<LightObject>(light, 0.0f, [](const LightObject& l) { return l.umbra; });
}
int32_t d3dSetUmbra(Handle light, float angle) {
    return with<LightObject>(light, [&](LightObject& l) { l.umbra = angle; });
}
float d3dGetPenumbra(Handle light) {
    return read<LightObject>(light, 0.0f, [](const LightObject& l) { return l.penumbra; });
}
int32_t d3dSetPenumbra(Handle light, float angle) {
    return with<LightObject>(light, [&](LightObject& l) { l.penumbra = angle; });
}
Handle d3dGetEnableFrame(Handle light) {
    const LightObject* l = find<LightObject>(light);
    // The caller receives a new reference, counted through newReference. The result is 0 when the
    // light is missing, and also when the stored handle no longer names a frame.
    return l ? newReference(find<FrameObject>(l->enableFrame)) : 0;
}
int32_t d3dSetEnableFrame(Handle light, Handle frame) {
    // A frame of 0 clears the enable frame. A nonzero handle must name a live frame now, but only
    // the handle is stored, so the getter re-resolves it on each call.
    if (frame != 0 && find<FrameObject>(frame) == nullptr)
        return 0;
    return with<LightObject>(light, [&](LightObject& l) { l.enableFrame = frame; });
}

// ---- Materials ------------------------------------------------------------

int32_t d3dGetEmissive(Handle material, float* red, float* green, float* blue) {
    const MaterialObject* m = find<MaterialObject>(material);
    // All three output pointers must be non-null. Otherwise the call returns 0 before anything is
    // written, so no output is ever partly filled.
    if (m == nullptr || red == nullptr || green == nullptr || blue == nullptr)
        return 0;
    *red = m->emissive.r;
    *green = m->emissive.g;
    *blue = m->emissive.b;
    return 1;
}
int32_t d3dSetEmissive(Handle material, float red, float green, float blue) {
    return with<MaterialObject>(material, [&](MaterialObject& m) {
        // The channels are stored as given, without clamping, unlike the light colour path.
        m.emissive = {red, green, blue};
    });
}
float d3dGetPower(Handle material) {
    return read<MaterialObject>(material, 0.0f, [](const MaterialObject& m) { return m.power; });
}
int32_t d3dSetPower(Handle material, float power) {
    return with<MaterialObject>(material, [&](MaterialObject& m) { m.power = power; });
}
int32_t d3dGetSpecular(Handle material, float* red, float* green, float* blue) {
    const MaterialObject* m = find<MaterialObject>(material);
    if (m == nullptr || red == nullptr || green == nullptr || blue == nullptr)
        return 0;
    *red = m->specular.r;
    *green = m->specular.g;
    *blue = m->specular.b;
    return 1;
}
int32_t d3dSetSpecular(Handle material, float red, float green, float blue) {
    return with<MaterialObject>(material, [&](MaterialObject& m) {
        m.specular = {red, green, blue};
    });
}

// ---- Textures -------------------------------------------------------------

int32_t d3dGetTextureWidth(Handle texture) {
    // The width comes from the texture's image, and a missing handle reads as 0.
    return read<TextureObject>(texture, 0, [](const TextureObject& t) { return t.image().width; });
}
int32_t d3dGetTextureHeight(Handle texture) {
    return read<TextureObject>(texture, 0, [](const TextureObject& t) { return t.image().height; });
}
int32_t d3dGetTextureColors(Handle texture) {
    return read<TextureObject>(texture, 0, [](const TextureObject& t) { return t.colours; });
}
int32_t d3dSetTextureColors(Handle texture, int32_t colours) {
    return with<TextureObject>(texture, [&](TextureObject& t) { t.colours = colours; });
}
int32_t d3dGetTextureShades(Handle texture) {
    return read<TextureObject>(texture, 0, [](const TextureObject& t) { return t.shades; });
}
int32_t d3dSetTextureShades(Handle texture, int32_t shades) {
    return with<TextureObject>(texture, [&](TextureObject& t) { t.shades = shades; });
}
int32_t d3dGetDecalScale(Handle texture) {
    // The decal flags are stored as bool and read back as 1 or 0 through success. The setter
    // treats any nonzero value as true, so storing 5 reads back as 1.
    return read<TextureObject>(texture, 0,
                               [](const TextureObject& t) { return success(t.decalScale); });
}
int32_t d3dSetDecalScale(Handle texture, int32_t scale) {
    return with<TextureObject>(texture, [&](TextureObject& t) { t.decalScale = scale != 0; });
}
int32_t d3dGetDecalTransparency(Handle texture) {
    return read<TextureObject>(texture, 0,
                               [](const TextureObject& t) { return success(t.decalTransparency); });
}
int32_t d3dSetDecalTransparency(Handle texture, int32_t transparency) {
    return with<TextureObject>(texture,
                               [&](TextureObject& t) { t.decalTransparency = transparency != 0; });
}
Colour d3dGetDecalTranspColor(Handle texture) {
    // The transparent colour is stored and returned as the raw packed value, with no channel
    // conversion.
    return read<TextureObject>(texture, Colour{0},
                               [](const TextureObject& t) { return t.decalTransparentColour; });
}
int32_t d3dSetDecalTranspColor(Handle texture, Colour colour) {
    return with<TextureObject>(texture,
                               [&](TextureObject& t) { t.decalTransparentColour = colour; });
}
int32_t d3dGetDecalOrigin(Handle texture, float* x, float* y) {
    const TextureObject* t = find<TextureObject>(texture);
    // This follows the same rule as the material getters: a null texture or a null output pointer
    // gives 0 and writes nothing.
    if (t == nullptr || x == nullptr || y == nullptr)
        return 0;
    *x = t->decalOriginX;
    *y = t->decalOriginY;
    return 1;
}
int32_t d3dSetDecalOrigin(Handle texture, float x, float y) {
    return with<TextureObject>(texture, [&](TextureObject& t) {
        t.decalOriginX = x;
        t.decalOriginY = y;
    });
}
int32_t d3dGetDecalSize(Handle texture, float* width, float* height) {
    const TextureObject* t = find<TextureObject>(texture);
    if (t == nullptr || width == nullptr || height == nullptr)
        return 0;
    *width = t->decalWidth;
    *height = t->decalHeight;
    return 1;
}
int32_t d3dSetDecalSize(Handle texture, float width, float height) {
    return with<TextureObject>(texture, [&](TextureObject& t) {
        t.decalWidth = width;
        t.decalHeight = height;
    });
}
// Textures are sampled from the one picture; nothing to build.
int32_t d3dGenerateMIPMap(Handle texture) {
    // Only the existence of the texture is checked, so the result is 1 for any live texture handle
    // and 0 otherwise.
    return success(find<TextureObject>(texture) != nullptr);
}

// ---- Wraps ----------------------------------------------------------------

namespace {

// The target may be a builder or a mesh, and the builder case is tried first. Any other kind of
// target, or a missing wrap, gives 0. toWrap is applied to vertex positions before the wrap
// computes coordinates from them.
int32_t applyWrap(Handle wrap, Handle target, const Matrix& toWrap) {
    const WrapObject* w = find<WrapObject>(wrap);
    if (w == nullptr)
        return 0;
    if (BuilderObject* b = find<BuilderObject>(target)) {
        // For a builder, the wrap's own apply does the work on the builder's geometry.
        w->apply(b->geometry, toWrap);
        return 1;
    }
    if (MeshObject* m = find<MeshObject>(target)) {
        // For a mesh, every vertex of every group gets new u and v values from its transformed
        // position. Positions themselves are left unchanged.
        for (int32_t g = 0; g < m->groupCount(); ++g)
            for (MeshVertex& v : m->editGroup(g).vertices) {
                const TexCoord uv = w->coordinatesOf(transformPoint(v.position, toWrap));
                v.u = uv.u;
                v.v = uv.v;
            }
        return 1;
    }
    return 0;
}

} // namespace

int32_t d3dApply(Handle wrap, Handle target) {
    // With the identity matrix, vertex positions are used exactly as they are stored.
    return applyWrap(wrap, target, Matrix{});
}

int32_t d3dApplyRelative(Handle wrap, Handle frame, Handle target) {
    const WrapObject* w = find<WrapObject>(wrap);
    const FrameObject* f = find<FrameObject>(frame);
    // Both handles are checked here, so a bad wrap or frame returns 0 before any matrix work is
    // done.
    if (w == nullptr || f == nullptr)
        return 0;
    // The frame's world matrix is composed with the inverse of the wrap reference's world matrix,
    // or with the identity when the wrap has no reference frame.
    const Matrix toWrap =
        f->world() * (w->reference ? affineInverse(w->reference->world()) : Matrix{});
    return applyWrap(wrap, target, toWrap);
}

} // namespace hozokko::vexom
