// How a tweened value type is blended and offset: the arithmetic Tweener needs
// for float, int, Vec2, Vec3 and Color. Kept apart so that the tweener stays one
// template for every type.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Lerp(float a, float b, float p) { return a + (b - a) * p; }
    static float Add(float a, float b) { return a + b; }
};

template <>
struct TweenValue<int> {
    // Rounded to the nearest integer, so a count ends exactly on its target.
    static int Lerp(int a, int b, float p) {
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * p));
    }
    static int Add(int a, int b) { return a + b; }
};

template <>
struct TweenValue<Vec2> {
    static Vec2 Lerp(const Vec2& a, const Vec2& b, float p) {
        return Vec2{a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p};
    }
    static Vec2 Add(const Vec2& a, const Vec2& b) { return Vec2{a.x + b.x, a.y + b.y}; }
};

template <>
struct TweenValue<Vec3> {
    static Vec3 Lerp(const Vec3& a, const Vec3& b, float p) {
        return Vec3{a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p, a.z + (b.z - a.z) * p};
    }
    static Vec3 Add(const Vec3& a, const Vec3& b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(const Color& a, const Color& b, float p) {
        return Color{a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p,
                     a.a + (b.a - a.a) * p};
    }
    static Color Add(const Color& a, const Color& b) {
        return Color{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    }
};

}  // namespace engine
