// Engine API: starting and stopping an engine on a view, drawing, picking,
// the settings of device, viewport and scene, and making objects.
#include <algorithm>

#include "platform/vexom/api_support.h"
#include "platform/vexom/model_loading.h"
#include "platform/vexom/picking.h"
#include "platform/vexom/renderer.h"

namespace hozokko::vexom {

namespace {

// The back clipping plane every engine starts with: far enough for a work of
// 15000 mm at the display scales the program uses.
constexpr float initialBack = 5000;
// d3dGetDxVersion reports this number only while the record has an engine.
constexpr int32_t engineVersion = 5;
// The one driver name d3dSelectDriver accepts.
const char* const driverName = "vexom";

// Needs a viewport and a device that has a view; followView runs first so the projection is built
// from the view image's current width and height, and `out` is left untouched on failure.
bool projectionFor(DeviceRecord* record, Projection& out) {
    const RecordObjects o = recordObjects(record);
    if (o.viewport == nullptr || o.device == nullptr || !o.device->view)
        return false;
    o.viewport->followView();
    const RgbaImage& image = o.device->view->image;
    out = projectionOf(*o.viewport, image.width, image.height);
    return true;
}

// Returns 0 when the device, viewport or scene is missing or followView fails; the frame is then
// drawn whole into the device's view through its renderer.
int32_t render(DeviceRecord* record) {
    const RecordObjects o = recordObjects(record);
    if (o.device == nullptr || o.viewport == nullptr || o.scene == nullptr)
        return 0;
    if (!o.device->followView())
        return 0; // nothing to draw into (a minimised view)
    Projection p;
    projectionFor(record, p);
    o.device->renderer->draw(*o.device, p, *o.scene, true);
    return 1;
}

} // namespace

// Needs a record and a handle that names a view. An engine already in the record is quit first, so
// its handles are released before new ones are written. The new objects are built in a fresh
// table: the scene frame gets the camera as child, both take the engine's search path, and the
// viewport draws on the device through that camera.
int32_t d3dInit(Handle view, DeviceRecord* record, int32_t driverFlags) {
    ViewObject* target = find<ViewObject>(view);
    if (record == nullptr || target == nullptr)
        return 0;
    if (record->engine != 0)
        d3dQuit(record);
    // Every engine has a table of its own: names and counts stay its own.
    ObjectTable* table = ObjectTable::open();
    // Any earlier engine has already been quit here, so this failure leaves the record with all
    // its object handles at zero.
    if (table == nullptr)
        return 0;
    auto engine = make<EngineObject>(*table);
    auto scene = make<FrameObject>(*table);
    scene->searchPath = engine->searchPath;
    auto camera = make<FrameObject>(*table);
    camera->searchPath = engine->searchPath;
    scene->addChild(camera);
    auto device = make<DeviceObject>(*table, Ref<ViewObject>(target));
    auto viewport = make<ViewportObject>(*table);
    viewport->device = device;
    viewport->camera = camera;
    viewport->back = initialBack;
    // The viewport takes its size from the view before the record gets its handles.
    viewport->followView();
    record->window = view;
    record->engine = giveOut(std::move(engine));
    record->clipper = giveOut(make<ClipperObject>(*table));
    record->device = giveOut(std::move(device));
    record->viewport = giveOut(std::move(viewport));
    record->scene = giveOut(std::move(scene));
    record->camera = giveOut(std::move(camera));
    record->driverFlags = driverFlags;
    // The result of the clear is not checked, so init returns 1 even when the view has nothing to
    // draw into.
    d3dClear(record);
    return 1;
}

int32_t d3dInit2(Handle view, DeviceRecord* record, int32_t driverFlags) {
    // The same start as d3dInit, with the same flags.
    return d3dInit(view, record, driverFlags);
}

// Returns 0 when no engine runs. The camera is released first and the engine last; each handle is
// set to 0, so a second quit returns 0 and d3dInit can reuse the record. driverFlags is left as it
// was.
int32_t d3dQuit(DeviceRecord* record) {
    if (record == nullptr || record->engine == 0)
        return 0;
    for (Handle* h : {&record->camera, &record->scene, &record->viewport, &record->device,
                      &record->clipper, &record->engine}) {
        d3dRelease(*h);
        *h = 0;
    }
    record->window = 0;
    return 1;
}

int32_t d3dRender(DeviceRecord* record) {
    return render(record);
}

// Every frame is drawn whole, so marking the viewport for update changes nothing.
int32_t d3dRender2(DeviceRecord* record) {
    // The same drawing as d3dRender.
    return render(record);
}

// The scene hierarchy is moved by `delta` before drawing; 1 is returned even when render draws
// nothing, as for a minimised view.
int32_t d3dTick(DeviceRecord* record, float delta) {
    FrameObject* scene = recordObjects(record).scene;
    if (scene == nullptr)
        return 0;
    moveHierarchy(*scene, delta);
    render(record);
    return 1;
}

// Paints the scene's background through the renderer; fails like render when the view cannot be
// followed or no projection can be built.
int32_t d3dClear(DeviceRecord* record) {
    const RecordObjects o = recordObjects(record);
    if (o.device == nullptr || o.scene == nullptr || !o.device->followView())
        return 0;
    Projection p;
    if (!projectionFor(record, p))
        return 0;
    o.device->renderer->clear(*o.device, p, *o.scene);
    return 1;
}

// The view's image is copied into the device on each call; the returned pointer points into the
// device and its contents are overwritten by the next call.
const RgbaImage* d3dGetPicture(DeviceRecord* record) {
    DeviceObject* device = recordObjects(record).device;
    if (device == nullptr || !device->view)
        return nullptr;
    device->picture = device->view->image;
    return &device->picture;
}

// The hits at pixel (x, y) are stored in a new pick array in the record's table and handed out as
// a handle; 0 without a scene or projection.
Handle d3dPick(DeviceRecord* record, int32_t x, int32_t y) {
    FrameObject* scene = recordObjects(record).scene;
    Projection p;
    if (scene == nullptr || !projectionFor(record, p))
        return 0;
    auto picks = make<PickArrayObject>(tableOf(record));
    picks->hits = pickAtPixel(p, *scene, x, y);
    return giveOut(std::move(picks));
}

int32_t d3dGetDxVersion(DeviceRecord* record) {
    return recordObjects(record).engine ? engineVersion : 0;
}

// Succeeds only while an engine runs and only for the one driver name.
int32_t d3dSelectDriver(DeviceRecord* record, const std::string& name) {
    return success(recordObjects(record).engine != nullptr && name == driverName);
}

// Succeeds whenever a device exists; nothing else is done.
int32_t d3dUpdateDriver(DeviceRecord* record) {
    return success(recordObjects(record).device != nullptr);
}

// ---- Search path ----------------------------------------------------------

int32_t d3dAddSearchPath(DeviceRecord* record, const std::string& folder) {
    // Folders are joined with ';' and the first one goes in without a separator: adding "a" and
    // then "b" to an empty path gives "a;b".
    const SharedSearchPath path = searchPathOf(record);
    if (!path)
        return 0;
    if (!path->folders.empty())
        path->folders += ';';
    path->folders += folder;
    return 1;
}

std::string d3dGetSearchPath(DeviceRecord* record) {
    const SharedSearchPath path = searchPathOf(record);
    return path ? path->folders : std::string();
}

// Replaces the whole list, separators included, as given.
int32_t d3dSetSearchPath(DeviceRecord* record, const std::string& folders) {
    const SharedSearchPath path = searchPathOf(record);
    if (!path)
        return 0;
    path->folders = folders;
    return 1;
}

// ---- Viewport -------------------------------------------------------------

namespace {

// Returns 0 without a viewport; otherwise applies the change and returns 1.
template <typename F> int32_t withViewport(DeviceRecord* record, F&& change) {
    ViewportObject* v = recordObjects(record).viewport;
    if (v == nullptr)
        return 0;
    change(*v);
    return 1;
}

} // namespace

float d3dGetBack(DeviceRecord* record) {
    const ViewportObject* v = recordObjects(record).viewport;
    return v ? v->back : 0;
}
int32_t d3dSetBack(DeviceRecord* record, float distance) {
    // Written as !(distance > 0) so NaN is rejected along with zero and negative distances.
    if (!(distance > 0))
        return 0;
    return withViewport(record, [&](ViewportObject& v) { v.back = distance; });
}
float d3dGetFront(DeviceRecord* record) {
    const ViewportObject* v = recordObjects(record).viewport;
    return v ? v->front : 0;
}
int32_t d3dSetFront(DeviceRecord* record, float distance) {
    if (!(distance > 0))
        return 0;
    return withViewport(record, [&](ViewportObject& v) { v.front = distance; });
}
float d3dGetField(DeviceRecord* record) {
    const ViewportObject* v = recordObjects(record).viewport;
    return v ? v->field : 0;
}
// Clearing planeSet lets a field set later win over a plane set by d3dSetPlane, as that setter in
// turn sets planeSet.
int32_t d3dSetField(DeviceRecord* record, float field) {
    if (!(field > 0))
        return 0;
    return withViewport(record, [&](ViewportObject& v) {
        v.field = field;
        v.planeSet = false;
    });
}
int32_t d3dGetProjection(DeviceRecord* record) {
    const ViewportObject* v = recordObjects(record).viewport;
    return v ? v->projection : 0;
}
int32_t d3dSetProjection(DeviceRecord* record, int32_t type) {
    // A type outside the range leaves the viewport unchanged and returns 0.
    if (type < projectPerspective || type > projectRightHandOrthographic)
        return 0;
    return withViewport(record, [&](ViewportObject& v) { v.projection = type; });
}
int32_t d3dGetUniformScaling(DeviceRecord* record) {
    const ViewportObject* v = recordObjects(record).viewport;
    return v ? success(v->uniformScaling) : 0;
}
int32_t d3dSetUniformScaling(DeviceRecord* record, int32_t uniform) {
    return withViewport(record, [&](ViewportObject& v) { v.uniformScaling = uniform != 0; });
}
// Width and height must be positive; marking the viewport configured makes d3dGetPlane measure
// from x and y instead of pixel 0.
int32_t d3dConfigure(DeviceRecord* record, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0)
        return 0;
    return withViewport(record, [&](ViewportObject& v) {
        v.configured = true;
        v.x = x;
        v.y = y;
        v.width = width;
        v.height = height;
    });
}
// All four outputs are needed. Example in perspective with front 1, an unconfigured viewport 200
// wide, offsetX 100 and scaleX 100: left = (0 - 100) / 100 = -1, right = (200 - 100) / 100 = 1.
// Top and bottom subtract from offsetY because pixel rows grow downward.
int32_t d3dGetPlane(DeviceRecord* record, float* left, float* right, float* bottom, float* top) {
    Projection p;
    if (left == nullptr || right == nullptr || bottom == nullptr || top == nullptr ||
        !projectionFor(record, p))
        return 0;
    // The window on the front plane that the projection maps onto the viewport.
    const float atFront = p.perspective ? p.front : 1.0f;
    const ViewportObject* v = recordObjects(record).viewport;
    const float x0 = static_cast<float>(v->configured ? v->x : 0);
    const float y0 = static_cast<float>(v->configured ? v->y : 0);
    *left = (x0 - p.offsetX) / p.scaleX * atFront;
    *right = (x0 + static_cast<float>(v->width) - p.offsetX) / p.scaleX * atFront;
    *top = (p.offsetY - y0) / p.scaleY * atFront;
    *bottom = (p.offsetY - y0 - static_cast<float>(v->height)) / p.scaleY * atFront;
    return 1;
}
int32_t d3dSetPlane(DeviceRecord* record, float left, float right, float bottom, float top) {
    // Only equal edges are rejected, since a plane of zero width or height cannot be mapped onto
    // the viewport.
    if (!(right != left) || !(top != bottom))
        return 0;
    return withViewport(record, [&](ViewportObject& v) {
        v.planeSet = true;
        v.planeLeft = left;
        v.planeRight = right;
        v.planeBottom = bottom;
        v.planeTop = top;
    });
}
int32_t d3dGetViewportX(DeviceRecord* record) {
    const ViewportObject* v = recordObjects(record).viewport;
    return v ? v->x : 0;
}
int32_t d3dGetViewportY(DeviceRecord* record) {
    const ViewportObject* v = recordObjects(record).viewport;
    return v ? v->y : 0;
}
// followView runs first so the width tracks the view's current size; the X and Y getters do not
// refresh.
int32_t d3dGetViewportWidth(DeviceRecord* record) {
    ViewportObject* v = recordObjects(record).viewport;
    if (v == nullptr)
        return 0;
    v->followView();
    return v->width;
}
int32_t d3dGetViewportHeight(DeviceRecord* record) {
    ViewportObject* v = recordObjects(record).viewport;
    if (v == nullptr)
        return 0;
    v->followView();
    return v->height;
}

