// Small value types of the engine's geometry: 2D and 3D vectors, colours with float channels
// in 0..1, rectangles, rotations (unit quaternions built from euler angles in degrees) and a
// few scalar helpers. Used everywhere; no state, no allocation.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

namespace math {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Serves both as the default comparison tolerance and as the length at or below which normalising
// gives up and returns zero or identity.
inline constexpr float kEpsilon = 1e-5f;

// The upper bound is applied last, so if lo is greater than hi the result is hi. A NaN passes
// through unchanged.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Equal ends return 0 instead of dividing by zero. The ends may run downwards: from 10 to 0, the
// value 4 gives -6 / -10 = 0.6.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// The tolerance is absolute, not relative. Near 1000 neighbouring floats are about 0.00006 apart,
// so there the default accepts only equal values; pass a larger one for big coordinates.
inline bool Approximately(float a, float b, float tolerance = kEpsilon) { return std::fabs(a - b) <= tolerance; }
// v wrapped into [0, length).
inline float Repeat(float v, float length) { return Clamp(v - std::floor(v / length) * length, 0.0f, length); }
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
}  // namespace math

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Spares the square root when only comparing: for "within 5", test against 25.
    constexpr float SqrLength() const { return x * x + y * y; }
    // A vector too short to have a reliable direction becomes zero rather than being divided by
    // almost nothing, so callers can't assume the result has length 1.
    Vec2 Normalized() const { float l = Length(); return l > math::kEpsilon ? *this / l : Zero(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = math::Clamp01(t); return a + (b - a) * t; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static bool Approximately(Vec2 a, Vec2 b, float tolerance = math::kEpsilon) {
        return math::Approximately(a.x, b.x, tolerance) && math::Approximately(a.y, b.y, tolerance);
    }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit on purpose of use: a Vec2 can be passed wherever a Vec3 is expected and lands
    // on z = 0, while the way back has to be spelled out with xy().
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vec2 xy() const { return {x, y}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const { float l = Length(); return l > math::kEpsilon ? *this / l : Zero(); }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands matters, since swapping them negates the result: Right cross Up is
    // Forward, and Up cross Right is Back.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { t = math::Clamp01(t); return a + (b - a) * t; }
    // With t outside 0..1 this runs past the ends: t = 1.5 from 0 to 10 gives 15, where Lerp stops
    // at 10.
    static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static bool Approximately(Vec3 a, Vec3 b, float tolerance = math::kEpsilon) {
        return math::Approximately(a.x, b.x, tolerance) && math::Approximately(a.y, b.y, tolerance) &&
               math::Approximately(a.z, b.z, tolerance);
    }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// A default colour is opaque white, the neutral value for multiplying, unlike the vectors, which
// start at zero. The operators don't clamp, so sums and scaled colours can leave 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled with the other channels: White() * 0.5f is also half transparent. Follow it
    // with WithAlpha to darken a colour and keep its opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(Color x, Color y, float t) {
        // Clamped once here, so the channels, alpha included, can use the unclamped form.
        t = math::Clamp01(t);
        return {math::LerpUnclamped(x.r, y.r, t), math::LerpUnclamped(x.g, y.g, t),
                math::LerpUnclamped(x.b, y.b, t), math::LerpUnclamped(x.a, y.a, t)};
    }
};

// An axis-aligned rectangle: (x, y) is its minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // The corners are not sorted: if a maximum is below its minimum, the size is negative and
    // Contains is false for every point.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    // The smallest rectangle holding the points' x and y (at least one point).
    template <class Point>
    static constexpr Rect Around(std::span<const Point> points) {
        // The first point seeds all four bounds, which is why an empty span is not allowed. Points
        // (1, 5) and (4, 2) give x 1, y 2, width 3, height 3. Contains excludes the maximum edges,
        // so it may reject the very points that set them.
        float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
        for (const Point& p : points) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return MinMax(x0, y0, x1, y1);
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr bool operator==(const Rect&) const = default;

    // Inclusive of the minimum edges, exclusive of the maximum ones.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    // The comparisons are strict, so rectangles that only share an edge don't overlap: one
    // spanning 0..10 and one spanning 10..20 stay apart. A rectangle of zero size strictly inside
    // another still counts as overlapping.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
};

// A rotation as a unit quaternion. Euler angles are in degrees and apply z first, then x, then
// y, so a rotation about z alone is the plain 2D rotation.
struct Quat {
    // For a rotation, x, y and z hold the unit axis times the sine of half the angle, and w holds
    // the cosine of that half. The constructor stores what it is given without normalising.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float xDeg, float yDeg, float zDeg) { return Euler(Vec3{xDeg, yDeg, zDeg}); }
    // Angles in [0, 360) that rebuild this rotation with Euler().
    Vec3 ToEuler() const;

    // Equals the inverse only at unit length; Inverse also handles other lengths.
    constexpr Quat Conjugate() const { return {-x, -y, -z, w}; }
    Quat Inverse() const;
    Quat Normalized() const;
    // The right operand acts first: (a * b) * v turns v by b and then by a. Swapping the operands
    // generally gives another rotation.
    constexpr Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 Rotate(Vec3 v) const;
    Vec3 operator*(Vec3 v) const { return Rotate(v); }
    // Compares components exactly. A quaternion and its negation are the same rotation but compare
    // unequal here, while Angle gives 0 for them.
    constexpr bool operator==(const Quat&) const = default;
    static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(const Quat& a, const Quat& b);
};

// The axis may have any length above kEpsilon, as it is normalised first. 90 degrees about z
// halves to 45 and gives about (0, 0, 0.707, 0.707).
inline Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * math::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

inline Quat Quat::Euler(Vec3 d) {
    // The same identity the products give, without the sines.
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) return Identity();
    // The rightmost factor reaches a vector first, which gives the z, x, y order. ToEuler takes
    // its angles from this same product, so the two must change together.
    return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

inline Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > math::kEpsilon ? Quat{x / l, y / l, z / l, w / l} : Identity();
}

