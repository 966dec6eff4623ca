// Point is the integer 2D point of the grid tools: outline tracing works on board positions
// and cell grids with it. A value type with clamping, differences, distance, adjacency and an
// index of the eight directions.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace VTCommon {

class Point {
public:
    static const Point Empty;

    constexpr Point() = default;
    constexpr Point(int x, int y) : x(x), y(y) {}
    // Each coordinate clamped to [min, max].
    Point(int x, int y, int min, int max);

    int X() const { return x; }
    int Y() const { return y; }

    void Set(const Point& point) { *this = point; }
    void Set(int newX, int newY);
    // this = p1 - p2, component-wise (optionally each coordinate clamped to [min, max]).
    void SetFromOffset(const Point& p1, const Point& p2);
    void SetFromOffset(const Point& p1, const Point& p2, int min, int max);

    bool operator==(const Point& other) const = default;
    // Wraps on overflow, as the coordinates' 32-bit arithmetic always did.
    Point operator-(const Point& other) const;

    int GetHashCode() const { return x ^ y; }
    // "[x,y]"
    std::string ToString() const;

    float DistanceTo(const Point& p) const;
    // True for the four side neighbours only.
    bool Adjacent(const Point& p) const;
    // Index of the direction (sign(x - p.x), sign(y - p.y)):
    // 0 (0,-1), 1 (1,-1), 2 (1,0), 3 (1,1), 4 (0,1), 5 (-1,1), 6 (-1,0), 7 (-1,-1);
    // -1 when the points are equal.
    int DirectionTo(const Point& p) const;

    int x = 0;
    int y = 0;
};

inline constexpr Point Point::Empty{0, 0};

} // namespace VTCommon

template <>
struct std::hash<VTCommon::Point> {
    std::size_t operator()(const VTCommon::Point& point) const noexcept
    {
        return static_cast<std::size_t>(point.GetHashCode());
    }
};
