#pragma once

#include "engine/core/Math.h"

namespace engine {

// An affine transform: a 3x3 linear part and a translation.
struct Matrix {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Matrix TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix operator*(const Matrix& o) const;
    // Returns the identity when the matrix cannot be inverted (a zero scale).
    Matrix Inverse() const;
};

}  // namespace engine