// Dividing the conjugate by the squared length keeps this right for quaternions that have drifted
// from unit length. All zeros has no inverse and gives identity.
inline Quat Quat::Inverse() const {
    float n = x * x + y * y + z * z + w * w;
    return n > 0.0f ? Quat{-x / n, -y / n, -z / n, w / n} : Identity();
}

// Gives the same result as multiplying q * v * conjugate, with two cross products instead, and
// relies on unit length. For 90 degrees about z and v = (1, 0, 0), t is (0, 1.414, 0), v + t * w
// is (1, 1, 0), and the last cross adds (-1, 0, 0), leaving (0, 1, 0).
inline Vec3 Quat::Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

inline float Quat::Angle(const Quat& a, const Quat& b) {
    // The absolute value makes q and -q count as one rotation, and the cap keeps a dot product
    // rounded above 1 out of acos, which would return NaN.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Dot products this near 1 are mostly rounding noise, so rotations less than about 0.16
    // degrees apart report exactly 0.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * math::kRad2Deg;
}

inline Vec3 Quat::ToEuler() const {
    // Rotation matrix entries of the y * x * z product, then the angles back from them.
    float m12 = 2.0f * (y * z - w * x);
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    float sinX = math::Clamp(-m12, -1.0f, 1.0f);
    // asin covers only -90..90, so an x angle beyond that comes back as other angles for the same
    // rotation: Euler(100, 0, 0) reads as about (80, 180, 180).
    float ax = std::asin(sinX);
    float ay;
    float az;
    // Within about 0.8 degrees of straight up or down both atan2 arguments shrink towards zero,
    // and y and z can no longer be told apart.
    if (std::fabs(sinX) < 0.9999f) {
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: fold the z turn into y.
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0.0f;
    }
    auto wrap = [](float rad) {
        const float degrees = math::Repeat(rad * math::kRad2Deg, 360.0f);
        // A tiny negative angle plus 360 rounds to exactly 360 in a float, which would break the
        // half-open range; -90 simply becomes 270.
        return degrees >= 360.0f ? 0.0f : degrees;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

}  // namespace engine
