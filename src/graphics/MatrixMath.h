#pragma once
#include "objects/Vec2.h"
#include "platform/Matrix4.h"

// Small matrix helpers in the row-vector convention of Matrix4: a point is a row vector on
// the left, so Multiply(a, b) applies a first, then b.
struct Vec3f {
    float x = 0, y = 0, z = 0;
};

struct Vec4f {
    float x = 0, y = 0, z = 0, w = 0;
};

namespace MatrixMath {

Matrix4 Identity();
Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
// The inverse; false (and out untouched) when the matrix is singular.
bool Inverse(const Matrix4& in, Matrix4& out);
Matrix4 Scaling(float sx, float sy, float sz);
Matrix4 Translation(float x, float y, float z);
Matrix4 RotationY(float radians);
Matrix4 RotationZ(float radians);
// Right-handed view matrix: the camera at eye looks at `at`, `up` gives the y direction.
Matrix4 LookAtRH(const Vec3f& eye, const Vec3f& at, const Vec3f& up);
// Right-handed orthographic projection of a w x h view centred on the origin, depth to [0, 1].
Matrix4 OrthoRH(float w, float h, float zNear, float zFar);
// The point (p.x, p.y, 0, 1) times m.
Vec4f TransformPoint(const Vec2& p, const Matrix4& m);

} // namespace MatrixMath
