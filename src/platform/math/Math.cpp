/*
 * Builds the general matrix inverse and the two projections. Both projections map view depth from
 * n to f onto -1 to 1, the GL range. Perspective leaves the division by depth to w, which
 * MultiplyPoint carries out, while Orthographic keeps w at 1.
 */
#include "platform/math/Math.h"

namespace Pelotrix {

// Fills inv with the transposed cofactors and divides them by the determinant. Transposing and
// inverting can be swapped, so the same index formulas hold for row-major and column-major
// storage.
Matrix4x4 Matrix4x4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Row 0 of inv times column 0 of the matrix gives the determinant, so the cofactors above are
    // reused.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    // out is still the identity here. The limit is absolute, so very small scales count as
    // singular too: a uniform 0.00005 has a determinant of about 1.25e-13.
    if (std::abs(det) < 1e-12f)
        return out;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        out.m[i] = inv[i] * det;
    return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float n, float f) {
    // The cotangent of half the vertical angle: 90 degrees gives 1. The angle must lie strictly
    // between 0 and 180.
    float t = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 p;
    // A new matrix is the identity; its 1 at the bottom right must go, or w would be z + 1.
    for (float& v : p.m)
        v = 0;
    p.At(0, 0) = t / aspect;
    p.At(1, 1) = t;
    // View space looks along +z: z_ndc = (f+n)/(f-n) - 2fn/((f-n) z)
    p.At(2, 2) = (f + n) / (f - n);
    p.At(2, 3) = -2.0f * f * n / (f - n);
    // Copies view z into w, so dividing by w shrinks distant things.
    p.At(3, 2) = 1.0f;
    return p;
}

Matrix4x4 Matrix4x4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 p;
    // Scale here and offset below map l to -1 and r to 1: for 0 to 540, x = 270 gives 1 - 1 = 0.
    // Each pair of bounds must differ; passing b greater than t flips y.
    p.At(0, 0) = 2.0f / (r - l);
    p.At(1, 1) = 2.0f / (t - b);
    p.At(2, 2) = 2.0f / (f - n);
    p.At(0, 3) = -(r + l) / (r - l);
    p.At(1, 3) = -(t + b) / (t - b);
    p.At(2, 3) = -(f + n) / (f - n);
    return p;
}

}  // namespace Pelotrix