// Hands out a new reference to the viewport's camera frame; 0 without a viewport.
Handle d3dGetCamera(DeviceRecord* record) {
    const ViewportObject* v = recordObjects(record).viewport;
    return v ? newReference(v->camera.get()) : 0;
}
// Only the viewport's camera changes; the former camera frame stays where it was in the scene.
int32_t d3dSetCamera(DeviceRecord* record, Handle frame) {
    FrameObject* camera = find<FrameObject>(frame);
    ViewportObject* v = recordObjects(record).viewport;
    if (camera == nullptr || v == nullptr)
        return 0;
    v->camera = Ref<FrameObject>(camera);
    return 1;
}

// The point is taken into camera space and the results are multiplied by w, the camera-space z in
// perspective or 1 otherwise, so dividing by w gives pixels back. Depth runs from 0 at the front
// plane to 1 at the back: with front 1 and back 5000, z = 1 gives 0 and z = 5000 gives 1, each
// times w.
int32_t d3dSceneToViewport(DeviceRecord* record, const Vector* scene, Vector4* out) {
    Projection p;
    if (scene == nullptr || out == nullptr || !projectionFor(record, p))
        return 0;
    const Vector c = transformPoint(*scene, p.view);
    // In perspective a point at camera z 0 would give w 0, which the reverse call cannot divide
    // by.
    if (p.perspective && c.z == 0)
        return 0;
    const float w = p.perspective ? c.z : 1.0f;
    *out = {p.pixelX(c) * w, p.pixelY(c) * w, (c.z - p.front) / (p.back - p.front) * w, w};
    return 1;
}

