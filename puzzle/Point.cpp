/*
 * Integer point arithmetic that avoids signed overflow: differences are taken in unsigned, double
 * or 64-bit form before they are narrowed, compared or reduced to a sign. Clamped offsets reuse
 * the subtraction and the clamping constructor, and adjacency rests on distance.
 */
#include "puzzle/Point.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace VTCommon {
namespace {

int Sign(std::int64_t value)
{
    return (value > 0) - (value < 0);
}

} // namespace

// The upper bound is applied last, so when min exceeds max the result is max.
Point::Point(int x, int y, int min, int max)
    : x(std::min(std::max(x, min), max)), y(std::min(std::max(y, min), max))
{
}

Point Point::operator-(const Point& other) const
{
    return {static_cast<int>(static_cast<std::uint32_t>(x) - static_cast<std::uint32_t>(other.x)),
            static_cast<int>(static_cast<std::uint32_t>(y) - static_cast<std::uint32_t>(other.y))};
}

void Point::Set(int newX, int newY)
{
    x = newX;
    y = newY;
}

void Point::SetFromOffset(const Point& p1, const Point& p2)
{
    *this = p1 - p2;
}

void Point::SetFromOffset(const Point& p1, const Point& p2, int min, int max)
{
    const Point offset = p1 - p2;
    *this = Point(offset.x, offset.y, min, max);
}

std::string Point::ToString() const
{
    std::string text = "[";
    text.append(std::to_string(x)).append(",").append(std::to_string(y)).append("]");
    return text;
}

float Point::DistanceTo(const Point& p) const
{
    const double dx = static_cast<double>(x) - p.x;
    const double dy = static_cast<double>(y) - p.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool Point::Adjacent(const Point& p) const
{
    // Side neighbours are exactly 1 apart, diagonal ones about 1.414 and equal points 0, so the
    // exact comparison holds.
    return DistanceTo(p) == 1.0f;
}

int Point::DirectionTo(const Point& p) const
{
    // Rows: dx -1, 0, 1; columns: dy -1, 0, 1.
    static constexpr std::array<std::array<int, 3>, 3> kIndex = {{
        {7, 6, 5},
        {0, -1, 4},
        {1, 2, 3},
    }};
    // For (3, 1) and p (2, 2), dx is 1 and dy is -1, so row 2, column 0 gives 1.
    const int dx = Sign(static_cast<std::int64_t>(x) - p.x);
    const int dy = Sign(static_cast<std::int64_t>(y) - p.y);
    return kIndex[static_cast<std::size_t>(dx + 1)][static_cast<std::size_t>(dy + 1)];
}

} // namespace VTCommon
