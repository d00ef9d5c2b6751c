/*
 * Builds, applies, joins and inverts affine transforms kept as three rows of four floats, with a
 * fourth row of 0 0 0 1 implied. Vectors are columns: the first three columns hold the images of
 * the axes and the last holds the translation. So a * b applies b first, and TRS scales, then
 * rotates, then translates.
 */
#include "engine/core/Matrix.h"

namespace engine {

Matrix Matrix::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Vector3 ax = rotation * Vector3(scale.x, 0, 0);
    Vector3 ay = rotation * Vector3(0, scale.y, 0);
    Vector3 az = rotation * Vector3(0, 0, scale.z);
    Matrix r;
    r.m[0][0] = ax.x, r.m[0][1] = ay.x, r.m[0][2] = az.x, r.m[0][3] = position.x;
    r.m[1][0] = ax.y, r.m[1][1] = ay.y, r.m[1][2] = az.y, r.m[1][3] = position.y;
    r.m[2][0] = ax.z, r.m[2][1] = ay.z, r.m[2][2] = az.z, r.m[2][3] = position.z;
    return r;
}

Vector3 Matrix::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix Matrix::operator*(const Matrix& o) const {
    Matrix r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
            // The implied last row of o is 0 0 0 1, so this matrix's own translation enters only
            // the fourth column.
            if (j == 3) {
                v += m[i][3];
            }
            r.m[i][j] = v;
        }
    }
    return r;
}

Matrix Matrix::Inverse() const {
    float a = m[0][0], b = m[0][1], c = m[0][2];
    float d = m[1][0], e = m[1][1], f = m[1][2];
    float g = m[2][0], h = m[2][1], i = m[2][2];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // The determinant follows the cube of a uniform scale, so scales below about 0.0001 also give
    // the identity.
    if (std::fabs(det) < 1e-12f) {
        return Matrix{};
    }
    float k = 1.0f / det;
    Matrix r;
    r.m[0][0] = (e * i - f * h) * k, r.m[0][1] = (c * h - b * i) * k,
    r.m[0][2] = (b * f - c * e) * k;
    r.m[1][0] = (f * g - d * i) * k, r.m[1][1] = (a * i - c * g) * k,
    r.m[1][2] = (c * d - a * f) * k;
    r.m[2][0] = (d * h - e * g) * k, r.m[2][1] = (b * g - a * h) * k,
    r.m[2][2] = (a * e - b * d) * k;
    // Needs the inverted 3x3 part filled in first. Scale 2 with translation 6 inverts to scale 0.5
    // with translation -3.
    Vector3 t = r.MultiplyVector({m[0][3], m[1][3], m[2][3]});
    r.m[0][3] = -t.x, r.m[1][3] = -t.y, r.m[2][3] = -t.z;
    return r;
}

}  // namespace engine
