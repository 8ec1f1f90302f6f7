// Lights, frames, visuals and wraps of the engine.
#include "platform/vexom/scene_objects.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <numbers>
#include <tuple>

namespace hozokko::vexom {

// Copies each light setting into a new light; enableFrame is a handle, so the copy names the same
// frame without holding it.
Ref<Object> LightObject::cloneObject() const {
    auto copy = make<LightObject>(table());
    copy->type = type;
    copy->colour = colour;
    copy->constantAttenuation = constantAttenuation;
    copy->linearAttenuation = linearAttenuation;
    copy->quadraticAttenuation = quadraticAttenuation;
    copy->range = range;
    copy->umbra = umbra;
    copy->penumbra = penumbra;
    copy->enableFrame = enableFrame;
    return copy;
}

// The geometry is copied by value, while the shared search path object is shared by the original
// and the copy.
Ref<Object> BuilderObject::cloneObject() const {
    auto copy = make<BuilderObject>(table());
    copy->geometry = geometry;
    copy->searchPath = searchPath;
    return copy;
}

// ---- Mesh -----------------------------------------------------------------

namespace {

// Whether a group's face data is complete and names only its own vertices.
bool groupDataFits(const MeshGroup& g) {
    // Walks the face data once. For example, vertexPerFace 0 with faceData {3,0,1,2, 4,0,1,2,3}
    // and four vertices reads two faces, leaving `at` at 9, the full size.
    size_t at = 0;
    const size_t vertexTotal = g.vertices.size();
    for (int32_t f = 0; f < g.faceCount; ++f) {
        int32_t count = g.vertexPerFace;
        // With no fixed count, each face's data starts with its corner count, which must be
        // present before it is read.
        if (count == 0) {
            if (at >= g.faceData.size())
                return false;
            count = g.faceData[at++];
        }
        // Faces need at least three corners; the check is written as a subtraction because `at`
        // never passes the size, so it cannot wrap the way `at + count` could.
        if (count < 3 || g.faceData.size() - at < static_cast<size_t>(count))
            return false;
        for (int32_t k = 0; k < count; ++k) {
            const int32_t v = g.faceData[at++];
            if (v < 0 || static_cast<size_t>(v) >= vertexTotal)
                return false;
        }
    }
    // Leftover data after the last face makes the group not fit.
    return at == g.faceData.size();
}

} // namespace

Ref<Object> MeshObject::cloneObject() const {
    auto copy = make<MeshObject>(table());
    copy->groups_ = groups_;
    return copy;
}

// Marks the cached geometry stale before handing out the reference, so the next geometryAt
// rebuilds it from the edited data. The index must already name a group.
MeshGroup& MeshObject::editGroup(int32_t index) {
    compiledValid_[static_cast<size_t>(index)] = false;
    return groups_[static_cast<size_t>(index)];
}

// Negative counts and face data that does not fit the vertices are refused with -1 and the group
// is not stored.
int32_t MeshObject::addGroup(MeshGroup group) {
    if (group.faceCount < 0 || group.vertexPerFace < 0 || !groupDataFits(group))
        return -1;
    groups_.push_back(std::move(group));
    // The cache vectors grow with groups_ so their indices stay aligned; the new slot is not
    // valid, so the first geometryAt compiles it.
    compiled_.resize(groups_.size());
    compiledValid_.resize(groups_.size(), false);
    return groupCount() - 1;
}

// Compiles a group into its Geometry lazily and keeps the result until editGroup marks it stale;
// the caches are mutable so this works on a const mesh.
const Geometry* MeshObject::geometryAt(int32_t index) const {
    if (index < 0 || index >= groupCount())
        return nullptr;
    const size_t i = static_cast<size_t>(index);
    Geometry& g = compiled_[i];
    if (compiledValid_[i])
        return &g;
    const MeshGroup& group = groups_[i];
    g.clear();
    g.quality = group.quality;
    g.perspective = (group.mapping & mappingPerspective) != 0;
    g.vertexColours = true;
    // Each vertex adds exactly one normal, so a vertex index also serves as its normal index,
    // which is why corners below are {v, v}.
    for (const MeshVertex& v : group.vertices) {
        const int32_t at = g.addVertex(v.position);
        g.addNormal(v.normal);
        g.setTexCoord(at, {v.u, v.v});
        g.setVertexColour(at, v.colour);
    }
    size_t at = 0;
    for (int32_t f = 0; f < group.faceCount; ++f) {
        // addGroup has already checked this data, so counts and indices are read here without
        // bounds checks.
        const int32_t count = group.vertexPerFace ? group.vertexPerFace : group.faceData[at++];
        const int32_t face = g.addFace(group.colour);
        FaceRecord& record = g.face(face);
        record.texture = group.texture;
        record.material = group.material;
        record.wrapU = (group.mapping & mappingWrapU) != 0;
        record.wrapV = (group.mapping & mappingWrapV) != 0;
        for (int32_t k = 0; k < count; ++k) {
            const int32_t v = group.faceData[at++];
            g.addCorner(face, {v, v});
        }
    }
    compiledValid_[i] = true;
    return &g;
}

// Splits the geometry's faces into groups by colour, texture, material and wrap flags, then adds
// them after any groups the mesh already has.
void MeshObject::buildFrom(const Geometry& source) {
    const auto& faceNormal = source.faceNormals();
    // One group per look; faces keep their order within a group.
    std::map<std::tuple<Colour, Object*, Object*, bool, bool>, int32_t> groupOf;
    std::vector<MeshGroup> built;
    std::vector<std::map<std::pair<int32_t, int32_t>, int32_t>> vertexOf;
    for (int32_t f = 0; f < source.faceCount(); ++f) {
        const FaceRecord& face = source.faces()[static_cast<size_t>(f)];
        const auto key =
            std::tuple(face.colour, static_cast<Object*>(face.texture.get()),
                       static_cast<Object*>(face.material.get()), face.wrapU, face.wrapV);
        // Gives the index of the group already made for this look, or reserves the next index when
        // the look is new.
        auto [it, added] = groupOf.try_emplace(key, static_cast<int32_t>(built.size()));
        if (added) {
            MeshGroup g;
            g.colour = face.colour;
            g.texture = face.texture;
            g.material = face.material;
            g.quality = source.quality;
            g.mapping = (face.wrapU ? mappingWrapU : 0) | (face.wrapV ? mappingWrapV : 0) |
                        (source.perspective ? mappingPerspective : 0);
            built.push_back(std::move(g));
            vertexOf.emplace_back();
        }
        MeshGroup& g = built[static_cast<size_t>(it->second)];
        auto& map = vertexOf[static_cast<size_t>(it->second)];
        // Built groups keep vertexPerFace at 0, so every face is led by its corner count.
        g.faceData.push_back(face.cornerCount);
        for (const Corner& c : source.cornersOf(f)) {
            // Mesh vertices are shared per (vertex, normal) pair within a group: a source vertex
            // used with two different normals becomes two mesh vertices, and one used twice with
            // the same normal becomes one.
            auto [vit, fresh] =
                map.try_emplace({c.vertex, c.normal}, static_cast<int32_t>(g.vertices.size()));
            if (fresh) {
                MeshVertex mv;
                mv.position = source.vertices()[static_cast<size_t>(c.vertex)];
                // A corner without a valid normal takes the face's own normal.
                mv.normal = source.validNormal(c.normal)
                                ? source.normals()[static_cast<size_t>(c.normal)]
                                : faceNormal[static_cast<size_t>(f)];
                const TexCoord uv = source.texCoords()[static_cast<size_t>(c.vertex)];
                mv.u = uv.u;
                mv.v = uv.v;
                mv.colour = source.vertexColours ? source.colours()[static_cast<size_t>(c.vertex)]
                                                 : face.colour;
                g.vertices.push_back(mv);
            }
            g.faceData.push_back(vit->second);
        }
        ++g.faceCount;
    }
    // addGroup validates each built group; its return value is not checked here.
    for (MeshGroup& g : built)
        addGroup(std::move(g));
}

// ---- Face -----------------------------------------------------------------

FaceObject::FaceObject() {
    // A loose face keeps its own geometry holding a single face at index 0.
    own_.addFace();
}

FaceObject::FaceObject(Ref<BuilderObject> owner, int32_t index)
    : owner_(std::move(owner)), index_(index) {}

// Copies the face, owned or loose, into a new loose face. Each corner gets its own new vertex, so
// vertices shared between corners in the source are duplicated.
Ref<Object> FaceObject::cloneObject() const {
    auto copy = make<FaceObject>(table());
    const Geometry& g = owner_ ? owner_->geometry : own_;
    const int32_t f = owner_ ? index_ : 0;
    // When the face index is no longer valid, the copy is returned without face data.
    if (!g.validFace(f))
        return copy;
    const FaceRecord& source = g.faces()[static_cast<size_t>(f)];
    Geometry& target = copy->own_;
    FaceRecord& record = target.face(0);
    record.colour = source.colour;
    record.texture = source.texture;
    record.material = source.material;
    record.wrapU = source.wrapU;
    record.wrapV = source.wrapV;
    for (const Corner& c : g.cornersOf(f)) {
        const int32_t v = target.addVertex(g.vertices()[static_cast<size_t>(c.vertex)]);
        target.setTexCoord(v, g.texCoords()[static_cast<size_t>(c.vertex)]);
        // -1 marks a corner without a normal when the source corner had none.
        int32_t n = -1;
        if (g.validNormal(c.normal))
            n = target.addNormal(g.normals()[static_cast<size_t>(c.normal)]);
        target.addCorner(0, {v, n});
    }
    return copy;
}

// Appends the loose face to the builder's geometry, so its index is the builder's last face. From
// then on geometry() and index() read the builder, and own_ is emptied.
int32_t FaceObject::moveInto(const Ref<BuilderObject>& builder) {
    if (owner_)
        return -1; // already part of a builder
    builder->geometry.append(own_);
    owner_ = builder;
    index_ = builder->geometry.faceCount() - 1;
    own_.clear();
    return index_;
}

// ---- Progressive mesh, shadow ---------------------------------------------

Ref<Object> ProgressiveMeshObject::cloneObject() const {
    auto copy = make<ProgressiveMeshObject>(table());
    copy->geometry = geometry;
    copy->loaded = loaded;
    copy->bytesLoaded = bytesLoaded;
    copy->detail = detail;
    copy->minDetail = minDetail;
    copy->searchPath = searchPath;
    return copy;
}

Ref<Object> ShadowObject::cloneObject() const {
    auto copy = make<ShadowObject>(table());
    copy->visual = visual;
    copy->light = light;
    copy->point = point;
    copy->normal = normal;
    return copy;
}

// ---- Frame ----------------------------------------------------------------

FrameObject::~FrameObject() {
    // Children may outlive this frame through other references, so their parent pointers are
    // cleared to keep them from pointing at a destroyed frame.
    for (const Ref<FrameObject>& child : children_)
        child->parent_ = nullptr;
}

// Children are copied deeply and recursively, while visuals, lights, material and texture
// references are shared with the original. The copy itself starts without a parent.
Ref<Object> FrameObject::cloneObject() const {
    auto copy = make<FrameObject>(table());
    copy->local = local;
    copy->visuals = visuals;
    copy->lights = lights;
    copy->rotationAxis = rotationAxis;
    copy->rotationTheta = rotationTheta;
    copy->velocity = velocity;
    copy->velocityWithRotation = velocityWithRotation;
    copy->colour = colour;
    copy->materialMode = materialMode;
    copy->material = material;
    copy->texture = texture;
    copy->wrapU = wrapU;
    copy->wrapV = wrapV;
    copy->sortMode = sortMode;
    copy->zBufferMode = zBufferMode;
    copy->inheritAxes = inheritAxes;
    copy->axisDirection = axisDirection;
    copy->axisUp = axisUp;
    copy->box = box;
    copy->boxEnable = boxEnable;
    copy->searchPath = searchPath;
    for (const Ref<FrameObject>& child : children_) {
        Ref<Object> childCopy = child->cloneObject();
        copy->addChild(Ref<FrameObject>(static_cast<FrameObject*>(childCopy.get())));
    }
    return copy;
}

// Row vectors compose from the child outward: for frame C under B under A the result is C.local *
// B.local * A.local.
Matrix FrameObject::world() const {
    Matrix m = local;
    for (const FrameObject* p = parent_; p != nullptr; p = p->parent_)
        m = m * p->local;
    return m;
}

bool FrameObject::isSelfOrAncestorOf(const FrameObject* other) const {
    for (const FrameObject* p = other; p != nullptr; p = p->parent_)
        if (p == this)
            return true;
    return false;
}

bool FrameObject::addChild(const Ref<FrameObject>& child) {
    // Refuses a child that is this frame or one of its ancestors. Adding a grandparent under its
    // grandchild would form a cycle, and world() walks the parent chain.
    if (!child || child->isSelfOrAncestorOf(this))
        return false;
    // Re-adding an existing child succeeds without adding it to the list a second time.
    if (child->parent_ == this)
        return true;
    const Ref<FrameObject> keep = child; // stays alive while it changes parent
    if (child->parent_ != nullptr)
        child->parent_->removeChild(child.get());
    children_.push_back(child);
    child->parent_ = this;
    return true;
}

// Matches by pointer and clears the child's parent link before erasing, because the erase may drop
// the last reference.
bool FrameObject::removeChild(const FrameObject* child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const Ref<FrameObject>& c) { return c.get() == child; });
    if (it == children_.end())
        return false;
    (*it)->parent_ = nullptr;
    children_.erase(it);
    return true;
}