// The reverse of d3dSceneToViewport: x and y are divided by w; in perspective w itself is the
// camera depth, else the depth is taken back from the 0-to-1 z between front and back, and the
// camera point goes to the scene by the camera's world transform.
int32_t d3dViewportToScene(DeviceRecord* record, const Vector4* in, Vector* scene) {
    Projection p;
    if (in == nullptr || scene == nullptr || in->w == 0 || !projectionFor(record, p))
        return 0;
    const float depth = p.front + in->z / in->w * (p.back - p.front);
    const Vector c = p.unproject(in->x / in->w, in->y / in->w, p.perspective ? in->w : depth);
    *scene = transformPoint(c, p.cameraWorld);
    return 1;
}

// ---- Scene background and fog ---------------------------------------------

namespace {

// Returns 0 without a scene frame; otherwise applies the change and returns 1.
template <typename F> int32_t withScene(DeviceRecord* record, F&& change) {
    FrameObject* s = recordObjects(record).scene;
    if (s == nullptr)
        return 0;
    change(*s);
    return 1;
}

} // namespace

Colour d3dGetBackColor(DeviceRecord* record) {
    const FrameObject* s = recordObjects(record).scene;
    return s ? s->background : 0;
}
int32_t d3dSetBackColor(DeviceRecord* record, Colour colour) {
    return withScene(record, [&](FrameObject& s) { s.background = colour; });
}
int32_t d3dSetImage(DeviceRecord* record, Handle texture) {
    TextureObject* t = find<TextureObject>(texture);
    // Handle 0 clears the background image; a non-zero handle that is not a texture is rejected.
    if (texture != 0 && t == nullptr)
        return 0;
    return withScene(record, [&](FrameObject& s) { s.backgroundImage = Ref<TextureObject>(t); });
}
Colour d3dGetFogColor(DeviceRecord* record) {
    const FrameObject* s = recordObjects(record).scene;
    return s ? s->fogColour : 0;
}
int32_t d3dSetFogColor(DeviceRecord* record, Colour colour) {
    return withScene(record, [&](FrameObject& s) { s.fogColour = colour; });
}
int32_t d3dGetFogEnable(DeviceRecord* record) {
    const FrameObject* s = recordObjects(record).scene;
    return s ? success(s->fogEnable) : 0;
}
int32_t d3dSetFogEnable(DeviceRecord* record, int32_t enable) {
    return withScene(record, [&](FrameObject& s) { s.fogEnable = enable != 0; });
}
int32_t d3dGetFogMode(DeviceRecord* record) {
    const FrameObject* s = recordObjects(record).scene;
    return s ? s->fogMode : 0;
}
int32_t d3dSetFogMode(DeviceRecord* record, int32_t mode) {
    return withScene(record, [&](FrameObject& s) { s.fogMode = mode; });
}
int32_t d3dGetFogParams(DeviceRecord* record, float* start, float* end, float* density) {
    const FrameObject* s = recordObjects(record).scene;
    if (s == nullptr || start == nullptr || end == nullptr || density == nullptr)
        return 0;
    *start = s->fogStart;
    *end = s->fogEnd;
    *density = s->fogDensity;
    return 1;
}
int32_t d3dSetFogParams(DeviceRecord* record, float start, float end, float density) {
    return withScene(record, [&](FrameObject& s) {
        s.fogStart = start;
        s.fogEnd = end;
        s.fogDensity = density;
    });
}

