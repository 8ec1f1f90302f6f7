// Polygon data of the engine: editing, merging, scaling and normal generation.
#include "platform/vexom/geometry.h"

#include <algorithm>
#include <tuple>

namespace hozokko::vexom {

// Newell's method, which also gives a usable normal for concave or slightly non-planar polygons.
// For the triangle (0,0,0),(1,0,0),(0,1,0), only the middle edge contributes, through z += 1*1, so
// the normal is (0,0,1).
Vector polygonNormal(std::span<const Vector> points) {
    Vector n;
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        const Vector& a = points[i];
        const Vector& b = points[(i + 1) % count];
        // Newell's sums, signed so that a triangle gives (p1 - p0) x (p2 - p0).
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return normalised(n);
}

const std::vector<Vector>& Geometry::faceNormals() const {
    // The face normals and bounds are cached and rebuilt by updateDerived only when derivedValid_
    // is false.
    updateDerived();
    return faceNormals_;
}

Box Geometry::bounds() const {
    updateDerived();
    return bounds_;
}

void Geometry::updateDerived() const {
    // This is a const method that fills the cached members. Each face's normal comes from the
    // positions of its corners' vertices, and the box stays default when there are no vertices.
    if (derivedValid_)
        return;
    faceNormals_.resize(faces_.size());
    std::vector<Vector> points;
    for (size_t f = 0; f < faces_.size(); ++f) {
        points.clear();
        for (const Corner& c : cornersOf(static_cast<int32_t>(f)))
            points.push_back(vertices_[static_cast<size_t>(c.vertex)]);
        faceNormals_[f] = polygonNormal(points);
    }
    bounds_ = Box{};
    if (!vertices_.empty()) {
        bounds_.min = bounds_.max = vertices_.front();
        for (const Vector& v : vertices_) {
            bounds_.min = {std::min(bounds_.min.x, v.x), std::min(bounds_.min.y, v.y),
                           std::min(bounds_.min.z, v.z)};
            bounds_.max = {std::max(bounds_.max.x, v.x), std::max(bounds_.max.y, v.y),
                           std::max(bounds_.max.z, v.z)};
        }
    }
    derivedValid_ = true;
}

void Geometry::clear() {
    vertices_.clear();
    normals_.clear();
    texCoords_.clear();
    colours_.clear();
    corners_.clear();
    faces_.clear();
    changed();
}

int32_t Geometry::addVertex(Vector position) {
    // Each new vertex gets a default texture coordinate and opaque white, so the three per-vertex
    // arrays stay the same length.
    vertices_.push_back(position);
    texCoords_.push_back({});
    colours_.push_back(0xFFFFFFFF);
    changed();
    return vertexCount() - 1;
}

int32_t Geometry::addNormal(Vector normal) {
    normals_.push_back(normal);
    // Adding or setting normals, texture coordinates or colours does not call changed(), because
    // the cached normals and bounds depend only on positions and faces.
    return normalCount() - 1;
}

void Geometry::setVertex(int32_t index, Vector position) {
    vertices_[static_cast<size_t>(index)] = position;
    changed();
}

void Geometry::setNormal(int32_t index, Vector normal) {
    normals_[static_cast<size_t>(index)] = normal;
}

void Geometry::setTexCoord(int32_t vertex, TexCoord uv) {
    texCoords_[static_cast<size_t>(vertex)] = uv;
}

void Geometry::setVertexColour(int32_t vertex, Colour colour) {
    colours_[static_cast<size_t>(vertex)] = colour;
}

void Geometry::reserve(size_t vertices, size_t normals, size_t corners, size_t faces) {
    vertices_.reserve(vertices);
    texCoords_.reserve(vertices);
    colours_.reserve(vertices);
    normals_.reserve(normals);
    corners_.reserve(corners);
    faces_.reserve(faces);
}

int32_t Geometry::addFace(Colour colour) {
    FaceRecord face;
    // A new face starts at the end of the corner list with no corners; addCorner fills it.
    face.firstCorner = static_cast<int32_t>(corners_.size());
    face.colour = colour;
    faces_.push_back(std::move(face));
    changed();
    return faceCount() - 1;
}

void Geometry::addCorner(int32_t faceIndex, Corner corner) {
    FaceRecord& f = faces_[static_cast<size_t>(faceIndex)];
    const int32_t at = f.firstCorner + f.cornerCount;
    // The corner goes at the end of this face's own run, so faces can be filled in any order. If
    // face 0 holds corners 0 and 1 and face 1 starts at 2, a new corner for face 0 goes in at 2
    // and face 1 moves to 3.
    corners_.insert(corners_.begin() + at, corner);
    ++f.cornerCount;
    // Faces after this one move up by the inserted corner.
    for (size_t i = static_cast<size_t>(faceIndex) + 1; i < faces_.size(); ++i)
        ++faces_[i].firstCorner;
    changed();
}

void Geometry::setAllColours(Colour colour) {
    for (FaceRecord& f : faces_)
        f.colour = colour;
    // Both face colours and per-vertex colours are overwritten.
    std::fill(colours_.begin(), colours_.end(), colour);
}

void Geometry::setAllTextures(const Ref<TextureObject>& texture) {
    for (FaceRecord& f : faces_)
        f.texture = texture;
}

void Geometry::setAllMaterials(const Ref<MaterialObject>& material) {
    for (FaceRecord& f : faces_)
        f.material = material;
}

void Geometry::setAllTopology(bool wrapU, bool wrapV) {
    for (FaceRecord& f : faces_) {
        f.wrapU = wrapU;
        f.wrapV = wrapV;
    }
}

void Geometry::scale(Vector s) {
    // For example, s=(2,1,1) turns a normal (1,1,0) into (0.5,1,0) before normalising. Zero
    // normals are skipped because they have no direction.
    for (Vector& v : vertices_)
        v = {v.x * s.x, v.y * s.y, v.z * s.z};
    // Normals follow the inverse scale so they stay perpendicular; a zero
    // factor flattens the object and leaves its normals as they were.
    if (s.x != 0 && s.y != 0 && s.z != 0)
        for (Vector& n : normals_)
            if (!(n == Vector{}))
                n = normalised({n.x / s.x, n.y / s.y, n.z / s.z});
    changed();
}

void Geometry::translate(Vector offset) {
    for (Vector& v : vertices_)
        v = v + offset;
    changed();
}

void Geometry::transform(const Matrix& m) {
    for (Vector& v : vertices_)
        v = transformPoint(v, m);
    // Positions use m itself, while normals use normalMatrix(m) and are renormalised.
    const Matrix nm = normalMatrix(m);
    for (Vector& n : normals_)
        if (!(n == Vector{}))
            n = normalised(transformDirection(n, nm));
    changed();
}

void Geometry::append(const Geometry& other, const Matrix* transform) {
    // The other geometry's indices are shifted by this geometry's counts taken before appending. A
    // corner normal of -1 means none and stays -1, and each face's firstCorner moves by
    // cornerBase.
    const int32_t vertexBase = vertexCount();
    const int32_t normalBase = normalCount();
    const int32_t cornerBase = static_cast<int32_t>(corners_.size());
    const Matrix nm = transform ? normalMatrix(*transform) : Matrix{};
    for (const Vector& v : other.vertices_)
        vertices_.push_back(transform ? transformPoint(v, *transform) : v);
    texCoords_.insert(texCoords_.end(), other.texCoords_.begin(), other.texCoords_.end());
    colours_.insert(colours_.end(), other.colours_.begin(), other.colours_.end());
    for (const Vector& n : other.normals_)
        normals_.push_back(transform && !(n == Vector{}) ? normalised(transformDirection(n, nm))
                                                         : n);
    for (const Corner& c : other.corners_)
        corners_.push_back({c.vertex + vertexBase, c.normal < 0 ? -1 : c.normal + normalBase});
    for (const FaceRecord& f : other.faces_) {
        // The face copies keep the same texture and material references as the other geometry's
        // faces.
        FaceRecord copy = f;
        copy.firstCorner += cornerBase;
        faces_.push_back(std::move(copy));
    }
    changed();
}

void Geometry::generateNormals(bool useCrease, float creaseAngle, bool mergeEqualPositions) {
    // Each corner gets the normalised sum of the face normals around its vertex, leaving out faces
    // beyond the crease angle when useCrease is set. normals_ is rebuilt from scratch.
    const std::vector<Vector>& faceNormal = faceNormals();
    const size_t vertexTotal = vertices_.size();

    // Which vertex stands for each vertex: itself, or with merging the first
    // vertex at the same position.
    std::vector<int32_t> representative(vertexTotal);
    for (size_t i = 0; i < vertexTotal; ++i)
        representative[i] = static_cast<int32_t>(i);
    // Sorting by position and then index puts equal positions together, lowest index first. Each
    // following exact match takes the previous vertex's representative, so all vertices at one
    // position share the first one.
    if (mergeEqualPositions) {
        std::vector<int32_t> order(representative);
        auto key = [&](int32_t i) {
            const Vector& v = vertices_[static_cast<size_t>(i)];
            return std::tuple(v.x, v.y, v.z, i);
        };
        std::sort(order.begin(), order.end(),
                  [&](int32_t a, int32_t b) { return key(a) < key(b); });
        for (size_t k = 1; k < order.size(); ++k) {
            const Vector& a = vertices_[static_cast<size_t>(order[k - 1])];
            const Vector& b = vertices_[static_cast<size_t>(order[k])];
            if (a == b)
                representative[static_cast<size_t>(order[k])] =
                    representative[static_cast<size_t>(order[k - 1])];
        }
    }

    // Faces around each representative vertex, in face order (a compact
    // table: offsets into one list).
    std::vector<int32_t> offsets(vertexTotal + 1, 0);
    for (int32_t f = 0; f < faceCount(); ++f)
        for (const Corner& c : cornersOf(f))
            ++offsets[static_cast<size_t>(representative[static_cast<size_t>(c.vertex)]) + 1];
    for (size_t i = 0; i < vertexTotal; ++i)
        offsets[i + 1] += offsets[i];
    std::vector<int32_t> facesAround(static_cast<size_t>(offsets[vertexTotal]));
    std::vector<int32_t> fill(offsets.begin(), offsets.end() - 1);
    // Faces are visited in increasing order, so a face that uses a representative more than once
    // lands in consecutive entries. The previous-face check in cornerNormal depends on this.
    for (int32_t f = 0; f < faceCount(); ++f)
        for (const Corner& c : cornersOf(f))
            facesAround[static_cast<size_t>(
                fill[static_cast<size_t>(representative[static_cast<size_t>(c.vertex)])]++)] = f;

    // The crease angle is clamped to [0, pi]. With 0.5 radians the cosine is about 0.878, so a
    // neighbour at 60 degrees (cosine 0.5) is excluded, while the corner's own face always counts.
    const float cosCrease = std::cos(std::clamp(creaseAngle, 0.0f, 3.14159265f));
    auto cornerNormal = [&](int32_t vertex, int32_t face) {
        const Vector own = faceNormal[static_cast<size_t>(face)];
        const size_t r = static_cast<size_t>(representative[static_cast<size_t>(vertex)]);
        Vector sum;
        int32_t previous = -1;
        for (int32_t k = offsets[r]; k < offsets[r + 1]; ++k) {
            const int32_t g = facesAround[static_cast<size_t>(k)];
            if (g == previous)
                continue; // a face that uses the vertex twice counts once
            previous = g;
            const Vector other = faceNormal[static_cast<size_t>(g)];
            if (!useCrease || g == face || dot(own, other) >= cosCrease)
                sum = sum + other;
        }
        return normalised(sum);
    };

    // Slot v holds the first normal computed for vertex v, and the corner's normal is set to v.
    // Different normals for the same vertex go into slots past vertexTotal, chained through
    // nextExtra, which is indexed by slot minus vertexTotal.
    std::vector<Vector> result(vertexTotal);
    std::vector<bool> assigned(vertexTotal, false);
    // Extra normals of each vertex as a linked list through `nextExtra`.
    std::vector<int32_t> firstExtra(vertexTotal, -1);
    std::vector<int32_t> nextExtra;
    for (int32_t f = 0; f < faceCount(); ++f) {
        const FaceRecord& face = faces_[static_cast<size_t>(f)];
        for (int32_t k = 0; k < face.cornerCount; ++k) {
            Corner& c = corners_[static_cast<size_t>(face.firstCorner + k)];
            const Vector n = cornerNormal(c.vertex, f);
            const size_t v = static_cast<size_t>(c.vertex);
            // An exactly equal normal reuses the existing slot, so a smooth vertex ends up with
            // just one normal.
            if (!assigned[v] || result[v] == n) {
                result[v] = n;
                assigned[v] = true;
                c.normal = c.vertex;
                continue;
            }
            int32_t found = firstExtra[v];
            while (found >= 0 && !(result[static_cast<size_t>(found)] == n))
                found = nextExtra[static_cast<size_t>(found) - vertexTotal];
            if (found < 0) {
                found = static_cast<int32_t>(result.size());
                result.push_back(n);
                nextExtra.push_back(firstExtra[v]);
                firstExtra[v] = found;
            }
            c.normal = found;
        }
    }
    // Every corner was given a new index above, so no old normal index survives. Vertices that no
    // corner uses keep a zero normal.
    normals_ = std::move(result);
}

} // namespace hozokko::vexom