// Applies one step of motion scaled by delta. With velocity (1, 0, 0) and delta 2 the position
// moves by 2 along x.
void FrameObject::move(float delta) {
    if (rotationTheta != 0 && !(rotationAxis == Vector{})) {
        // Turn about the axis (in the parent's space) through the frame's origin.
        const Vector position = row(local, 3);
        setRow(local, 3, {});
        // The rotation is multiplied on the right, so with row vectors it turns the frame in its
        // parent's space. The translation is cleared first so the turn keeps the frame's origin in
        // place.
        local = local * rotationMatrix(rotationAxis, rotationTheta * delta);
        setRow(local, 3, position);
    }
    if (!(velocity == Vector{}))
        setRow(local, 3, row(local, 3) + velocity * delta);
}

// ---- Wrap -----------------------------------------------------------------

Ref<Object> WrapObject::cloneObject() const {
    auto copy = make<WrapObject>(table());
    copy->type = type;
    copy->reference = reference;
    copy->origin = origin;
    copy->direction = direction;
    copy->up = up;
    copy->ou = ou;
    copy->ov = ov;
    copy->su = su;
    copy->sv = sv;
    return copy;
}

// Sets one texture coordinate per vertex, indexed the same as the vertices, from each vertex
// mapped into the wrap's space.
void WrapObject::apply(Geometry& geometry, const Matrix& toWrap) const {
    for (int32_t i = 0; i < geometry.vertexCount(); ++i)
        geometry.setTexCoord(
            i, coordinatesOf(transformPoint(geometry.vertices()[static_cast<size_t>(i)], toWrap)));
}