// ---- Device ---------------------------------------------------------------

namespace {

template <typename F> int32_t withDevice(DeviceRecord* record, F&& change) {
    DeviceObject* d = recordObjects(record).device;
    if (d == nullptr)
        return 0;
    change(*d);
    return 1;
}

// A missing device reads as 0, the same as a stored 0.
template <typename F> int32_t readDevice(DeviceRecord* record, F&& read) {
    const DeviceObject* d = recordObjects(record).device;
    return d ? read(*d) : 0;
}

} // namespace

// 0 also when the device has no view.
int32_t d3dGetDeviceWidth(DeviceRecord* record) {
    return readDevice(record,
                      [](const DeviceObject& d) { return d.view ? d.view->image.width : 0; });
}
int32_t d3dGetDeviceHeight(DeviceRecord* record) {
    return readDevice(record,
                      [](const DeviceObject& d) { return d.view ? d.view->image.height : 0; });
}
// One kind of device: the software renderer.
int32_t d3dGetDeviceType(DeviceRecord* record) {
    // Reports 1 whenever a device exists.
    return readDevice(record, [](const DeviceObject&) { return 1; });
}
int32_t d3dGetBufferCount(DeviceRecord* record) {
    return readDevice(record, [](const DeviceObject& d) { return d.bufferCount; });
}
int32_t d3dSetBufferCount(DeviceRecord* record, int32_t count) {
    // Stored as given, with no range check.
    return withDevice(record, [&](DeviceObject& d) { d.bufferCount = count; });
}
int32_t d3dGetColorModel(DeviceRecord* record) {
    return readDevice(record, [](const DeviceObject& d) { return d.colourModel; });
}
int32_t d3dSetColorModel(DeviceRecord* record, int32_t model) {
    return withDevice(record, [&](DeviceObject& d) { d.colourModel = model; });
}
int32_t d3dGetDither(DeviceRecord* record) {
    return readDevice(record, [](const DeviceObject& d) { return success(d.dither); });
}
int32_t d3dSetDither(DeviceRecord* record, int32_t dither) {
    return withDevice(record, [&](DeviceObject& d) { d.dither = dither != 0; });
}
int32_t d3dGetDeviceQuality(DeviceRecord* record) {
    return readDevice(record, [](const DeviceObject& d) { return d.quality; });
}
int32_t d3dSetDeviceQuality(DeviceRecord* record, int32_t quality) {
    return withDevice(record, [&](DeviceObject& d) { d.quality = quality; });
}
int32_t d3dGetDeviceShades(DeviceRecord* record) {
    return readDevice(record, [](const DeviceObject& d) { return d.shades; });
}
int32_t d3dSetDeviceShades(DeviceRecord* record, int32_t shades) {
    return withDevice(record, [&](DeviceObject& d) { d.shades = shades; });
}
int32_t d3dGetRenderMode(DeviceRecord* record) {
    return readDevice(record, [](const DeviceObject& d) { return d.renderMode; });
}
int32_t d3dSetRenderMode(DeviceRecord* record, int32_t mode) {
    return withDevice(record, [&](DeviceObject& d) { d.renderMode = mode; });
}
int32_t d3dGetTextureQuality(DeviceRecord* record) {
    return readDevice(record, [](const DeviceObject& d) { return d.textureQuality; });
}
int32_t d3dSetTextureQuality(DeviceRecord* record, int32_t quality) {
    return withDevice(record, [&](DeviceObject& d) { d.textureQuality = quality; });
}

