// Engine API: mesh builders (vertices, normals, faces, looks, normal
// generation, merging, loading and saving).
#include "base/item_writer.h"
#include "platform/vexom/api_support.h"
#include "platform/vexom/model_loading.h"
#include "platform/vexom/scene_traversal.h"

namespace hozokko::vexom {

namespace {

// change receives only the builder's geometry. A handle that is not a builder returns 0 without
// calling it.
template <typename F> int32_t withBuilder(Handle builder, F&& change) {
    BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr)
        return 0;
    change(b->geometry);
    return 1;
}

} // namespace

int32_t d3dAddVertexMB(Handle builder, float x, float y, float z) {
    BuilderObject* b = find<BuilderObject>(builder);
    // Returns whatever addVertex gives, or -1 when the handle is not a builder. The same holds for
    // d3dAddNormal below.
    return b ? b->geometry.addVertex({x, y, z}) : -1;
}

int32_t d3dAddNormal(Handle builder, float x, float y, float z) {
    BuilderObject* b = find<BuilderObject>(builder);
    return b ? b->geometry.addNormal({x, y, z}) : -1;
}

int32_t d3dAddFaceIndexed(Handle builder, int32_t count, const int32_t* vertices,
                          const int32_t* normals) {
    BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr || count < 1 || vertices == nullptr)
        return -1;
    Geometry& g = b->geometry;
    // Every index is checked before the face is created, so one bad index leaves no partial face
    // behind. A normal of -1 means that corner has no normal.
    for (int32_t k = 0; k < count; ++k)
        if (!g.validVertex(vertices[k]) ||
            (normals != nullptr && normals[k] != -1 && !g.validNormal(normals[k])))
            return -1;
    const int32_t face = g.addFace();
    for (int32_t k = 0; k < count; ++k)
        g.addCorner(face, {vertices[k], normals ? normals[k] : -1});
    return face;
}

int32_t d3dAddMesh(Handle builder, Handle mesh) {
    BuilderObject* b = find<BuilderObject>(builder);
    const MeshObject* m = find<MeshObject>(mesh);
    if (b == nullptr || m == nullptr)
        return 0;
    // Appends the mesh's geometries one after another, in index order.
    for (int32_t g = 0; g < m->geometryCount(); ++g)
        b->geometry.append(*m->geometryAt(g));
    return 1;
}

int32_t d3dAddMeshBuilder(Handle builder, Handle other) {
    BuilderObject* b = find<BuilderObject>(builder);
    const BuilderObject* o = find<BuilderObject>(other);
    if (b == nullptr || o == nullptr)
        return 0;
    if (b == o) {
        // Appending a geometry to itself would read from the same storage it is growing, so a copy
        // is appended instead.
        const Geometry copy = o->geometry;
        b->geometry.append(copy);
    } else {
        b->geometry.append(o->geometry);
    }
    return 1;
}

int32_t d3dAddFace(Handle builder, Handle face) {
    BuilderObject* b = find<BuilderObject>(builder);
    FaceObject* f = find<FaceObject>(face);
    if (b == nullptr || f == nullptr)
        return 0;
    // The Ref holds the builder while moveInto runs. When the face already belongs to another
    // builder, a clone is moved instead and the original keeps its place.
    const Ref<BuilderObject> target(b);
    if (f->moveInto(target) >= 0)
        return 1;
    // A face of a builder already: the builder gets a copy of it.
    Ref<Object> copy = f->cloneObject();
    return success(static_cast<FaceObject*>(copy.get())->moveInto(target) >= 0);
}

int32_t d3dAddFrame(Handle builder, Handle frame) {
    BuilderObject* b = find<BuilderObject>(builder);
    FrameObject* f = find<FrameObject>(frame);
    if (b == nullptr || f == nullptr)
        return 0;
    // The frame's contents as its parent sees them.
    std::vector<VisualInstance> instances;
    collectVisuals(*f, instances);
    const Matrix toParent = affineInverse(parentWorld(*f));
    std::vector<Geometry> copies;
    for (const VisualInstance& i : instances)
        copies.push_back(*i.geometry); // the builder itself may be among them
    // The appending starts only once every copy exists, so changes to b->geometry cannot affect
    // what is read. instance world times the inverse of the parent's world puts each copy in the
    // parent's space.
    for (size_t k = 0; k < copies.size(); ++k) {
        const Matrix m = instances[k].world * toParent;
        b->geometry.append(copies[k], &m);
    }
    return 1;
}

