// The polygon data every visual draws from: vertices, normals, per-vertex
// texture coordinates and colours, and faces whose corners name a vertex and
// a normal. Mesh builders hold one; mesh groups and loaded meshes make one.
#pragma once

#include <span>
#include <vector>

#include "platform/vexom/material_texture.h"
#include "platform/vexom/vector_math.h"

namespace hozokko::vexom {

struct TexCoord {
    float u = 0, v = 0;
};

struct Corner {
    int32_t vertex = 0;
    int32_t normal = -1; // -1: the face's own normal
};

struct FaceRecord {
    int32_t firstCorner = 0;
    int32_t cornerCount = 0;
    Colour colour = 0xFFFFFFFF;
    Ref<TextureObject> texture;
    Ref<MaterialObject> material;
    bool wrapU = false;
    bool wrapV = false;
};

class Geometry {
public:
    // How it is drawn (combined with the device's quality by the renderer).
    int32_t quality = qualityGouraud;
    bool perspective = false;
    // Corner colours come from the vertices instead of the faces.
    bool vertexColours = false;

    const std::vector<Vector>& vertices() const { return vertices_; }
    const std::vector<Vector>& normals() const { return normals_; }
    const std::vector<TexCoord>& texCoords() const { return texCoords_; }
    const std::vector<Colour>& colours() const { return colours_; }
    const std::vector<Corner>& corners() const { return corners_; }
    const std::vector<FaceRecord>& faces() const { return faces_; }
    std::span<const Corner> cornersOf(int32_t face) const {
        const FaceRecord& f = faces_[static_cast<size_t>(face)];
        return {corners_.data() + f.firstCorner, static_cast<size_t>(f.cornerCount)};
    }
    int32_t vertexCount() const { return static_cast<int32_t>(vertices_.size()); }
    int32_t normalCount() const { return static_cast<int32_t>(normals_.size()); }
    int32_t faceCount() const { return static_cast<int32_t>(faces_.size()); }
    bool validVertex(int32_t i) const { return i >= 0 && i < vertexCount(); }
    bool validNormal(int32_t i) const { return i >= 0 && i < normalCount(); }
    bool validFace(int32_t i) const { return i >= 0 && i < faceCount(); }

    // Geometric unit normal of each face (the front side is the one whose
    // corners run clockwise as seen), and the bounding box of all vertices.
    const std::vector<Vector>& faceNormals() const;
    Box bounds() const;

    void clear();
    int32_t addVertex(Vector position);
    int32_t addNormal(Vector normal);
    void setVertex(int32_t index, Vector position);
    void setNormal(int32_t index, Vector normal);
    void setTexCoord(int32_t vertex, TexCoord uv);
    void setVertexColour(int32_t vertex, Colour colour);
    void reserve(size_t vertices, size_t normals, size_t corners, size_t faces);

    // A new empty face; returns its index.
    int32_t addFace(Colour colour = 0xFFFFFFFF);
    // Appends a corner to a face (in place for any face, not only the last).
    void addCorner(int32_t face, Corner corner);
    FaceRecord& face(int32_t index) { return faces_[static_cast<size_t>(index)]; }

    // Whole-object changes.
    void setAllColours(Colour colour);
    void setAllTextures(const Ref<TextureObject>& texture);
    void setAllMaterials(const Ref<MaterialObject>& material);
    void setAllTopology(bool wrapU, bool wrapV);
    void scale(Vector factors);
    void translate(Vector offset);
    void transform(const Matrix& m);

    // Appends another geometry (optionally transformed), keeping its faces'
    // colours, textures and materials.
    void append(const Geometry& other, const Matrix* transform = nullptr);

    // Replaces the normals by averages of the face normals around each vertex.
    // Without the crease angle every face at a vertex counts; with it only
    // faces whose normals are within the angle of the corner's own face.
    // Normal i belongs to vertex i (as seen from the first face using it);
    // corners that need a different normal get extra normals after those.
    // `mergeEqualPositions` treats vertices at the same place as one.
    void generateNormals(bool useCrease, float creaseAngle, bool mergeEqualPositions);

private:
    void changed() { derivedValid_ = false; }
    void updateDerived() const;

    std::vector<Vector> vertices_;
    std::vector<Vector> normals_;
    std::vector<TexCoord> texCoords_;
    std::vector<Colour> colours_;
    std::vector<Corner> corners_;
    std::vector<FaceRecord> faces_;

    mutable bool derivedValid_ = false;
    mutable std::vector<Vector> faceNormals_;
    mutable Box bounds_;
};

// Unit normal of a polygon by Newell's method (robust for non-planar and
// partly degenerate polygons); zero when the polygon has no area.
Vector polygonNormal(std::span<const Vector> points);

} // namespace hozokko::vexom