Handle d3dGetNamedObject(DeviceRecord* record, const std::string& name) {
    // An empty name returns 0 without looking in the table.
    if (name.empty())
        return 0;
    return newReference(tableOf(record).named(name));
}

// ---- Making objects -------------------------------------------------------

Handle d3dCreateFace(DeviceRecord* record) {
    return giveOut(make<FaceObject>(tableOf(record)));
}

// Parent 0 makes a frame without a parent; a non-zero handle that is not a frame returns 0.
Handle d3dCreateFrame(DeviceRecord* record, Handle parent) {
    FrameObject* p = find<FrameObject>(parent);
    if (parent != 0 && p == nullptr)
        return 0;
    ObjectTable* table = &tableOf(record);
    if (table == &ObjectTable::unowned() && p != nullptr)
        table = &p->table(); // without a running engine the frame joins its parent's
    auto frame = make<FrameObject>(*table);
    frame->searchPath = searchPathOf(record);
    if (p != nullptr)
        p->addChild(frame);
    return giveOut(std::move(frame));
}

Handle d3dCreateInterpolator(DeviceRecord* record) {
    return giveOut(make<InterpolatorObject>(tableOf(record)));
}

Handle d3dCreateLight(DeviceRecord* record, int32_t type, Colour colour) {
    // Red is read from bits 16 to 23 and blue from bits 0 to 7: 0xFF8000 gives red 1, green 128 /
    // 255 = 0.502, blue 0.
    const ColourValue c{static_cast<float>((colour >> 16) & 255) / 255.0f,
                        static_cast<float>((colour >> 8) & 255) / 255.0f,
                        static_cast<float>(colour & 255) / 255.0f};
    return d3dCreateLightRGB(record, type, c.r, c.g, c.b);
}

