/*
 * Keeps all cells in one vector, row after row, which At and Set reach through the bounds check in
 * Index. FromRows splits its text into rows, takes the width from the first one and copies the
 * digits in through Set, refusing rows of another length.
 */
#include "puzzle/IntGrid.h"

#include <stdexcept>

namespace puzzle {

IntGrid::IntGrid(int rows, int columns)
    : rows_(rows), columns_(columns), values_(static_cast<std::size_t>(rows * columns), 0)
{
    if (rows < 0 || columns < 0) {
        throw std::invalid_argument("IntGrid: negative size");
    }
}

IntGrid IntGrid::FromRows(const std::string& bottomRowFirst)
{
    // Starts with one empty row, so an empty text gives a grid of one row and no columns.
    std::vector<std::string> rows(1);
    for (const char c : bottomRowFirst) {
        if (c == '/') {
            rows.emplace_back();
        } else if (c == '0' || c == '1') {
            rows.back().push_back(c);
        } else if (c != ' ') {
            throw std::invalid_argument("IntGrid: bad row text " + bottomRowFirst);
        }
    }
    const int columns = static_cast<int>(rows.front().size());
    IntGrid grid(static_cast<int>(rows.size()), columns);
    for (int r = 0; r < grid.Rows(); ++r) {
        if (static_cast<int>(rows[r].size()) != columns) {
            throw std::invalid_argument("IntGrid: ragged rows in " + bottomRowFirst);
        }
        for (int c = 0; c < columns; ++c) {
            grid.Set(r, c, rows[r][c] - '0');
        }
    }
    return grid;
}

int IntGrid::At(int row, int column) const
{
    return values_[static_cast<std::size_t>(Index(row, column))];
}

void IntGrid::Set(int row, int column, int value)
{
    values_[static_cast<std::size_t>(Index(row, column))] = value;
}

int IntGrid::Index(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
        throw std::out_of_range("IntGrid: cell outside the grid");
    }
    // With 3 columns, row 1 column 2 is slot 5; an unchecked column 3 would land in the next row.
    return row * columns_ + column;
}

} // namespace puzzle
