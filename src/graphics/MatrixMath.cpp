/*
 * Builds and combines 4x4 transforms for row vectors, so translation sits in row 3 and products
 * read from left to right. The builders start from a default Matrix4, which is the identity, and
 * overwrite only the cells they need. LookAtRH and OrthoRH supply the view and projection;
 * TransformPoint applies a finished matrix to a 2D point.
 */
#include "graphics/MatrixMath.h"

#include <cmath>
#include <utility>

namespace MatrixMath {

namespace {

Vec3f Sub(const Vec3f& a, const Vec3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3f Cross(const Vec3f& a, const Vec3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vec3f& a, const Vec3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3f Normalize(const Vec3f& v) {
    float len = std::sqrt(Dot(v, v));
    // A zero vector is returned unchanged to avoid dividing by zero.
    if (len == 0)
        return v;
    return {v.x / len, v.y / len, v.z / len};
}

} // namespace

Matrix4 Identity() {
    return Matrix4{};
}

Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
    // The result is built in a local, so it may be assigned back to either operand.
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

bool Inverse(const Matrix4& in, Matrix4& out) {
    // Gauss-Jordan elimination with partial pivoting, in double precision.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = in.m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        // Even the largest candidate is practically zero, so the column has no usable pivot and
        // the matrix counts as singular.
        if (std::fabs(a[pivot][col]) < 1e-12)
            return false;
        if (pivot != col)
            for (int j = 0; j < 8; ++j)
                std::swap(a[pivot][j], a[col][j]);
        double inv = 1.0 / a[col][col];
        for (int j = 0; j < 8; ++j)
            a[col][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0)
                continue;
            // Copied first, because the loop overwrites a[r][col] when j reaches col.
            double f = a[r][col];
            for (int j = 0; j < 8; ++j)
                a[r][j] -= f * a[col][j];
        }
    }
    // The output is written only after success, so in and out may be the same matrix.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out.m[i][j] = static_cast<float>(a[i][j + 4]);
    return true;
}

Matrix4 Scaling(float sx, float sy, float sz) {
    Matrix4 r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Matrix4 Translation(float x, float y, float z) {
    Matrix4 r;
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix4 RotationY(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    Matrix4 r;
    // A positive angle turns +z towards +x: a quarter turn takes (0, 0, 1) to (1, 0, 0).
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Matrix4 RotationZ(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    Matrix4 r;
    // A positive angle is counter-clockwise with y up: a quarter turn takes (1, 0) to (0, 1).
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix4 LookAtRH(const Vec3f& eye, const Vec3f& at, const Vec3f& up) {
    // The z axis points from the target back to the eye, so what the camera sees has negative z.
    // With the eye at (0, 0, 5) looking at the origin, the origin lands at z = -5. up must not be
    // parallel to this axis, or the cross product below is zero.
    Vec3f zAxis = Normalize(Sub(eye, at));
    Vec3f xAxis = Normalize(Cross(up, zAxis));
    Vec3f yAxis = Cross(zAxis, xAxis);
    Matrix4 r;
    const Vec3f axes[3] = {xAxis, yAxis, zAxis};
    for (int c = 0; c < 3; ++c) {
        r.m[0][c] = axes[c].x;
        r.m[1][c] = axes[c].y;
        r.m[2][c] = axes[c].z;
        r.m[3][c] = -Dot(axes[c], eye);
    }
    return r;
}

Matrix4 OrthoRH(float w, float h, float zNear, float zFar) {
    Matrix4 r;
    r.m[0][0] = 2.0f / w;
    r.m[1][1] = 2.0f / h;
    // With planes 1 and 1000 both cells are -1/999, so z = -1 maps to depth 0 and z = -1000 to
    // depth 1. zNear and zFar must differ.
    r.m[2][2] = 1.0f / (zNear - zFar);
    r.m[3][2] = zNear / (zNear - zFar);
    return r;
}

Vec4f TransformPoint(const Vec2& p, const Matrix4& m) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + m.m[3][0], p.x * m.m[0][1] + p.y * m.m[1][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + m.m[3][2], p.x * m.m[0][3] + p.y * m.m[1][3] + m.m[3][3]};
}

} // namespace MatrixMath
