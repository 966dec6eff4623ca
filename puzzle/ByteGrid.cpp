/*
 * Stores cells row by row in one vector; negative sizes become 0, giving an empty grid that
 * ignores every write.
 */
#include "puzzle/ByteGrid.h"

#include <algorithm>

namespace VTCommon {

ByteGrid::ByteGrid(int width, int height, std::uint8_t fill)
    : width_(std::max(width, 0))
    , height_(std::max(height, 0))
    , cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill)
{
}

void ByteGrid::Set(int x, int y, std::uint8_t value)
{
    if (Contains(x, y)) {
        cells_[Index(x, y)] = value;
    }
}

} // namespace VTCommon
