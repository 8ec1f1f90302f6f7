// Matrix helpers of the engine that are too long to inline.
#include "platform/vexom/vector_math.h"

namespace hozokko::vexom {

Matrix rotationMatrix(Vector axis, float theta) {
    const Vector k = normalised(axis);
    Matrix r;
    // normalised turns a zero axis into a zero vector, so the identity is returned here. Example:
    // axis z and theta pi/2 give m[0][1] = 1, so (1, 0, 0) maps to (0, 1, 0).
    if (k == Vector{})
        return r;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const float t = 1 - c;
    // Rodrigues' formula written for row vectors (the transpose of the usual
    // column form).
    r.m[0][0] = t * k.x * k.x + c;
    r.m[0][1] = t * k.x * k.y + s * k.z;
    r.m[0][2] = t * k.x * k.z - s * k.y;
    r.m[1][0] = t * k.x * k.y - s * k.z;
    r.m[1][1] = t * k.y * k.y + c;
    r.m[1][2] = t * k.y * k.z + s * k.x;
    r.m[2][0] = t * k.x * k.z + s * k.y;
    r.m[2][1] = t * k.y * k.z - s * k.x;
    r.m[2][2] = t * k.z * k.z + c;
    return r;
}

namespace {

// Inverse of the upper 3x3 into `out`; false when singular.
bool invert3x3(const Matrix& a, Matrix& out) {
    const float(&m)[4][4] = a.m;
    // Cofactors of the first row. The determinant is expanded along that row, and the inverse is
    // the adjugate, the transposed cofactors, divided by det.
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    // A non-finite determinant is refused as well, so the inverse never holds infinities or NaN.
    if (det == 0 || !std::isfinite(det))
        return false;
    const float inv = 1 / det;
    // Starts from the identity so the fourth row and column of the result stay identity.
    out = Matrix{};
    out.m[0][0] = c00 * inv;
    out.m[1][0] = c01 * inv;
    out.m[2][0] = c02 * inv;
    out.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    out.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    out.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    out.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    out.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    out.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    return true;
}

} // namespace

Matrix affineInverse(const Matrix& m) {
    Matrix r;
    if (!invert3x3(m, r))
        return Matrix{};
    // With p' = p * A + t, the inverse is p = p' * A⁻¹ - t * A⁻¹. For a pure translation (1, 2, 3)
    // the new row 3 is (-1, -2, -3).
    const Vector t = transformDirection(row(m, 3), r);
    setRow(r, 3, -t);
    return r;
}

Matrix normalMatrix(const Matrix& m) {
    Matrix inv;
    if (!invert3x3(m, inv))
        return Matrix{};
    Matrix r;
    // The transpose of the inverse. A scale of (2, 1, 1) gives diag(0.5, 1, 1), which keeps
    // normals perpendicular to the scaled surfaces. Row 3 stays zero.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = inv.m[j][i];
    return r;
}

} // namespace hozokko::vexom
