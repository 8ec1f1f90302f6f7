// Makes the model file shown for parts of the model material group: a pot
// turned on a lathe, with a curved spout, a handle and a lid knob, written as
// a DirectX text mesh with smooth normals. Geometry of our own, from simple
// curves; deterministic.
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// Double-precision pi, used to spread ring and tube vertices evenly around a full turn.
constexpr double pi = 3.14159265358979323846;

// A plain 3D point or direction; all components start at zero, so V{} is the zero vector.
struct V {
    double x = 0, y = 0, z = 0;
};
V operator+(V a, V b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V operator*(V a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double dot(V a, V b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V cross(V a, V b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Scales to length 1, but returns the zero vector for a zero-length input instead of dividing by
// zero; tube() relies on this to notice a tangent that is parallel to Z.
V unit(V a) {
    const double l = std::sqrt(dot(a, a));
    return l > 0 ? a * (1 / l) : V{};
}

// Faces are index triples into vertices; the indices are written to the file exactly as stored.
struct Model {
    std::vector<V> vertices;
    std::vector<std::array<int, 3>> faces;

    // A triangle whose front (clockwise seen from outside, as the engine
    // draws fronts) faces along `outward`.
    void triangle(int a, int b, int c, V outward) {
        // The face normal implied by the order a, b, c; its length is twice the triangle's area.
        const V n = cross(vertices[static_cast<size_t>(b)] - vertices[static_cast<size_t>(a)],
                          vertices[static_cast<size_t>(c)] - vertices[static_cast<size_t>(a)]);
        // Drops degenerate triangles. At the lathe's axis, radius 0 puts all 24 ring vertices at
        // one point, so the triangle a, b, d has a == b in space and is skipped, while a, d, c
        // survives as a fan.
        if (dot(n, n) < 1e-14)
            return;
        // Keeps a, b, c when its normal agrees with outward, and otherwise swaps b and c to flip
        // it.
        if (dot(n, outward) >= 0)
            faces.push_back({a, b, c});
        else
            faces.push_back({a, c, b});
    }
};

// Each lathe ring has 24 vertices, 15 degrees apart.
constexpr int around = 24;

// The body and lid: a profile of (radius, height) pairs turned about Y.
void lathe(Model& m, const std::vector<std::array<double, 2>>& profile) {
    // The index offset of this shape's vertices, so faces stay correct when other shapes are
    // already in m.
    const int first = static_cast<int>(m.vertices.size());
    // Vertex j of profile point r lands at first + r * around + j.
    for (const auto& p : profile)
        for (int j = 0; j < around; ++j) {
            const double a = 2 * pi * j / around;
            m.vertices.push_back({p[0] * std::cos(a), p[1], p[0] * std::sin(a)});
        }
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        const double dr = profile[r + 1][0] - profile[r][0];
        const double dy = profile[r + 1][1] - profile[r][1];
        for (int j = 0; j < around; ++j) {
            // Wraps the last segment back to vertex 0, so each ring closes.
            const int j1 = (j + 1) % around;
            const int a = first + static_cast<int>(r) * around + j;
            const int b = first + static_cast<int>(r) * around + j1;
            const int c = a + around, d = b + around;
            const double angle = 2 * pi * (j + 0.5) / around;
            // The segment's outward direction, rotated to the middle of the quad. For the base
            // from (0,0) to (0.8,0): dr = 0.8 and dy = 0, giving (0,-0.8,0), which points down.
            // Rising outward from (0.8,0) to (1.05,0.1) gives radial 0.1 and y -0.25, which points
            // out and down.
            const V outward{dy * std::cos(angle), -dr, dy * std::sin(angle)};
            m.triangle(a, b, d, outward);
            m.triangle(a, d, c, outward);
        }
    }
}

// A tube of varying radius along a centre curve.
template <typename Curve, typename Radius>
void tube(Model& m, Curve centre, Radius radius, int steps) {
    // Each tube ring has 12 vertices.
    constexpr int sides = 12;
    const int first = static_cast<int>(m.vertices.size());
    std::vector<V> centres;
    for (int s = 0; s <= steps; ++s) {
        const double t = static_cast<double>(s) / steps;
        const V c = centre(t);
        // The tangent is a central difference clamped to 0..1, so at either end it becomes
        // one-sided.
        const V tangent = unit(centre(std::min(1.0, t + 1e-3)) - centre(std::max(0.0, t - 1e-3)));
        // The side vector is perpendicular to both the tangent and Z; it falls back to X only when
        // the tangent lies along Z.
        V side = unit(cross(tangent, V{0, 0, 1}));
        if (dot(side, side) == 0)
            side = unit(cross(tangent, V{1, 0, 0}));
        // tangent and side are perpendicular unit vectors, so their cross product is already a
        // unit vector.
        const V other = cross(tangent, side);
        for (int k = 0; k < sides; ++k) {
            const double a = 2 * pi * k / sides;
            m.vertices.push_back(c + (side * std::cos(a) + other * std::sin(a)) * radius(t));
        }
        centres.push_back(c);
    }
    for (int s = 0; s < steps; ++s)
        for (int k = 0; k < sides; ++k) {
            const int k1 = (k + 1) % sides;
            const int a = first + s * sides + k, b = first + s * sides + k1;
            const int c = a + sides, d = b + sides;
            // Outward for a quad points from the midpoint of its two ring centres to its first
            // vertex.
            const V mid =
                (centres[static_cast<size_t>(s)] + centres[static_cast<size_t>(s + 1)]) * 0.5;
            const V outward = m.vertices[static_cast<size_t>(a)] - mid;
            m.triangle(a, b, d, outward);
            m.triangle(a, d, c, outward);
        }
}

void write(const Model& m, const char* path) {
    // Adds the unnormalised face normals into each vertex, so larger faces weigh more in the
    // smooth normal.
    std::vector<V> normals(m.vertices.size());
    for (const auto& f : m.faces) {
        const V n =
            cross(m.vertices[static_cast<size_t>(f[1])] - m.vertices[static_cast<size_t>(f[0])],
                  m.vertices[static_cast<size_t>(f[2])] - m.vertices[static_cast<size_t>(f[0])]);
        for (int i : f)
            normals[static_cast<size_t>(i)] = normals[static_cast<size_t>(i)] + n;
    }
    // Returns without writing anything when the file cannot be opened.
    std::FILE* out = std::fopen(path, "w");
    if (out == nullptr)
        return;
    // The DirectX .x text header: format 0302, text encoding, 32-bit floats.
    std::fprintf(out, "xof 0302txt 0032\n\n// A pot with spout, handle and lid.\nMesh teapot {\n");
    std::fprintf(out, " %zu;\n", m.vertices.size());
    // In .x lists, items are separated by commas and the last item ends with a semicolon.
    for (size_t i = 0; i < m.vertices.size(); ++i)
        std::fprintf(out, " %.4f; %.4f; %.4f;%s\n", m.vertices[i].x, m.vertices[i].y,
                     m.vertices[i].z, i + 1 < m.vertices.size() ? "," : ";");
    std::fprintf(out, " %zu;\n", m.faces.size());
    for (size_t i = 0; i < m.faces.size(); ++i)
        std::fprintf(out, " 3; %d, %d, %d;%s\n", m.faces[i][0], m.faces[i][1], m.faces[i][2],
                     i + 1 < m.faces.size() ? "," : ";");
    // One normal per vertex, followed by the face list again with the same indices, so each corner
    // uses its vertex's normal.
    std::fprintf(out, " MeshNormals {\n  %zu;\n", normals.size());
    for (size_t i = 0; i < normals.size(); ++i) {
        // A vertex that no kept face touches ends up with the normal 0,0,0.
        const V n = unit(normals[i]);
        std::fprintf(out, "  %.4f; %.4f; %.4f;%s\n", n.x, n.y, n.z,
                     i + 1 < normals.size() ? "," : ";");
    }
    std::fprintf(out, "  %zu;\n", m.faces.size());
    for (size_t i = 0; i < m.faces.size(); ++i)
        std::fprintf(out, "  3; %d, %d, %d;%s\n", m.faces[i][0], m.faces[i][1], m.faces[i][2],
                     i + 1 < m.faces.size() ? "," : ";");
    std::fprintf(out, " }\n}\n");
    std::fclose(out);
}

} // namespace

int main(int argc, char** argv) {
    // Expects exactly one argument, the output path; any other count exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_teapot OUTPUT.x\n");
        return 2;
    }
    Model m;
    // The profile runs from the base centre (0,0) up to the knob's tip (0,1.76). Radius 0 at both
    // ends closes the bottom and the top. The body is widest, 1.3, at height 0.7.
    lathe(m, {{0.0, 0.0},
              {0.8, 0.0},
              {1.05, 0.1},
              {1.25, 0.4},
              {1.3, 0.7},
              {1.2, 1.0},
              {0.95, 1.2},
              {0.85, 1.25},
              {0.8, 1.3},
              {0.55, 1.42},
              {0.2, 1.47},
              {0.12, 1.55},
              {0.2, 1.65},
              {0.12, 1.74},
              {0.0, 1.76}});
    // The spout leaves the body low on +X and curves up and out.
    tube(
        m,
        [](double t) {
            // Runs from (1.1,0.45) at t=0 to (2.0,1.4) at t=1; t*t makes it rise slowly, then
            // steeply.
            return V{1.1 + 0.9 * t, 0.45 + 0.95 * t * t, 0};
        },
        [](double t) { return 0.28 - 0.16 * t; }, 16);
    // The handle: a loop on -X from the shoulder down to the belly.
    tube(
        m,
        [](double t) {
            // The angle goes from pi/2 to -pi/2. That gives (-1.15,1.2) at t=0, (-1.7,0.75) at
            // t=0.5 and (-1.15,0.3) at t=1, a half loop bulging towards -X.
            const double a = pi * (0.5 - t);
            return V{-1.15 - 0.55 * std::cos(a), 0.75 + 0.45 * std::sin(a), 0};
        },
        [](double) { return 0.09; }, 20);
    write(m, argv[1]);
    return 0;
}
