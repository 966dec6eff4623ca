// IntGrid is a small rectangular grid of integers indexed [row, column], row 0 at the bottom.
// The shape tables hold one per piece shape (cells and star cells); pieces keep a reference to
// their table grid and make a new one when they rotate.
#pragma once

#include <string>
#include <vector>

namespace puzzle {

class IntGrid {
public:
    IntGrid() = default;
    // A rows x columns grid of zeros.
    IntGrid(int rows, int columns);
    // Builds a grid from rows of '0'/'1' characters joined by '/', the bottom row first
    // ("01/11": bottom row 0 1, top row 1 1).
    static IntGrid FromRows(const std::string& bottomRowFirst);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // Throws std::out_of_range outside the grid.
    int At(int row, int column) const;
    void Set(int row, int column, int value);

    bool operator==(const IntGrid& other) const = default;

private:
    int Index(int row, int column) const;

    int rows_ = 0;
    int columns_ = 0;
    std::vector<int> values_;
};

} // namespace puzzle
