// Small vector and matrix arithmetic the engine works with (row vectors:
// a point p maps to p * M, so a child's world matrix is local * parentWorld).
#pragma once

#include <cmath>

#include "platform/vexom/vexom_types.h"

namespace hozokko::vexom {

inline Vector operator+(Vector a, Vector b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector operator-(Vector a, Vector b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector operator-(Vector a) {
    return {-a.x, -a.y, -a.z};
}
inline Vector operator*(Vector a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline float dot(Vector a, Vector b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector cross(Vector a, Vector b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vector a) {
    return std::sqrt(dot(a, a));
}
// The unit vector along a; the zero vector stays zero.
inline Vector normalised(Vector a) {
    const float l = length(a);
    return l > 0 ? a * (1.0f / l) : Vector{};
}
inline bool operator==(Vector a, Vector b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline Vector transformPoint(Vector p, const Matrix& m) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}
inline Vector transformDirection(Vector d, const Matrix& m) {
    return {d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
            d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
            d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

inline Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
    return r;
}

inline Vector row(const Matrix& m, int i) {
    return {m.m[i][0], m.m[i][1], m.m[i][2]};
}
inline void setRow(Matrix& m, int i, Vector v) {
    m.m[i][0] = v.x;
    m.m[i][1] = v.y;
    m.m[i][2] = v.z;
}

inline Matrix translationMatrix(Vector t) {
    Matrix m;
    setRow(m, 3, t);
    return m;
}
inline Matrix scaleMatrix(Vector s) {
    Matrix m;
    m.m[0][0] = s.x;
    m.m[1][1] = s.y;
    m.m[2][2] = s.z;
    return m;
}

// Rotation by theta about the axis through the origin, by the right-hand rule
// on the coordinates; in the engine's left-handed view space a positive angle
// turns clockwise as seen from the tip of the axis. A zero axis gives identity.
Matrix rotationMatrix(Vector axis, float theta);

// Inverse of an affine matrix (last column 0, 0, 0, 1); identity when singular.
Matrix affineInverse(const Matrix& m);

// Upper 3x3 of the inverse transpose, for normals; unit length is restored by
// the caller.
Matrix normalMatrix(const Matrix& m);

// Rotates v about the axis by theta (same sense as rotationMatrix).
inline Vector rotateVector(Vector v, Vector axis, float theta) {
    return transformDirection(v, rotationMatrix(axis, theta));
}

} // namespace hozokko::vexom
