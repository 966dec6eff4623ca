// Where an outline strip lies relative to the line it follows: half the width on each side,
// all of it opposite the line's left normal, or all of it on the left-normal side.
#pragma once

namespace VTCommon {

enum class LineOffset : int {
    Centered = 0,
    Inner = 1,
    Outer = 2,
};

} // namespace VTCommon
