// The DirectX text mesh format ("xof 0302txt 0032"): meshes with normals,
// texture coordinates, vertex colours and material lists, and frames with
// transforms. Reading keeps what the engine draws and skips the rest
// (templates, animations, unknown objects); writing produces what reading
// takes back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/vexom/material_texture.h"
#include "platform/vexom/vexom_types.h"

namespace hozokko::vexom {

struct XMaterial {
    std::string name;
    float red = 1, green = 1, blue = 1, alpha = 1;
    float power = 0;
    ColourValue specular, emissive;
    std::string textureFile;
};

struct XMesh {
    std::string name;
    std::vector<Vector> vertices;
    std::vector<std::vector<int32_t>> faces;
    std::vector<Vector> normals;                    // empty when the file has none
    std::vector<std::vector<int32_t>> faceNormals;  // normal index per face corner
    std::vector<std::pair<float, float>> texCoords; // per vertex, or empty
    std::vector<std::pair<int32_t, Colour>> vertexColours;
    std::vector<int32_t> faceMaterials; // per face, or empty
    std::vector<XMaterial> materials;
};

struct XFrame {
    std::string name;
    Matrix transform;
    std::vector<XMesh> meshes;
    std::vector<XFrame> frames;
};

// One top-level object of the file: a frame or a mesh.
struct XObject {
    bool isFrame = false;
    XFrame frame;
    XMesh mesh;
};

struct XFile {
    std::vector<XObject> objects;
};

// The most values (numbers, references and objects inside meshes) that the
// meshes of one file may hold, each copy made through a frame's reference
// counted again: about 16 million, some hundreds of megabytes of geometry.
inline constexpr size_t xGeometryLimit = size_t{1} << 24;

// nullopt when the text is not a readable text mesh file or holds more
// geometry than the limit; `error`, when given, then says why in one line.
std::optional<XFile> parseXFile(const std::string& text, std::string* error = nullptr);
std::optional<XFile> readXFile(const std::string& path, std::string* error = nullptr);

// Every mesh of the file in order, those inside frames included.
std::vector<const XMesh*> allMeshes(const XFile& file);

struct XWriteOptions {
    bool normals = true;
    bool texCoords = true;
    bool materials = true;
    bool textureNames = true;
};
std::string writeXMesh(const XMesh& mesh, const XWriteOptions& options);

} // namespace hozokko::vexom