Handle d3dCreateLightRGB(DeviceRecord* record, int32_t type, float red, float green, float blue) {
    // A type outside the range gives no light and returns 0.
    if (type < lightAmbient || type > lightParallelPoint)
        return 0;
    auto light = make<LightObject>(tableOf(record));
    light->type = type;
    light->colour = {red, green, blue};
    return giveOut(std::move(light));
}

Handle d3dCreateMaterial(DeviceRecord* record, float power) {
    auto material = make<MaterialObject>(tableOf(record));
    material->power = power;
    return giveOut(std::move(material));
}

Handle d3dCreateMesh(DeviceRecord* record) {
    return giveOut(make<MeshObject>(tableOf(record)));
}

Handle d3dCreateMeshBuilder(DeviceRecord* record) {
    auto builder = make<BuilderObject>(tableOf(record));
    builder->searchPath = searchPathOf(record);
    return giveOut(std::move(builder));
}

Handle d3dCreateProgressiveMesh(DeviceRecord* record) {
    auto mesh = make<ProgressiveMeshObject>(tableOf(record));
    mesh->searchPath = searchPathOf(record);
    return giveOut(std::move(mesh));
}

Handle d3dCreateShadow(DeviceRecord* record, Handle visual, Handle light, float px, float py,
                       float pz, float nx, float ny, float nz) {
    // The visual may be any object, but the light must be a light; point and normal are stored as
    // given.
    Object* v = findObject(visual);
    LightObject* l = find<LightObject>(light);
    if (v == nullptr || l == nullptr)
        return 0;
    auto shadow = make<ShadowObject>(tableOf(record));
    shadow->visual = Ref<Object>(v);
    shadow->light = Ref<LightObject>(l);
    shadow->point = {px, py, pz};
    shadow->normal = {nx, ny, nz};
    return giveOut(std::move(shadow));
}

