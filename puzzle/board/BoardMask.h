// BoardMask mirrors the board's grid as two 64-bit words, one bit per cell: the cells that
// hold a block and the cells whose type takes a block (BASIC or JELLY). Bit c + 8 × r stands
// for column c and row r, whatever the grid's width, so a row is one byte. The cells stay the
// truth; the board writes every change of a cell's fill or type here, the game controller
// asks the mask whether and where a shape fits (every placement of a whole hand is a few
// shifts and ANDs), and the board reads the full rows and columns off it. It also serves as a model of its own for simulations and benchmarks.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "puzzle/IntGrid.h"

namespace puzzle {

class BoardMask {
public:
    using Bits = std::uint64_t;

    static constexpr int kMaxSide = 8;
    static constexpr int kStride = 8;

    // A shape's cells in the same layout, its bounding box anchored at bit 0.
    struct Shape {
        Bits bits = 0;
        int width = 0;
        int height = 0;
    };

    static constexpr Bits Bit(int column, int row) { return Bits{1} << (column + kStride * row); }
    // Cells that are not 0 in a [row, column] grid, row 0 at the bottom; an empty shape (no
    // bits) for a grid wider or taller than kMaxSide.
    static Shape ShapeOf(const IntGrid& matrix);
    static bool ValidSize(int width, int height);

    BoardMask() = default;
    // A grid of width × height cells holding no block and taking none; an invalid size gives
    // a grid of no cells.
    BoardMask(int width, int height);
    void Reset(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Every cell of the grid.
    Bits Cells() const { return cells_; }
    Bits Filled() const { return filled_; }
    Bits Usable() const { return usable_; }
    // Cells that accept a block now: usable and empty.
    Bits Open() const { return usable_ & ~filled_; }

    // Cells outside the grid are ignored.
    void SetCell(int column, int row, bool filled, bool usable);
    bool IsFilled(int column, int row) const;

    // Anchors (the shape's bottom-left corner) where every cell of the shape is open, as bits.
    Bits Anchors(const Shape& shape) const;
    bool Fits(const Shape& shape) const { return Anchors(shape) != 0; }
    bool FitsAt(const Shape& shape, int column, int row) const;
    // Fills the shape's cells at that anchor (the caller has checked that it fits).
    void Place(const Shape& shape, int column, int row);

    // Bit i for every row (column) i whose cells all hold a block or are in `alsoFilled`.
    unsigned FullRows(Bits alsoFilled = 0) const;
    unsigned FullColumns(Bits alsoFilled = 0) const;
    // The cells of those rows and columns.
    Bits LineCells(unsigned rows, unsigned columns) const;
    // Empties every full row and column, all found before any is emptied; returns their number.
    int ClearFullLines();

private:
    Bits RowBits() const { return (Bits{1} << width_) - 1; }
    Bits ColumnBits() const;
    // Anchors that keep a width × height box inside the grid.
    Bits AnchorRoom(int width, int height) const;

    int width_ = 0;
    int height_ = 0;
    Bits cells_ = 0;
    Bits filled_ = 0;
    Bits usable_ = 0;
};

// The first bit of each of r rows, so that one multiplication repeats a row's anchors in every
// row (a row is at most a byte: nothing carries into the next).
inline constexpr std::array<BoardMask::Bits, BoardMask::kMaxSide + 1> kMaskRowStarts = [] {
    std::array<BoardMask::Bits, BoardMask::kMaxSide + 1> starts{};
    for (int r = 1; r <= BoardMask::kMaxSide; ++r) {
        starts[r] = starts[r - 1] | BoardMask::Bit(0, r - 1);
    }
    return starts;
}();

// Inline: the game controller's fit pass asks this for every piece of the hand after every move.
inline BoardMask::Bits BoardMask::AnchorRoom(int width, int height) const
{
    const int columns = width_ - width + 1;
    const int rows = height_ - height + 1;
    if (columns <= 0 || rows <= 0) {
        return 0;
    }
    return ((Bits{1} << columns) - 1) * kMaskRowStarts[rows];
}

inline BoardMask::Bits BoardMask::Anchors(const Shape& shape) const
{
    if (shape.bits == 0) {
        return 0;
    }
    // An anchor survives when the open word, shifted back by each cell's offset, has that
    // cell open; the room mask drops anchors whose box would leave the grid (and wrap rows).
    const Bits open = Open();
    Bits anchors = AnchorRoom(shape.width, shape.height);
    for (Bits rest = shape.bits; rest != 0; rest &= rest - 1) {
        anchors &= open >> std::countr_zero(rest);
    }
    return anchors;
}

} // namespace puzzle