TexCoord WrapObject::coordinatesOf(Vector point) const {
    // Builds an orthonormal basis: z along the direction, y as up with its z part removed, and x
    // as y cross z.
    const Vector z = normalised(direction);
    const Vector y = normalised(up - z * dot(up, z));
    const Vector x = cross(y, z);
    constexpr float twoPi = 2 * std::numbers::pi_v<float>;
    const Vector d = point - origin;
    const float lx = dot(d, x), ly = dot(d, y), lz = dot(d, z);
    if (type == wrapFlat)
        return {ou + su * lx, ov - sv * ly};
    // Angle around the z axis as a fraction of a turn in [0, 1). A point on +x gives atan2(1, 0) /
    // 2pi = 0.25, and one on -x gives -0.25 + 1 = 0.75.
    float around = std::atan2(lx, lz) / twoPi;
    if (around < 0)
        around += 1;
    if (type == wrapCylinder)
        return {ou + su * around, ov - sv * ly};
    // Sphere (and chrome, which is laid out the same way here).
    const float l = length(d);
    // The clamp keeps rounding from pushing asin past ±1. A point at the origin gets latitude 0,
    // so v = ov + 0.5 * sv. The top pole gives v = ov and the bottom pole v = ov + sv.
    const float latitude = l > 0 ? std::asin(std::clamp(ly / l, -1.0f, 1.0f)) : 0;
    return {ou + su * around, ov + sv * (0.5f - latitude / std::numbers::pi_v<float>)};
}

// A name that exists as given, relative to the working folder or absolute, is returned unchanged.
// An absolute name that does not exist is not searched for.
std::string resolveFile(const std::string& name, const SearchPath* searchPath) {
    namespace fs = std::filesystem;
    if (name.empty())
        return {};
    // The error_code overloads report failures through `error` instead of throwing, so an
    // unreadable path just counts as not found.
    std::error_code error;
    const fs::path path(name);
    if (fs::is_regular_file(path, error))
        return name;
    if (path.is_absolute() || searchPath == nullptr)
        return {};
    const std::string& folders = searchPath->folders;
    size_t start = 0;
    // Splits on ';' and skips empty pieces. For "a;;b" it tries a/name, then b/name. After the
    // last piece `start` becomes size + 1, which ends the loop.
    while (start <= folders.size()) {
        size_t end = folders.find(';', start);
        if (end == std::string::npos)
            end = folders.size();
        if (end > start) {
            const fs::path candidate = fs::path(folders.substr(start, end - start)) / path;
            if (fs::is_regular_file(candidate, error))
                return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

} // namespace hozokko::vexom