Handle d3dCreateTexture(DeviceRecord* record, const ImageDescriptor* image) {
    if (image == nullptr)
        return 0;
    // Returns 0 when the descriptor cannot be turned into an image.
    std::optional<RgbaImage> picture = imageFromDescriptor(*image);
    return picture ? giveOut(make<TextureObject>(tableOf(record), std::move(*picture))) : 0;
}

Handle d3dCreateWrap(DeviceRecord* record, int32_t type, Handle reference, float ox, float oy,
                     float oz, float dx, float dy, float dz, float ux, float uy, float uz, float ou,
                     float ov, float su, float sv) {
    FrameObject* ref = find<FrameObject>(reference);
    // The type must be in range, and the reference is either 0 or a frame.
    if (type < wrapFlat || type > wrapChrome || (reference != 0 && ref == nullptr))
        return 0;
    const Vector direction{dx, dy, dz}, up{ux, uy, uz};
    // For example, direction (0, 0, 1) with up (0, 0, 2) has cross product (0, 0, 0), so the wrap
    // is rejected.
    if (normalised(direction) == Vector{} || normalised(cross(up, direction)) == Vector{})
        return 0; // the wrap's axes must span a plane
    auto wrap = make<WrapObject>(tableOf(record));
    wrap->type = type;
    wrap->reference = Ref<FrameObject>(ref);
    wrap->origin = {ox, oy, oz};
    wrap->direction = direction;
    wrap->up = up;
    wrap->ou = ou;
    wrap->ov = ov;
    wrap->su = su;
    wrap->sv = sv;
    return giveOut(std::move(wrap));
}

Handle d3dLoadTexture(DeviceRecord* record, const std::string& file) {
    const SharedSearchPath path = searchPathOf(record);
    // path.get() passes a null pointer when the record has no search path.
    return giveOut(loadTextureFile(file, path.get(), tableOf(record)));
}

// The program carries no picture resources: nothing can be loaded this way.
Handle d3dLoadResTexture(DeviceRecord*, int32_t, const std::string&, const std::string&) {
    // Returns 0 for every argument.
    return 0;
}

} // namespace hozokko::vexom
