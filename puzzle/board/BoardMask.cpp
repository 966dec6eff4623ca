/*
 * Keeps a grid of at most 8 × 8 cells as bit words and finds, fills and clears whole lines by
 * shifting and masking them. Reset fixes the size and empties the fill and usable words, so it has
 * to come before SetCell and Place, which ignore cells outside the grid. FullRows and FullColumns
 * return small index sets, which LineCells turns back into cells for ClearFullLines.
 */
#include "puzzle/board/BoardMask.h"

#include <bit>

namespace puzzle {

BoardMask::Shape BoardMask::ShapeOf(const IntGrid& matrix)
{
    Shape shape;
    if (!ValidSize(matrix.Columns(), matrix.Rows())) {
        return shape;
    }
    shape.width = matrix.Columns();
    shape.height = matrix.Rows();
    for (int r = 0; r < shape.height; ++r) {
        for (int c = 0; c < shape.width; ++c) {
            if (matrix.At(r, c) != 0) {
                shape.bits |= Bit(c, r);
            }
        }
    }
    return shape;
}

bool BoardMask::ValidSize(int width, int height)
{
    return width >= 1 && width <= kMaxSide && height >= 1 && height <= kMaxSide;
}

BoardMask::BoardMask(int width, int height)
{
    Reset(width, height);
}

void BoardMask::Reset(int width, int height)
{
    const bool valid = ValidSize(width, height);
    width_ = valid ? width : 0;
    height_ = valid ? height : 0;
    // Every anchor of a 1 × 1 box is every cell of the grid, so width_ and height_ must be set
    // first. A 3 × 2 grid gives 0x0707.
    cells_ = valid ? AnchorRoom(1, 1) : 0;
    filled_ = 0;
    usable_ = 0;
}

void BoardMask::SetCell(int column, int row, bool filled, bool usable)
{
    if (column < 0 || column >= width_ || row < 0 || row >= height_) {
        return;
    }
    const Bits bit = Bit(column, row);
    filled_ = filled ? filled_ | bit : filled_ & ~bit;
    usable_ = usable ? usable_ | bit : usable_ & ~bit;
}

bool BoardMask::IsFilled(int column, int row) const
{
    if (column < 0 || column >= width_ || row < 0 || row >= height_) {
        return false;
    }
    return (filled_ & Bit(column, row)) != 0;
}

BoardMask::Bits BoardMask::ColumnBits() const
{
    Bits column = 0;
    for (int r = 0; r < height_; ++r) {
        column |= Bit(0, r);
    }
    return column;
}

bool BoardMask::FitsAt(const Shape& shape, int column, int row) const
{
    // Without this check column 8 of row 0 would read bit 8, which is column 0 of row 1.
    if (column < 0 || row < 0 || column >= kMaxSide || row >= kMaxSide) {
        return false;
    }
    return (Anchors(shape) & Bit(column, row)) != 0;
}

void BoardMask::Place(const Shape& shape, int column, int row)
{
    if (column < 0 || row < 0 || column + shape.width > width_ || row + shape.height > height_) {
        return;
    }
    // Moves the whole shape in one shift: an anchor at column 2, row 1 shifts by 10.
    filled_ |= shape.bits << (column + kStride * row);
}

unsigned BoardMask::FullRows(Bits alsoFilled) const
{
    // Extra cells outside the grid are dropped.
    const Bits filled = filled_ | (alsoFilled & cells_);
    const Bits rowBits = RowBits();
    unsigned rows = 0;
    for (int r = 0; r < height_; ++r) {
        // In a grid 3 wide, row 1 is full when bits 8 to 10 are all set.
        if (((filled >> (kStride * r)) & rowBits) == rowBits) {
            rows |= 1u << r;
        }
    }
    return rows;
}

unsigned BoardMask::FullColumns(Bits alsoFilled) const
{
    if (height_ == 0) {
        return 0;
    }
    // AND of all row bytes: a column's bit survives only when every row has it.
    const Bits filled = filled_ | (alsoFilled & cells_);
    Bits all = RowBits();
    for (int r = 0; r < height_; ++r) {
        all &= filled >> (kStride * r);
    }
    return static_cast<unsigned>(all & RowBits());
}

BoardMask::Bits BoardMask::LineCells(unsigned rows, unsigned columns) const
{
    Bits cells = 0;
    for (int r = 0; r < height_; ++r) {
        if ((rows >> r) & 1u) {
            cells |= RowBits() << (kStride * r);
        }
    }
    const Bits column = ColumnBits();
    for (int c = 0; c < width_; ++c) {
        if ((columns >> c) & 1u) {
            cells |= column << c;
        }
    }
    return cells;
}

// A crossing cell is cleared once but counts for both lines: one row and one column on an 8 × 8
// grid empty 15 cells and return 2. The usable bits stay as they are.
int BoardMask::ClearFullLines()
{
    const unsigned rows = FullRows();
    const unsigned columns = FullColumns();
    filled_ &= ~LineCells(rows, columns);
    return std::popcount(rows) + std::popcount(columns);
}

} // namespace puzzle
