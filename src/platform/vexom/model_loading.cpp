// Mesh files to engine objects and back.
#include "platform/vexom/model_loading.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/vexom/bmp_reader.h"

namespace hozokko::vexom {

Ref<TextureObject> loadTextureFile(const std::string& name, const SearchPath* searchPath,
                                   ObjectTable& table) {
    // An empty path means the file was not found. This and a failed read both give an empty
    // reference.
    const std::string path = resolveFile(name, searchPath);
    if (path.empty())
        return {};
    std::optional<RgbaImage> picture = readBmp(path);
    if (!picture)
        return {};
    auto texture = make<TextureObject>(table, std::move(*picture));
    // The name is stored as given rather than the resolved path, so xMeshFromGeometry writes the
    // same name back as the texture file.
    texture->fileName = name;
    return texture;
}

const XMesh* selectMesh(const XFile& file, const void* selector, int32_t options) {
    const std::vector<const XMesh*> meshes = allMeshes(file);
    // When both option bits are set, the name takes precedence over the position.
    if (options & loadByName) {
        if (selector == nullptr)
            return nullptr;
        const char* name = static_cast<const char*>(selector);
        for (const XMesh* mesh : meshes)
            if (mesh->name == name)
                return mesh;
        return nullptr;
    }
    if (options & loadByPosition) {
        if (selector == nullptr)
            return nullptr;
        // The selector is read as an int32_t here, so a caller using loadByPosition must pass the
        // address of one.
        const int32_t position = *static_cast<const int32_t*>(selector);
        if (position < 0 || static_cast<size_t>(position) >= meshes.size())
            return nullptr;
        return meshes[static_cast<size_t>(position)];
    }
    return meshes.empty() ? nullptr : meshes.front();
}

// Uses the same selection rules as selectMesh, but over top-level objects. A frame is matched by
// its frame's name and a mesh object by its mesh's name.
const XObject* selectObject(const XFile& file, const void* selector, int32_t options) {
    if (options & loadByName) {
        if (selector == nullptr)
            return nullptr;
        const char* name = static_cast<const char*>(selector);
        for (const XObject& object : file.objects)
            if ((object.isFrame ? object.frame.name : object.mesh.name) == name)
                return &object;
        return nullptr;
    }
    if (options & loadByPosition) {
        if (selector == nullptr)
            return nullptr;
        const int32_t position = *static_cast<const int32_t*>(selector);
        if (position < 0 || static_cast<size_t>(position) >= file.objects.size())
            return nullptr;
        return &file.objects[static_cast<size_t>(position)];
    }
    return file.objects.empty() ? nullptr : &file.objects.front();
}

namespace {

Colour colourOf(float r, float g, float b, float a) {
    // Clamps, then rounds to nearest: 0.5 gives 0.5*255+0.5 = 128. Alpha goes in the top byte,
    // then red, green, blue.
    auto byte = [](float f) { return static_cast<Colour>(std::clamp(f, 0.0f, 1.0f) * 255 + 0.5f); };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

} // namespace

void geometryFromXMesh(const XMesh& mesh, const SearchPath* searchPath, ObjectTable& table,
                       Geometry& out) {
    out.clear();
    for (const Vector& v : mesh.vertices)
        out.addVertex(v);
    for (const Vector& n : mesh.normals)
        out.addNormal(n);
    // Texture coordinates are taken only when there is exactly one per vertex. Otherwise none are
    // set.
    if (mesh.texCoords.size() == mesh.vertices.size())
        for (size_t i = 0; i < mesh.texCoords.size(); ++i)
            out.setTexCoord(static_cast<int32_t>(i),
                            {mesh.texCoords[i].first, mesh.texCoords[i].second});
    for (const auto& [index, colour] : mesh.vertexColours)
        out.setVertexColour(index, colour);

    struct Look {
        Colour colour;
        Ref<MaterialObject> material;
        Ref<TextureObject> texture;
    };
    // One look is built per file material and shared by every face that names it, so those faces
    // point at the same MaterialObject and TextureObject. A texture that fails to load leaves its
    // look untextured.
    std::vector<Look> looks;
    for (const XMaterial& m : mesh.materials) {
        Look look{colourOf(m.red, m.green, m.blue, m.alpha), make<MaterialObject>(table), {}};
        look.material->power = m.power;
        look.material->specular = m.specular;
        look.material->emissive = m.emissive;
        if (!m.textureFile.empty())
            look.texture = loadTextureFile(m.textureFile, searchPath, table);
        looks.push_back(std::move(look));
    }
    // Face normals are per-face lists of normal indices that parallel the face's vertex indices.
    // When the file has none, corners get -1 and so use the face's own normal.
    const bool withNormals = !mesh.faceNormals.empty();
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
        const int32_t face = out.addFace();
        if (f < mesh.faceMaterials.size()) {
            // A negative index becomes a huge size_t and fails the range check. Faces with no
            // valid material keep addFace's white and have no material or texture.
            const size_t m = static_cast<size_t>(mesh.faceMaterials[f]);
            if (m < looks.size()) {
                FaceRecord& record = out.face(face);
                record.colour = looks[m].colour;
                record.material = looks[m].material;
                record.texture = looks[m].texture;
            }
        }
        for (size_t k = 0; k < mesh.faces[f].size(); ++k)
            out.addCorner(face, {mesh.faces[f][k], withNormals ? mesh.faceNormals[f][k] : -1});
    }
}

XMesh xMeshFromGeometry(const Geometry& g, const std::string& name) {
    XMesh mesh;
    mesh.name = name;
    mesh.vertices = g.vertices();
    mesh.normals = g.normals();
    for (const TexCoord& uv : g.texCoords())
        mesh.texCoords.push_back({uv.u, uv.v});
    // Faces are grouped into file materials by colour together with the identity of the material
    // and texture objects. Distinct objects with equal values therefore still become separate file
    // materials.
    std::map<std::tuple<Colour, Object*, Object*>, int32_t> lookIndex;
    bool anyNormal = false;
    for (int32_t f = 0; f < g.faceCount(); ++f) {
        const FaceRecord& face = g.faces()[static_cast<size_t>(f)];
        std::vector<int32_t> vertices, normals;
        for (const Corner& c : g.cornersOf(f)) {
            vertices.push_back(c.vertex);
            int32_t n = c.normal;
            if (g.validNormal(n)) {
                anyNormal = true;
            } else {
                // Corners without a normal of their own use the face's.
                mesh.normals.push_back(g.faceNormals()[static_cast<size_t>(f)]);
                n = static_cast<int32_t>(mesh.normals.size() - 1);
            }
            normals.push_back(n);
        }
        mesh.faces.push_back(std::move(vertices));
        mesh.faceNormals.push_back(std::move(normals));

        const auto key = std::tuple(face.colour, static_cast<Object*>(face.material.get()),
                                    static_cast<Object*>(face.texture.get()));
        // A triple seen for the first time gets the next material index. A repeated triple reuses
        // the index it was given first.
        auto [it, added] = lookIndex.try_emplace(key, static_cast<int32_t>(mesh.materials.size()));
        if (added) {
            XMaterial m;
            // Unpacks the colour as alpha in the top byte, then red, green and blue, mirroring
            // colourOf.
            m.alpha = static_cast<float>(face.colour >> 24) / 255.0f;
            m.red = static_cast<float>((face.colour >> 16) & 255) / 255.0f;
            m.green = static_cast<float>((face.colour >> 8) & 255) / 255.0f;
            m.blue = static_cast<float>(face.colour & 255) / 255.0f;
            if (face.material) {
                m.power = face.material->power;
                m.specular = face.material->specular;
                m.emissive = face.material->emissive;
            }
            if (face.texture)
                m.textureFile = face.texture->fileName;
            mesh.materials.push_back(std::move(m));
        }
        mesh.faceMaterials.push_back(it->second);
    }
    // When no corner had a normal of its own, every normal is dropped, including the appended face
    // normals, so the file is written without normals.
    if (!anyNormal) {
        mesh.normals.clear();
        mesh.faceNormals.clear();
    }
    return mesh;
}

namespace {

Ref<BuilderObject> builderFrom(const XMesh& mesh, const SharedSearchPath& searchPath,
                               ObjectTable& table) {
    // The builder is made in the given table, keeps the shared search path and takes the mesh's
    // name.
    auto builder = make<BuilderObject>(table);
    builder->searchPath = searchPath;
    builder->name = mesh.name;
    geometryFromXMesh(mesh, searchPath.get(), table, builder->geometry);
    return builder;
}

// Copies the source frame tree recursively. Each child is made in its parent's table and gets the
// same search path. An empty source name leaves the frame's current name.
void fillFrame(FrameObject& frame, const XFrame& source, const SharedSearchPath& searchPath) {
    frame.local = source.transform;
    if (!source.name.empty())
        frame.name = source.name;
    for (const XMesh& mesh : source.meshes)
        frame.visuals.push_back(builderFrom(mesh, searchPath, frame.table()));
    for (const XFrame& sub : source.frames) {
        auto child = make<FrameObject>(frame.table());
        child->searchPath = searchPath;
        fillFrame(*child, sub, searchPath);
        // A child is attached only after its whole subtree has been filled.
        frame.addChild(child);
    }
}

} // namespace

void loadIntoFrame(FrameObject& frame, const XObject& object, const SharedSearchPath& searchPath) {
    if (object.isFrame)
        fillFrame(frame, object.frame, searchPath);
    else
        frame.visuals.push_back(builderFrom(object.mesh, searchPath, frame.table()));
}

std::optional<std::string> loadMeshGeometry(const std::string& file, const SearchPath* searchPath,
                                            const void* selector, int32_t options,
                                            ObjectTable& table, Geometry& out) {
    // The geometry is touched only after the file resolves, reads and yields the selected mesh, so
    // any failure leaves it unchanged.
    const std::string path = resolveFile(file, searchPath);
    if (path.empty())
        return std::nullopt;
    const std::optional<XFile> content = readXFile(path);
    if (!content)
        return std::nullopt;
    const XMesh* mesh = selectMesh(*content, selector, options);
    if (mesh == nullptr)
        return std::nullopt;
    geometryFromXMesh(*mesh, searchPath, table, out);
    // Returns the selected mesh's name, which may be empty.
    return mesh->name;
}

} // namespace hozokko::vexom
