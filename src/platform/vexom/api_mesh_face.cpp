// Engine API: meshes (groups of vertices and faces) and faces.
#include <algorithm>

#include "platform/vexom/api_support.h"

namespace hozokko::vexom {

// ---- Meshes ---------------------------------------------------------------

namespace {

// Runs change on the group only when the handle names a mesh and group is in 0..groupCount-1. It
// returns 1 after the change, and 0 with nothing touched otherwise, so every setter below shares
// one range check.
template <typename F> int32_t withGroup(Handle mesh, int32_t group, F&& change) {
    MeshObject* m = find<MeshObject>(mesh);
    if (m == nullptr || group < 0 || group >= m->groupCount())
        return 0;
    change(m->editGroup(group));
    return 1;
}

// Read-only counterpart of withGroup with the same handle and range check. It gives a pointer to
// the mesh's own group, or nullptr, which the getters turn into their zero or failure result.
const MeshGroup* groupOf(Handle mesh, int32_t group) {
    const MeshObject* m = find<MeshObject>(mesh);
    if (m == nullptr || group < 0 || group >= m->groupCount())
        return nullptr;
    return &m->group(group);
}

} // namespace

// Builds a group whose faceData is one flat int list. With vertexPerFace fixed at n, faceData
// holds faceCount*n vertex indices; with vertexPerFace 0, each face is preceded by its own count.
// Example: faceCount 2, vertexPerFace 0, data {3,0,1,2,4,0,2,3,1} gives triangle 0,1,2 and quad
// 0,2,3,1, stored as the same nine ints. Any rejection returns -1 and adds nothing to the mesh.
int32_t d3dAddGroup(Handle mesh, int32_t vertexCount, int32_t faceCount, int32_t vertexPerFace,
                    const int32_t* faceData) {
    MeshObject* m = find<MeshObject>(mesh);
    if (m == nullptr || vertexCount < 0 || faceCount < 0 || vertexPerFace < 0 ||
        (faceCount > 0 && faceData == nullptr))
        return -1;
    // The group's vertices start default-constructed; their real data comes later through
    // d3dSetVertices.
    MeshGroup group;
    group.vertices.resize(static_cast<size_t>(vertexCount));
    group.vertexPerFace = vertexPerFace;
    group.faceCount = faceCount;
    // Reading stops at the first count that cannot be right, so a bad count
    // never walks far past the caller's data.
    size_t at = 0;
    for (int32_t f = 0; f < faceCount; ++f) {
        int32_t count = vertexPerFace;
        // A zero vertexPerFace means each face carries its own count in front, and the count is
        // kept in faceData so readers can walk it the same way.
        if (count == 0) {
            count = faceData[at++];
            group.faceData.push_back(count);
        }
        // A face needs at least three corners and at most max(vertexCount, 3). With vertexCount 8
        // a count of 9 is rejected, with vertexCount 2 a triangle still passes, and a fixed
        // vertexPerFace of 1 or 2 fails on the first face.
        if (count < 3 || count > std::max(vertexCount, 3))
            return -1;
        // at moves past this face's indices, so the next face, or its count, is read from right
        // after them.
        group.faceData.insert(group.faceData.end(), faceData + at, faceData + at + count);
        at += static_cast<size_t>(count);
    }
    // Only a fully read group reaches the mesh; the result is whatever addGroup returns.
    return m->addGroup(std::move(group));
}

int32_t d3dGetGroupCount(Handle mesh) {
    const MeshObject* m = find<MeshObject>(mesh);
    return m ? m->groupCount() : 0;
}

// Two-call pattern for faceData: pass data as null to learn its length in dataSize, then pass a
// buffer with *dataSize set to its capacity. Each non-null count pointer is filled before the
// buffer is checked.
int32_t d3dGetGroup(Handle mesh, int32_t group, int32_t* vertexCount, int32_t* faceCount,
                    int32_t* vertexPerFace, int32_t* dataSize, int32_t* data) {
    const MeshGroup* g = groupOf(mesh, group);
    if (g == nullptr)
        return 0;
    if (vertexCount)
        *vertexCount = static_cast<int32_t>(g->vertices.size());
    if (faceCount)
        *faceCount = g->faceCount;
    if (vertexPerFace)
        *vertexPerFace = g->vertexPerFace;
    const int32_t size = static_cast<int32_t>(g->faceData.size());
    if (data != nullptr) {
        // A buffer smaller than faceData fails with 0 and leaves *dataSize as given, though the
        // counts above are already written.
        if (dataSize == nullptr || *dataSize < size)
            return 0;
        std::copy(g->faceData.begin(), g->faceData.end(), data);
    }
    if (dataSize)
        *dataSize = size;
    return 1;
}

// Copies vertices first..first+count-1. The sum is taken in size_t so it cannot wrap below the
// check; with 10 vertices, first 8 and count 3 give 11 > 10 and fail.
int32_t d3dGetVertices(Handle mesh, int32_t group, int32_t first, int32_t count, MeshVertex* out) {
    const MeshGroup* g = groupOf(mesh, group);
    if (g == nullptr || out == nullptr || first < 0 || count < 0 ||
        static_cast<size_t>(first) + static_cast<size_t>(count) > g->vertices.size())
        return 0;
    std::copy_n(g->vertices.begin() + first, count, out);
    return 1;
}

// The range is checked through the read-only lookup before withGroup looks the group up again and
// writes, so an out-of-range copy never starts.
int32_t d3dSetVertices(Handle mesh, int32_t group, int32_t first, int32_t count,
                       const MeshVertex* vertices) {
    const MeshGroup* g = groupOf(mesh, group);
    if (g == nullptr || vertices == nullptr || first < 0 || count < 0 ||
        static_cast<size_t>(first) + static_cast<size_t>(count) > g->vertices.size())
        return 0;
    return withGroup(mesh, group, [&](MeshGroup& e) {
        std::copy_n(vertices, count, e.vertices.begin() + first);
    });
}

Colour d3dGetGroupColor(Handle mesh, int32_t group) {
    const MeshGroup* g = groupOf(mesh, group);
    return g ? g->colour : 0;
}

// Sets the group colour and also overwrites the colour of every vertex already in the group,
// discarding per-vertex colours.
int32_t d3dSetGroupColor(Handle mesh, int32_t group, Colour colour) {
    return withGroup(mesh, group, [&](MeshGroup& g) {
        g.colour = colour;
        for (MeshVertex& v : g.vertices)
            v.colour = colour;
    });
}

int32_t d3dGetGroupMapping(Handle mesh, int32_t group) {
    const MeshGroup* g = groupOf(mesh, group);
    return g ? g->mapping : 0;
}

int32_t d3dSetGroupMapping(Handle mesh, int32_t group, int32_t mapping) {
    return withGroup(mesh, group, [&](MeshGroup& g) { g.mapping = mapping; });
}

Handle d3dGetGroupMaterial(Handle mesh, int32_t group) {
    const MeshGroup* g = groupOf(mesh, group);
    return g ? newReference(g->material.get()) : 0;
}

// Handle 0 clears the group's material; a nonzero handle that names no material fails before the
// group is touched.
int32_t d3dSetGroupMaterial(Handle mesh, int32_t group, Handle material) {
    MaterialObject* m = find<MaterialObject>(material);
    if (material != 0 && m == nullptr)
        return 0;
    return withGroup(mesh, group, [&](MeshGroup& g) { g.material = Ref<MaterialObject>(m); });
}

int32_t d3dGetGroupQuality(Handle mesh, int32_t group) {
    const MeshGroup* g = groupOf(mesh, group);
    return g ? g->quality : 0;
}

int32_t d3dSetGroupQuality(Handle mesh, int32_t group, int32_t quality) {
    return withGroup(mesh, group, [&](MeshGroup& g) { g.quality = quality; });
}

Handle d3dGetGroupTexture(Handle mesh, int32_t group) {
    const MeshGroup* g = groupOf(mesh, group);
    return g ? newReference(g->texture.get()) : 0;
}

// Same rule as materials: 0 clears the texture, and an unknown nonzero handle fails with the group
// unchanged.
int32_t d3dSetGroupTexture(Handle mesh, int32_t group, Handle texture) {
    TextureObject* t = find<TextureObject>(texture);
    if (texture != 0 && t == nullptr)
        return 0;
    return withGroup(mesh, group, [&](MeshGroup& g) { g.texture = Ref<TextureObject>(t); });
}

// Bounding box over every vertex of every group. The first vertex seeds min and max, so no
// sentinel values are needed. A mesh with no vertices leaves *box untouched and returns
// success(false).
int32_t d3dGetBoxMS(Handle mesh, Box* box) {
    const MeshObject* m = find<MeshObject>(mesh);
    if (m == nullptr || box == nullptr)
        return 0;
    bool any = false;
    for (int32_t g = 0; g < m->groupCount(); ++g)
        for (const MeshVertex& v : m->group(g).vertices) {
            if (!any) {
                box->min = box->max = v.position;
                any = true;
            }
            box->min = {std::min(box->min.x, v.position.x), std::min(box->min.y, v.position.y),
                        std::min(box->min.z, v.position.z)};
            box->max = {std::max(box->max.x, v.position.x), std::max(box->max.y, v.position.y),
                        std::max(box->max.z, v.position.z)};
        }
    return success(any);
}

// Positions are multiplied per axis; normals are divided by the same factors and renormalised so
// they stay perpendicular to the stretched surface. Example: sx 2 turns normal (0.71,0.71,0) into
// (0.35,0.71,0), which normalises to about (0.45,0.89,0).
int32_t d3dScaleMS(Handle mesh, float sx, float sy, float sz) {
    MeshObject* m = find<MeshObject>(mesh);
    if (m == nullptr)
        return 0;
    for (int32_t g = 0; g < m->groupCount(); ++g)
        for (MeshVertex& v : m->editGroup(g).vertices) {
            v.position = {v.position.x * sx, v.position.y * sy, v.position.z * sz};
            // Any zero factor would divide by zero, so normals keep their old values then, while
            // positions still collapse onto the plane.
            if (sx != 0 && sy != 0 && sz != 0)
                v.normal = normalised({v.normal.x / sx, v.normal.y / sy, v.normal.z / sz});
        }
    return 1;
}

// Moves every vertex of every group by (x, y, z); normals need no change under translation.
int32_t d3dTranslateMS(Handle mesh, float x, float y, float z) {
    MeshObject* m = find<MeshObject>(mesh);
    if (m == nullptr)
        return 0;
    for (int32_t g = 0; g < m->groupCount(); ++g)
        for (MeshVertex& v : m->editGroup(g).vertices)
            v.position = v.position + Vector{x, y, z};
    return 1;
}

// ---- Faces ----------------------------------------------------------------

namespace {

// The face's geometry and index when the handle names a face that exists.
FaceObject* faceOf(Handle face) {
    FaceObject* f = find<FaceObject>(face);
    return f && f->valid() ? f : nullptr;
}

// Looks at the corners of this face's record in its geometry; index must lie in 0..corner count-1
// or the result is nullptr.
const Corner* cornerOf(FaceObject& f, int32_t index) {
    const std::span<const Corner> corners = f.geometry().cornersOf(f.index());
    if (index < 0 || static_cast<size_t>(index) >= corners.size())
        return nullptr;
    return &corners[static_cast<size_t>(index)];
}

} // namespace

// Adds a new vertex to the face's shared geometry and appends it as a corner of this face with
// normal index -1. Wherever validNormal rejects that index, d3dGetVertexFC reports the face normal
// instead.
int32_t d3dAddVertexFC(Handle face, float x, float y, float z) {
    FaceObject* f = faceOf(face);
    if (f == nullptr)
        return 0;
    Geometry& g = f->geometry();
    g.addCorner(f->index(), {g.addVertex({x, y, z}), -1});
    return 1;
}

// Like d3dAddVertexFC, but it also stores the given normal and links the new corner to it.
int32_t d3dAddVertexAndNormal(Handle face, float x, float y, float z, float nx, float ny,
                              float nz) {
    FaceObject* f = faceOf(face);
    if (f == nullptr)
        return 0;
    Geometry& g = f->geometry();
    const int32_t v = g.addVertex({x, y, z});
    g.addCorner(f->index(), {v, g.addNormal({nx, ny, nz})});
    return 1;
}

// faces() is the read path; the setters go through face(), which yields a writable record.
Colour d3dGetColorFC(Handle face) {
    FaceObject* f = faceOf(face);
    return f ? f->geometry().faces()[static_cast<size_t>(f->index())].colour : 0;
}

int32_t d3dSetColorFC(Handle face, Colour colour) {
    FaceObject* f = faceOf(face);
    if (f == nullptr)
        return 0;
    f->geometry().face(f->index()).colour = colour;
    return 1;
}

// faceNormals() holds one entry per face, indexed by the face's index.
int32_t d3dGetNormalFC(Handle face, Vector* normal) {
    FaceObject* f = faceOf(face);
    if (f == nullptr || normal == nullptr)
        return 0;
    *normal = f->geometry().faceNormals()[static_cast<size_t>(f->index())];
    return 1;
}

// Position comes from the corner's vertex. The normal is the corner's own when validNormal accepts
// its index, and otherwise the face normal.
int32_t d3dGetVertexFC(Handle face, int32_t index, Vector* position, Vector* normal) {
    FaceObject* f = faceOf(face);
    const Corner* c = f ? cornerOf(*f, index) : nullptr;
    if (c == nullptr || position == nullptr || normal == nullptr)
        return 0;
    const Geometry& g = f->geometry();
    *position = g.vertices()[static_cast<size_t>(c->vertex)];
    *normal = g.validNormal(c->normal) ? g.normals()[static_cast<size_t>(c->normal)]
                                       : g.faceNormals()[static_cast<size_t>(f->index())];
    return 1;
}

int32_t d3dGetVertexCountFC(Handle face) {
    FaceObject* f = faceOf(face);
    return f ? f->geometry().faces()[static_cast<size_t>(f->index())].cornerCount : 0;
}

// Returns the shared-geometry vertex index of corner which, or -1 when the face or corner does not
// exist.
int32_t d3dGetVertexIndex(Handle face, int32_t which) {
    FaceObject* f = faceOf(face);
    const Corner* c = f ? cornerOf(*f, which) : nullptr;
    return c ? c->vertex : -1;
}

// Texture coordinates are stored per vertex, so corners of different faces that share a vertex
// read the same u, v.
int32_t d3dGetTextureCoordFC(Handle face, int32_t index, float* u, float* v) {
    FaceObject* f = faceOf(face);
    const Corner* c = f ? cornerOf(*f, index) : nullptr;
    if (c == nullptr || u == nullptr || v == nullptr)
        return 0;
    const TexCoord uv = f->geometry().texCoords()[static_cast<size_t>(c->vertex)];
    *u = uv.u;
    *v = uv.v;
    return 1;
}

// Writing by vertex index changes the coordinate for every face using that vertex, not only this
// face.
int32_t d3dSetTextureCoordFC(Handle face, int32_t index, float u, float v) {
    FaceObject* f = faceOf(face);
    const Corner* c = f ? cornerOf(*f, index) : nullptr;
    if (c == nullptr)
        return 0;
    f->geometry().setTexCoord(c->vertex, {u, v});
    return 1;
}

Handle d3dGetMaterialFC(Handle face) {
    FaceObject* f = faceOf(face);
    return f ? newReference(f->geometry().faces()[static_cast<size_t>(f->index())].material.get())
             : 0;
}

// 0 clears the face's material; an unknown nonzero handle fails with the face unchanged.
int32_t d3dSetMaterialFC(Handle face, Handle material) {
    FaceObject* f = faceOf(face);
    MaterialObject* m = find<MaterialObject>(material);
    if (f == nullptr || (material != 0 && m == nullptr))
        return 0;
    f->geometry().face(f->index()).material = Ref<MaterialObject>(m);
    return 1;
}

Handle d3dGetTextureFC(Handle face) {
    FaceObject* f = faceOf(face);
    return f ? newReference(f->geometry().faces()[static_cast<size_t>(f->index())].texture.get())
             : 0;
}

// Same rule for textures: 0 clears, and an unknown nonzero handle fails with no change.
int32_t d3dSetTextureFC(Handle face, Handle texture) {
    FaceObject* f = faceOf(face);
    TextureObject* t = find<TextureObject>(texture);
    if (f == nullptr || (texture != 0 && t == nullptr))
        return 0;
    f->geometry().face(f->index()).texture = Ref<TextureObject>(t);
    return 1;
}

// The wrap flags are stored as bools and reported as ints through success.
int32_t d3dGetTextureTopoFC(Handle face, int32_t* wrapU, int32_t* wrapV) {
    FaceObject* f = faceOf(face);
    if (f == nullptr || wrapU == nullptr || wrapV == nullptr)
        return 0;
    const FaceRecord& r = f->geometry().faces()[static_cast<size_t>(f->index())];
    *wrapU = success(r.wrapU);
    *wrapV = success(r.wrapV);
    return 1;
}

int32_t d3dSetTextureTopoFC(Handle face, int32_t wrapU, int32_t wrapV) {
    FaceObject* f = faceOf(face);
    if (f == nullptr)
        return 0;
    FaceRecord& r = f->geometry().face(f->index());
    // Any nonzero input turns wrapping on.
    r.wrapU = wrapU != 0;
    r.wrapV = wrapV != 0;
    return 1;
}

} // namespace hozokko::vexom