int32_t d3dSetColorMB(Handle builder, Colour colour) {
    return withBuilder(builder, [&](Geometry& g) { g.setAllColours(colour); });
}

int32_t d3dGetColorSource(Handle builder) {
    const BuilderObject* b = find<BuilderObject>(builder);
    // A missing builder reports colourFromFace.
    return b && b->geometry.vertexColours ? colourFromVertex : colourFromFace;
}

int32_t d3dSetColorSource(Handle builder, int32_t source) {
    // Only the face and vertex colour sources are accepted; any other value returns 0.
    if (source != colourFromFace && source != colourFromVertex)
        return 0;
    return withBuilder(builder, [&](Geometry& g) { g.vertexColours = source == colourFromVertex; });
}

Handle d3dCreateFaceMB(Handle builder) {
    BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr)
        return 0;
    // The new face starts empty. The returned face object refers to the builder and to this index.
    const int32_t index = b->geometry.addFace();
    return giveOut(make<FaceObject>(b->table(), Ref<BuilderObject>(b), index));
}

Handle d3dCreateMeshMB(Handle builder) {
    const BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr)
        return 0;
    auto mesh = make<MeshObject>(b->table());
    // The builder is reached through a const pointer, so building the mesh reads its geometry
    // without changing it.
    mesh->buildFrom(b->geometry);
    return giveOut(std::move(mesh));
}

Handle d3dGetFace(Handle builder, int32_t index) {
    BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr || !b->geometry.validFace(index))
        return 0;
    return giveOut(make<FaceObject>(b->table(), Ref<BuilderObject>(b), index));
}

int32_t d3dGetFaceCount(Handle builder) {
    const BuilderObject* b = find<BuilderObject>(builder);
    return b ? b->geometry.faceCount() : 0;
}

int32_t d3dGenerateNormals(Handle builder) {
    // Plain generation: no crease angle and no precompact step.
    return withBuilder(builder, [](Geometry& g) { g.generateNormals(false, 0, false); });
}

int32_t d3dGenerateNormals2(Handle builder, float creaseAngle, int32_t flags) {
    return withBuilder(builder, [&](Geometry& g) {
        // Flag bits choose whether the crease angle is used and whether to precompact. creaseAngle
        // is passed even when its bit is clear.
        g.generateNormals((flags & normalsUseCreaseAngle) != 0, creaseAngle,
                          (flags & normalsPrecompact) != 0);
    });
}

int32_t d3dGetBoxMB(Handle builder, Box* box) {
    const BuilderObject* b = find<BuilderObject>(builder);
    // An empty builder fails rather than returning a box.
    if (b == nullptr || box == nullptr || b->geometry.vertexCount() == 0)
        return 0;
    *box = b->geometry.bounds();
    return 1;
}

int32_t d3dGetVertexMB(Handle builder, int32_t index, Vector* position) {
    const BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr || position == nullptr || !b->geometry.validVertex(index))
        return 0;
    *position = b->geometry.vertices()[static_cast<size_t>(index)];
    return 1;
}

int32_t d3dSetVertex(Handle builder, int32_t index, float x, float y, float z) {
    BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr || !b->geometry.validVertex(index))
        return 0;
    b->geometry.setVertex(index, {x, y, z});
    return 1;
}

int32_t d3dGetVertexCountMB(Handle builder) {
    const BuilderObject* b = find<BuilderObject>(builder);
    return b ? b->geometry.vertexCount() : 0;
}

int32_t d3dGetNormalMB(Handle builder, int32_t index, Vector* normal) {
    const BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr || normal == nullptr || !b->geometry.validNormal(index))
        return 0;
    *normal = b->geometry.normals()[static_cast<size_t>(index)];
    return 1;
}

int32_t d3dSetNormal(Handle builder, int32_t index, float x, float y, float z) {
    BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr || !b->geometry.validNormal(index))
        return 0;
    b->geometry.setNormal(index, {x, y, z});
    return 1;
}

int32_t d3dGetNormalCount(Handle builder) {
    const BuilderObject* b = find<BuilderObject>(builder);
    return b ? b->geometry.normalCount() : 0;
}

int32_t d3dGetTextureCoordMB(Handle builder, int32_t index, float* u, float* v) {
    const BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr || u == nullptr || v == nullptr || !b->geometry.validVertex(index))
        return 0;
    // Texture coordinates are indexed by vertex, so the check uses the vertex index.
    const TexCoord uv = b->geometry.texCoords()[static_cast<size_t>(index)];
    *u = uv.u;
    *v = uv.v;
    return 1;
}

