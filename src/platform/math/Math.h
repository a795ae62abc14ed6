/*
 * Float value types for 2D and 3D geometry plus scalar helpers, sharing one convention:
 * quaternions and matrices act on the vector to their right, so in a product the right factor
 * applies first. Rotations are built and combined as unit quaternions, then TRS joins them with
 * position and scale into a matrix, which a projection can follow. Functions take and return
 * angles in degrees. Normalising something close to zero length gives a fixed value, the zero
 * vector or the identity rotation, instead of dividing by zero.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Pelotrix {

// Left-handed, y up, z forward, as the game's scenes are authored: a camera looks along +z.

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Exact comparison of both components, without a tolerance.
    constexpr bool operator==(const Vector2&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Below a length of 1e-6 the result is the zero vector, so callers can test for a missing
    // direction.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-6f ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // The z component of the 3D cross product: (1, 0) with (0, 1) gives 1, the swapped order -1,
    // and parallel vectors 0.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t is not clamped here, unlike in Mathf::Lerp, so t = 1.5 goes past b by half the distance.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    // There is no range check: an index other than 0 or 1 means z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-6f ? *this / m : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order sets the sign: Up x Forward is Right, and Right x Up is Forward. LookRotation
    // depends on this.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    // Does not overshoot and ends exactly on the target: from 0 to 10 with steps of 3 it passes 3,
    // 6 and 9, then returns 10. A negative maxDelta moves away from the target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        if (m <= maxDelta || m < 1e-6f)
            return target;
        return current + d / m * maxDelta;
    }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// A rotation as axis * sin(half angle) in x, y, z and cos(half angle) in w. Rotating a vector and
// Inverse expect unit length, and q and -q are the same rotation.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        // Dividing by 360 converts to radians and halves in one step: 90 degrees gives about
        // 0.785. The axis may have any length except zero, which would leave a quaternion that is
        // not of unit length.
        float half = degrees * 3.14159265358979f / 360.0f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    // Rotation by z, then x, then y degrees (the editor's Euler order).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first, so the written order y, x, z turns by z first.
        return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
               AngleAxis(zDeg, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // A rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up()) {
        Vector3 f = forward.Normalized();
        // Without a direction there is nothing to look along.
        if (f.SqrMagnitude() < 1e-12f)
            return Identity();
        Vector3 r = Vector3::Cross(up, f).Normalized();
        // The cross product vanishes when forward is parallel to up. Looking straight up then
        // takes r = (-1, 0, 0) from the world's forward axis, which makes u = (0, 0, 1).
        if (r.SqrMagnitude() < 1e-12f)
            r = Vector3::Cross(Vector3::Forward(), f).Normalized();
        // Still zero when forward and up both lie along z; any axis perpendicular to z will do.
        if (r.SqrMagnitude() < 1e-12f)
            r = Vector3::Right();
        // f and r are perpendicular unit vectors, so u has unit length already.
        Vector3 u = Vector3::Cross(f, r);
        // Columns r, u, f form the rotation matrix.
        float m00 = r.x, m01 = u.x, m02 = f.x;
        float m10 = r.y, m11 = u.y, m12 = f.y;
        float m20 = r.z, m21 = u.z, m22 = f.z;
        float trace = m00 + m11 + m22;
        Quaternion q;
        // The trace is 4w² - 1, so a positive one means w is large enough to divide by. Here s is
        // 4w: the identity has trace 3, s = 4 and w = 1. The other branches start from the largest
        // of x, y and z instead, so that s stays well away from zero.
        if (trace > 0) {
            float s = std::sqrt(trace + 1.0f) * 2;
            q.w = 0.25f * s;
            q.x = (m21 - m12) / s;
            q.y = (m02 - m20) / s;
            q.z = (m10 - m01) / s;
        } else if (m00 > m11 && m00 > m22) {
            // Here s is 4x. A half turn about x has m00 = 1 and m11 = m22 = -1, giving s = 4, x =
            // 1 and w = 0.
            float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
            q.w = (m21 - m12) / s;
            q.x = 0.25f * s;
            q.y = (m01 + m10) / s;
            q.z = (m02 + m20) / s;
        } else if (m11 > m22) {
            float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
            q.w = (m02 - m20) / s;
            q.x = (m01 + m10) / s;
            q.y = 0.25f * s;
            q.z = (m12 + m21) / s;
        } else {
            float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
            q.w = (m10 - m01) / s;
            q.x = (m02 + m20) / s;
            q.y = (m12 + m21) / s;
            q.z = 0.25f * s;
        }
        // Removes the rounding error left by the square root and divisions.
        return q.Normalized();
    }

    // Not commutative: (a * b) * v equals a * (b * v).
    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Expands q * v * q⁻¹ into two cross products, which holds for unit quaternions only. A
    // quarter turn about Up has t = (1.414, 0, 0) for Forward; t * w adds (1, 0, 0) and the last
    // term takes away (0, 0, 1), leaving Right.
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
    }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        float d = Dot(a, b);
        // Negating b keeps its rotation but makes the blend take the shorter way round.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Close to 1 the sine below nears zero, so a normalised linear blend replaces it. d is the
        // cosine of half the angle between the rotations, so this covers less than about 3.6
        // degrees.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .Normalized();
        }
        float theta = std::acos(d);
        float s = std::sin(theta);
        // The weights are 1 and 0 at t = 0, 0 and 1 at t = 1, and equal at t = 0.5; they keep the
        // turning speed constant.
        float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    static float Angle(Quaternion a, Quaternion b) {
        // The absolute value treats q and -q alike. Rounding can push the dot product just above
        // 1, where acos would return NaN.
        float d = std::min(std::abs(Dot(a, b)), 1.0f);
        return std::acos(d) * 2.0f * 57.2957795131f;
    }
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
        float angle = Angle(from, to);
        // Keeps the division below away from zero and lands exactly on the target.
        if (angle < 1e-4f)
            return to;
        // With 90 degrees to go and a limit of 30, t is 1/3. Slerp clamps a negative t to 0, so a
        // negative limit does not turn away.
        return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
    }
};

// Column-major 4x4 matrix (m[column * 4 + row]), as GL expects.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
        Matrix4x4 out;
        // Each column is a scaled axis after rotation, the same as translation * rotation * scale
        // without two matrix products. With scale 2, a quarter turn about Up and t = (5, 0, 0),
        // the point (0, 0, 1) goes to (0, 0, 2), (2, 0, 0) and then (7, 0, 0).
        Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
        out.m[0] = cx.x, out.m[1] = cx.y, out.m[2] = cx.z, out.m[3] = 0;
        out.m[4] = cy.x, out.m[5] = cy.y, out.m[6] = cy.z, out.m[7] = 0;
        out.m[8] = cz.x, out.m[9] = cz.y, out.m[10] = cz.z, out.m[11] = 0;
        out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
        return out;
    }
    Matrix4x4 operator*(const Matrix4x4& o) const {
        // Results go into a separate matrix because both operands are read until the last element.
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += At(row, k) * o.At(k, c);
                r.At(row, c) = sum;
            }
        return r;
    }
    Vector3 MultiplyPoint(Vector3 p) const {
        float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
        float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
        float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
        float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
        // w is 1 for TRS matrices and view depth for Perspective. Near w = 0 the undivided values
        // are returned, so they are not a projected position.
        return std::abs(w) > 1e-9f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
    }
    // For directions: translation is left out and there is no division by w. Scale still applies,
    // so the length can change.
    Vector3 MultiplyVector(Vector3 v) const {
        return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
                At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
                At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
    }
    Matrix4x4 Inverse() const;  // general inverse; identity when singular

    // Perspective projection for a left-handed view space (camera looks along +z) into GL clip space.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                  float farPlane);
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// lo must not exceed hi; std::clamp is undefined otherwise.
inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Flattens the slope at both ends: 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0.5 stays 0.5.
    t = t * t * (3 - 2 * t);
    return from + (to - from) * t;
}
inline bool Approximately(float a, float b) {
    // The tolerance is 1e-6 up to magnitude 1 and grows with the larger value beyond that: about
    // 0.001 at 1000.
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}
}  // namespace Mathf

}  // namespace Pelotrix
