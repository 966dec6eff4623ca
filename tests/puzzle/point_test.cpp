/*
 * Checks Point as a plain value type: clamping, offsets, direction indices, distance, adjacency,
 * text and hashing, including behaviour at the limits of int.
 */
#include <climits>
#include <unordered_set>

#include <gtest/gtest.h>

#include "puzzle/Point.h"

using VTCommon::Point;

TEST(Point, ClampingConstructorAndOffsets)
{
    struct Case {
        int x, y, min, max;
        Point expected;
    };
    // Each coordinate is clamped on its own to an inclusive range: (5, -3) in 0 to 4 becomes (4,
    // 0).
    const Case cases[] = {
        {5, -3, 0, 4, {4, 0}},
        {2, 3, 0, 4, {2, 3}},
        {-9, 9, -1, 1, {-1, 1}},
        {0, 4, 0, 4, {0, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Point(c.x, c.y, c.min, c.max), c.expected) << c.x << "," << c.y;
    }

    Point p;
    p.SetFromOffset(Point(7, 1), Point(2, 5));
    EXPECT_EQ(p, Point(5, -4));
    // The difference is taken first and clamped after: (5, -4) becomes (1, -1).
    p.SetFromOffset(Point(7, 1), Point(2, 5), -1, 1);
    EXPECT_EQ(p, Point(1, -1));
    EXPECT_EQ(Point(3, 3) - Point(1, 4), Point(2, -1));
    // Subtraction must wrap around; a plain signed overflow would be undefined behaviour in C++.
    EXPECT_EQ(Point(INT_MIN, 0) - Point(1, 0), Point(INT_MAX, 0));
    p.Set(8, 9);
    EXPECT_EQ(p.X(), 8);
    EXPECT_EQ(p.Y(), 9);
    EXPECT_EQ(Point::Empty, Point(0, 0));
}

TEST(Point, DirectionIndexOfEveryNeighbour)
{
    // DirectionTo takes the signs of (this - target).
    struct Case {
        Point from, to;
        int index;
    };
    const Point c(2, 2);
    // Only signs count, so a distant target gives the same index as a neighbour, and the point
    // itself gives -1. In the last row the differences overflow int: wrapped, they would have the
    // opposite signs and yield 5 instead of 1.
    const Case cases[] = {
        {c, {2, 3}, 0}, {c, {0, 3}, 1}, {c, {1, 2}, 2}, {c, {-5, -5}, 3},
        {c, {2, 0}, 4}, {c, {3, 1}, 5}, {c, {9, 2}, 6}, {c, {3, 3}, 7},
        {c, {2, 2}, -1},
        {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, 1},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.from.DirectionTo(k.to), k.index) << k.to.ToString();
    }
}

TEST(Point, DistanceAndAdjacency)
{
    EXPECT_FLOAT_EQ(Point(0, 0).DistanceTo(Point(3, 4)), 5.0f);
    EXPECT_TRUE(Point(0, 0).Adjacent(Point(1, 0)));
    EXPECT_TRUE(Point(4, 4).Adjacent(Point(4, 3)));
    EXPECT_FALSE(Point(0, 0).Adjacent(Point(1, 1)));
    EXPECT_FALSE(Point(0, 0).Adjacent(Point(0, 0)));
    EXPECT_FALSE(Point(0, 0).Adjacent(Point(2, 0)));
}

TEST(Point, TextAndHash)
{
    EXPECT_EQ(Point(-1, 12).ToString(), "[-1,12]");
    EXPECT_EQ(Point(6, 3).GetHashCode(), 6 ^ 3);
    // The repeated (1,2) collapses, while (2,1), whose x ^ y is 3 as well, must be kept apart by
    // equality.
    const std::unordered_set<Point> set = {{1, 2}, {1, 2}, {2, 1}};
    EXPECT_EQ(set.size(), 2u);
}