int32_t d3dSetTextureCoordMB(Handle builder, int32_t index, float u, float v) {
    BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr || !b->geometry.validVertex(index))
        return 0;
    b->geometry.setTexCoord(index, {u, v});
    return 1;
}

Colour d3dGetVertexColor(Handle builder, int32_t index) {
    const BuilderObject* b = find<BuilderObject>(builder);
    // A bad handle or index gives 0, which cannot be told apart from a stored colour of 0.
    if (b == nullptr || !b->geometry.validVertex(index))
        return 0;
    return b->geometry.colours()[static_cast<size_t>(index)];
}

int32_t d3dSetVertexColor(Handle builder, int32_t index, Colour colour) {
    BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr || !b->geometry.validVertex(index))
        return 0;
    b->geometry.setVertexColour(index, colour);
    return 1;
}

int32_t d3dLoadMB(Handle builder, const std::string& file, const void* selector, int32_t options) {
    BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr)
        return 0;
    // The loaded data goes into the builder's geometry. The returned name is adopted only when the
    // builder has no name yet.
    const auto name =
        loadMeshGeometry(file, b->searchPath.get(), selector, options, b->table(), b->geometry);
    if (!name)
        return 0;
    if (b->name.empty())
        b->name = *name;
    return 1;
}

int32_t d3dSaveMB(Handle builder, const std::string& file, int32_t, int32_t options) {
    const BuilderObject* b = find<BuilderObject>(builder);
    if (b == nullptr || file.empty())
        return 0;
    XWriteOptions write;
    // Bits 1, 2, 4 and 8 select the sections to write. For example, options 5 writes normals and
    // materials only. The third parameter is ignored.
    write.normals = (options & 1) != 0;
    write.texCoords = (options & 2) != 0;
    write.materials = (options & 4) != 0;
    write.textureNames = (options & 8) != 0;
    const std::string text = writeXMesh(xMeshFromGeometry(b->geometry, b->name), write);
    // A false or zero result from replaceFileAtomically counts as success.
    return success(!replaceFileAtomically(file, text));
}

int32_t d3dSetMaterialMB(Handle builder, Handle material) {
    MaterialObject* m = find<MaterialObject>(material);
    // Handle 0 clears the material on all faces. A non-zero handle that is not a material fails.
    if (material != 0 && m == nullptr)
        return 0;
    return withBuilder(builder, [&](Geometry& g) { g.setAllMaterials(Ref<MaterialObject>(m)); });
}

int32_t d3dSetTextureMB(Handle builder, Handle texture) {
    TextureObject* t = find<TextureObject>(texture);
    // The same rule holds for textures: handle 0 clears, and any other handle must be a texture.
    if (texture != 0 && t == nullptr)
        return 0;
    return withBuilder(builder, [&](Geometry& g) { g.setAllTextures(Ref<TextureObject>(t)); });
}

int32_t d3dSetTextureTopoMB(Handle builder, int32_t wrapU, int32_t wrapV) {
    return withBuilder(builder, [&](Geometry& g) { g.setAllTopology(wrapU != 0, wrapV != 0); });
}

int32_t d3dGetPerspective(Handle builder) {
    const BuilderObject* b = find<BuilderObject>(builder);
    return b ? success(b->geometry.perspective) : 0;
}

int32_t d3dSetPerspective(Handle builder, int32_t on) {
    return withBuilder(builder, [&](Geometry& g) { g.perspective = on != 0; });
}

int32_t d3dGetQualityMB(Handle builder) {
    const BuilderObject* b = find<BuilderObject>(builder);
    return b ? b->geometry.quality : 0;
}

int32_t d3dSetQualityMB(Handle builder, int32_t quality) {
    // Any quality value is stored; there is no range check.
    return withBuilder(builder, [&](Geometry& g) { g.quality = quality; });
}

int32_t d3dScaleMB(Handle builder, float sx, float sy, float sz) {
    // Scaling and translation below change the builder's vertices in place, with no matrix kept
    // for them.
    return withBuilder(builder, [&](Geometry& g) { g.scale({sx, sy, sz}); });
}

int32_t d3dTranslateMB(Handle builder, float x, float y, float z) {
    return withBuilder(builder, [&](Geometry& g) { g.translate({x, y, z}); });
}

} // namespace hozokko::vexom
