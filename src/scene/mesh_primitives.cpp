// Geometry primitives of MeshBuilder: the face methods and the shapes, with
// the vertex and face orders that fix their winding and texture indices.
#include <cmath>
#include <vector>

#include "base/rounding.h"
#include "platform/vexom/vexom.h"
#include "scene/mesh_builder.h"

namespace hozokko {

using namespace vexom;

namespace {

// The single-precision constants the shapes are built with.
constexpr float twoPi = 6.2831854820251465f;
constexpr float pi = 3.1415927410125732f;
// A ring of radius 0 is still built, a hair wide.
constexpr float zeroRadius = 1e-5f;

// The sign of a radius never moves the ring, only its size; a radius of 0 becomes zeroRadius so
// the ring still has distinct vertices, e.g. ringRadius(-2) = 2 and ringRadius(0) = 1e-5.
float ringRadius(float r) {
    const float magnitude = std::fabs(r);
    return magnitude == 0 ? zeroRadius : magnitude;
}

// The standard box faces over eight corners.
void addBoxFaces(MeshBuilder& builder) {
    // Six quads over corners 0..3 (one end) and 4..7 (the other), where corner i and corner i + 4
    // share x and y; the caller must have added exactly those eight vertices first.
    builder.AddFace({0, 1, 2, 3});
    builder.AddFace({3, 2, 6, 7});
    builder.AddFace({7, 6, 5, 4});
    builder.AddFace({4, 5, 1, 0});
    builder.AddFace({0, 3, 7, 4});
    builder.AddFace({5, 6, 2, 1});
}

// A missing entry reads as 0 instead of past the end, e.g. at({1, 2}, 5) = 0, so short coordinate
// spans give zero coordinates.
float at(std::span<const float> values, std::size_t i) {
    return i < values.size() ? values[i] : 0.0f;
}

} // namespace

// Shapes number their faces from vertex 0, so they only build into an empty builder; otherwise a
// warning titled "MeshBuilder." plus the method name is shown, false is returned and nothing is
// added.
bool MeshBuilder::requireEmpty(const char* method) {
    if (VertexCount() < 1)
        return true;
    messages().show("このメソッドはMeshBuilderオブジェクトが空の状態で実行してください。",
                    std::string("MeshBuilder.") + method, MessageIcon::warning);
    return false;
}

// Every corner refers to one newly added zero normal, so the face keeps a normal slot of its own;
// the face count minus one is the index of the face just added.
int32_t MeshBuilder::AddFace(std::span<const int32_t> vertexIndices) {
    const int32_t normal = AddNormal(0, 0, 0);
    const std::vector<int32_t> normals(vertexIndices.size(), normal);
    d3dAddFaceIndexed(lp(), static_cast<int32_t>(vertexIndices.size()), vertexIndices.data(),
                      normals.data());
    return FaceCount() - 1;
}

// The second face lists the corners backwards, e.g. {0, 1, 2, 3} and then {3, 2, 1, 0}, so both
// sides are front faces; the index returned is that of the reversed face.
int32_t MeshBuilder::AddFace2(std::span<const int32_t> vertexIndices) {
    AddFace(vertexIndices);
    const std::vector<int32_t> reversed(vertexIndices.rbegin(), vertexIndices.rend());
    return AddFace(reversed);
}

// The normal index is the vertex index, so the caller must already have added one normal per
// vertex in vertex order, as Cylinder and Sphere do; neighbouring faces then share corner normals.
int32_t MeshBuilder::AddCurvedFace(std::span<const int32_t> vertexIndices) {
    d3dAddFaceIndexed(lp(), static_cast<int32_t>(vertexIndices.size()), vertexIndices.data(),
                      vertexIndices.data());
    return FaceCount() - 1;
}

// Needs two normals per vertex, added in vertex order as Plot does for a two-sided curved grid:
// the front face uses normal 2v and the reversed face 2v + 1, e.g. vertex 3 uses normals 6 and 7.
int32_t MeshBuilder::AddCurvedFace2(std::span<const int32_t> vertexIndices) {
    const auto count = static_cast<int32_t>(vertexIndices.size());
    std::vector<int32_t> normals;
    normals.reserve(vertexIndices.size());
    for (int32_t v : vertexIndices)
        normals.push_back(2 * v);
    d3dAddFaceIndexed(lp(), count, vertexIndices.data(), normals.data());
    const std::vector<int32_t> reversed(vertexIndices.rbegin(), vertexIndices.rend());
    normals.clear();
    for (int32_t v : reversed)
        normals.push_back(2 * v + 1);
    d3dAddFaceIndexed(lp(), count, reversed.data(), normals.data());
    return FaceCount() - 1;
}

// a, b and c are half-extents along x, y and z, and a 0 for b or c takes a, so Cube(1) is 2 wide
// on every axis; corners 0..3 lie at z = -c and 4..7 at z = +c.
bool MeshBuilder::Cube(float a, float b, float c) {
    if (!requireEmpty("Cube"))
        return false;
    if (b == 0)
        b = a;
    if (c == 0)
        c = a;
    AddVertex(a, b, -c);
    AddVertex(a, -b, -c);
    AddVertex(-a, -b, -c);
    AddVertex(-a, b, -c);
    AddVertex(a, b, c);
    AddVertex(a, -b, c);
    AddVertex(-a, -b, c);
    AddVertex(-a, b, c);
    addBoxFaces(*this);
    GenerateNormals();
    return true;
}

// X[i] and Y[i] give corner i; the first four corners lie at z = -depth/2 and the last four at
// +depth/2, matching addBoxFaces; missing X or Y entries read as 0.
bool MeshBuilder::Cube2(std::span<const float> X, std::span<const float> Y, float depth) {
    if (!requireEmpty("Cube"))
        return false;
    for (std::size_t i = 0; i < 8; ++i)
        AddVertex(at(X, i), at(Y, i), i < 4 ? -depth / 2 : depth / 2);
    addBoxFaces(*this);
    GenerateNormals();
    return true;
}

// Ten vertices come from X, Y and Z, with missing entries read as 0; the eight faces below are six
// quads and two triangles over those indices.
bool MeshBuilder::nokoba(std::span<const float> X, std::span<const float> Y,
                         std::span<const float> Z) {
    if (!requireEmpty("Cube"))
        return false;
    for (std::size_t i = 0; i < 10; ++i)
        AddVertex(at(X, i), at(Y, i), at(Z, i));
    AddFace({6, 7, 2, 1});
    AddFace({6, 1, 0});
    AddFace({4, 3, 8, 9});
    AddFace({9, 5, 4});
    AddFace({5, 0, 1, 4});
    AddFace({1, 2, 3, 4});
    AddFace({9, 8, 7, 6});
    AddFace({9, 6, 0, 5});
    GenerateNormals();
    return true;
}

// Vertex 2i lies on the ring at y = 0 with radius |a| and 2i + 1 on the ring at y = -h with radius
// |b|; a normal is added after each so AddCurvedFace can use normal index = vertex index.
bool MeshBuilder::Cylinder(int32_t n, float a, float b, float h) {
    if (!requireEmpty("Cylinder"))
        return false;
    if (a == 0 && b == 0)
        return false;
    const float ra = ringRadius(a), rb = ringRadius(b);
    for (int32_t i = 0; i < n; ++i) {
        const float t = twoPi * static_cast<float>(i) / static_cast<float>(n);
        AddVertex(ra * std::cos(t), 0, ra * std::sin(t));
        AddNormal(0, 0, 0);
        AddVertex(rb * std::cos(t), -h, rb * std::sin(t));
        AddNormal(0, 0, 0);
    }
    // Side quads wrap through k = (i + 1) % n; for n = 4 and i = 3 the quad is {7, 6, 0, 1}.
    for (int32_t i = 0; i < n; ++i) {
        const int32_t k = (i + 1) % n;
        AddCurvedFace({2 * i + 1, 2 * i, 2 * k, 2 * k + 1});
    }
    std::vector<int32_t> cap;
    // An end gets a cap only for a positive radius, so a negative one leaves it open; the top cap
    // is listed from high index to low, the opposite winding to the bottom cap.
    if (a > 0) {
        for (int32_t i = n - 1; i >= 0; --i)
            cap.push_back(2 * i);
        AddFace(cap);
    }
    if (b > 0) {
        cap.clear();
        for (int32_t i = 0; i < n; ++i)
            cap.push_back(2 * i + 1);
        AddFace(cap);
    }
    GenerateNormals();
    return true;
}

// Unlike Cylinder, the rings are centred on y = 0 (top at h/2 with |a|, bottom at -h/2 with |b|),
// z runs along -sin, and faces are flat, so no per-vertex normals are added.
bool MeshBuilder::Prism(int32_t n, float a, float b, float h) {
    if (!requireEmpty("Prism"))
        return false;
    if (a == 0 && b == 0)
        return false;
    std::vector<int32_t> cap;
    // E.g. a = 0, b = 2, h = 4 puts the apex (vertex 0) at y = 2 and the ring (vertices 1..n) of
    // radius 2 at y = -2; for n = 3 the last side triangle is {3, 0, 1}.
    if (a == 0 || b == 0) {
        // A pyramid: the apex at the end whose radius is 0, the ring at the other.
        const float apexY = a == 0 ? h / 2 : -h / 2;
        const float r = std::fabs(a == 0 ? b : a);
        AddVertex(0, apexY, 0);
        for (int32_t i = 0; i < n; ++i) {
            const float t = twoPi * static_cast<float>(i) / static_cast<float>(n);
            AddVertex(r * std::cos(t), -apexY, -r * std::sin(t));
        }
        for (int32_t i = 0; i < n; ++i)
            AddFace({i + 1, 0, (i + 1) % n + 1});
        // Since one radius is 0 here, this is true only when the other is positive; a negative
        // radius leaves the base open.
        if (a > 0 || b > 0) {
            for (int32_t i = 1; i <= n; ++i)
                cap.push_back(i);
            AddFace(cap);
        }
        GenerateNormals();
        return true;
    }
    const float ra = std::fabs(a), rb = std::fabs(b);
    for (int32_t i = 0; i < n; ++i) {
        const float t = twoPi * static_cast<float>(i) / static_cast<float>(n);
        AddVertex(ra * std::cos(t), h / 2, -ra * std::sin(t));
        AddVertex(rb * std::cos(t), -h / 2, -rb * std::sin(t));
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t k = (i + 1) % n;
        AddFace({2 * i + 1, 2 * i, 2 * k, 2 * k + 1});
    }
    if (a > 0) {
        for (int32_t i = n - 1; i >= 0; --i)
            cap.push_back(2 * i);
        AddFace(cap);
    }
    if (b > 0) {
        cap.clear();
        for (int32_t i = 0; i < n; ++i)
            cap.push_back(2 * i + 1);
        AddFace(cap);
    }
    GenerateNormals();
    return true;
}

// a, b and c are radii along x, y and z, with b and c defaulting to a; rings are spaced pi/m apart
// in latitude and their n points pi/m apart in longitude.
bool MeshBuilder::Sphere(int32_t n, float a, float b, float c, float SpanAngle) {
    if (!requireEmpty("Sphere"))
        return false;
    if (b == 0)
        b = a;
    if (c == 0)
        c = a;
    const int32_t m = cInt(static_cast<double>(n) / 2);
    // SpanAngle is the latitude in radians where rings stop; 0 maps to 4, which no ring reaches
    // since every theta is below pi, and a negative value stops by its magnitude.
    const float e = SpanAngle == 0 ? 4.0f : std::fabs(SpanAngle);

    // Vertex 1 is a placeholder that SetVertex moves once the last ring is known, and rings start
    // at vertex 2, ring j at 2 + (j - 1) * n.
    AddVertex(0, b, 0); // top pole
    AddVertex(0, 0, 0); // bottom pole or centre of the cut, placed below
    int32_t g = 0;
    bool stoppedOnSpan = false;
    for (int32_t j = 1; j <= m - 1; ++j) {
        const float theta = static_cast<float>(j) * pi / static_cast<float>(m);
        for (int32_t i = 0; i < n; ++i) {
            const float phi = static_cast<float>(i) * pi / static_cast<float>(m);
            AddVertex(a * std::sin(theta) * std::cos(phi), b * std::cos(theta),
                      c * std::sin(theta) * std::sin(phi));
        }
        g = j;
        // The ring that reaches the span angle is still kept, and g counts the rings added so far.
        if (theta >= e) {
            stoppedOnSpan = true;
            break;
        }
    }
    // E.g. m = 4 and SpanAngle = 1: ring 1 has theta ≈ 0.785 and ring 2 has ≈ 1.571 ≥ 1, so g = 2
    // and vertex 1 goes to y = b * cos(pi/2) ≈ 0; without a stop it goes to b * cos(pi) = -b, the
    // bottom pole.
    const int32_t last = stoppedOnSpan ? g : m;
    SetVertex(1, 0, b * std::cos(static_cast<float>(last) * pi / static_cast<float>(m)), 0);
    // Normals are added only now, one per vertex, so their indices match the vertex indices the
    // curved faces use.
    for (int32_t v = 0, count = VertexCount(); v < count; ++v)
        AddNormal(0, 0, 0);

    for (int32_t i = 0; i < n; ++i) {
        const int32_t k = (i + 1) % n;
        AddCurvedFace({0, k + 2, i + 2});
    }
    for (int32_t j = 1; j <= g - 1; ++j)
        for (int32_t i = 0; i < n; ++i) {
            const int32_t k = (i + 1) % n;
            AddCurvedFace({2 + j * n + i, 2 + (j - 1) * n + i, 2 + (j - 1) * n + k, 2 + j * n + k});
        }
    // t + 2 is the first vertex of ring g; a positive SpanAngle closes it with flat triangles to
    // vertex 1, 0 with curved ones, and a negative value leaves the cut open.
    const int32_t t = n * (g - 1);
    for (int32_t i = 0; i < n && SpanAngle >= 0; ++i) {
        const int32_t k = (i + 1) % n;
        if (SpanAngle > 0)
            AddFace({t + i + 2, t + k + 2, 1});
        else
            AddCurvedFace({t + i + 2, t + k + 2, 1});
    }
    GenerateNormals();
    return true;
}

// xyData holds (x, y) pairs of a profile turned about the y axis in n steps; vertex n * r + j is
// profile point r at step j, and a last pair equal to the first is dropped so the profile closes.
bool MeshBuilder::Rotator(int32_t n, std::span<const float> xyData, float CreaseAngle) {
    if (!requireEmpty("Rotator"))
        return false;
    auto p = static_cast<int32_t>(xyData.size() / 2);
    const bool closed = p > 1 && xyData[0] == xyData[2 * static_cast<std::size_t>(p) - 2] &&
                        xyData[1] == xyData[2 * static_cast<std::size_t>(p) - 1];
    if (closed)
        --p;
    for (int32_t r = 0; r < p; ++r) {
        float x = xyData[2 * static_cast<std::size_t>(r)];
        const float y = xyData[2 * static_cast<std::size_t>(r) + 1];
        // A point on the axis still gives n distinct vertices, so the band faces around it are not
        // degenerate.
        if (x == 0)
            x = zeroRadius;
        for (int32_t j = 0; j < n; ++j) {
            const float angle = twoPi * static_cast<float>(j) / static_cast<float>(n);
            AddVertex(x * std::cos(angle), y, x * std::sin(angle));
        }
    }
    // A closed profile has p bands, the last joining point p - 1 to point 0 through r1 = (r + 1) %
    // p; an open one has p - 1, e.g. p = 3 closed gives bands 0, 1 and 2.
    const int32_t lastBand = closed ? p - 1 : p - 2;
    for (int32_t r = 0; r <= lastBand; ++r) {
        const int32_t r1 = (r + 1) % p;
        for (int32_t j = 0; j < n; ++j) {
            const int32_t j1 = (j + 1) % n;
            AddFace({n * r + j, n * r + j1, n * r1 + j1, n * r1 + j});
        }
    }
    GenerateNormals2(CreaseAngle, normalsPrecompact | normalsUseCreaseAngle);
    return true;
}

// D[x][z] is the height at grid column x and row z, and the row count comes from D[0]; a shorter
// column is padded with height 0 and extra entries in a longer one are ignored.
bool MeshBuilder::Plot(const std::vector<std::vector<float>>& D, float Xorg, float Yorg,
                       float Xsize, float Ysize, bool bCurved, bool bOneSide) {
    if (!requireEmpty("Plot"))
        return false;
    const auto columns = static_cast<int32_t>(D.size());
    const auto rows = columns > 0 ? static_cast<int32_t>(D[0].size()) : 0;
    for (int32_t z = 0; z < rows; ++z)
        for (int32_t x = 0; x < columns; ++x) {
            const auto& column = D[static_cast<std::size_t>(x)];
            const float height = static_cast<std::size_t>(z) < column.size()
                                     ? column[static_cast<std::size_t>(z)]
                                     : 0;
            AddVertex((static_cast<float>(x) - Xorg) * Xsize, height,
                      (static_cast<float>(z) - Yorg) * Ysize);
            // Curved faces index normals by vertex (one per vertex) or by 2v and 2v + 1 (two per
            // vertex), so the count added here must match the face method chosen below.
            if (bCurved) {
                AddNormal(0, 0, 0);
                if (!bOneSide)
                    AddNormal(0, 0, 0);
            }
        }
    for (int32_t z = 0; z + 1 < rows; ++z)
        for (int32_t x = 0; x + 1 < columns; ++x) {
            // Vertex index is z * columns + x; with 3 columns the cell at x = 0, z = 0 is {0, 3,
            // 4, 1}.
            const int32_t v = z * columns + x;
            const int32_t cell[] = {v, v + columns, v + columns + 1, v + 1};
            if (bCurved)
                bOneSide ? AddCurvedFace(cell) : AddCurvedFace2(cell);
            else
                bOneSide ? AddFace(cell) : AddFace2(cell);
        }
    GenerateNormals();
    return true;
}

} // namespace hozokko
