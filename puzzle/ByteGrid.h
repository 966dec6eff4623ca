// ByteGrid is the small grid of bytes the outline tools work on, indexed [x, y] with x from 0
// to width - 1 and y from 0 to height - 1: cell masks and component labels of board positions.
// Reading outside the grid gives 0, so neighbour tests need no edge cases.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/Point.h"

namespace VTCommon {

class ByteGrid {
public:
    ByteGrid() = default;
    // A width x height grid with every cell set to fill.
    ByteGrid(int width, int height, std::uint8_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::uint8_t At(int x, int y) const { return Contains(x, y) ? cells_[Index(x, y)] : 0; }
    std::uint8_t At(const Point& p) const { return At(p.x, p.y); }
    // Writes outside the grid are ignored.
    void Set(int x, int y, std::uint8_t value);

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> cells_;
};

} // namespace VTCommon
