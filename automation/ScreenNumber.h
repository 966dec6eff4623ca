// Screen coordinates as the element requests report them: truncated toward zero and written
// as decimal text. Values beyond the integer range (a wild world position) are clamped.
#pragma once

#include <string>

namespace Orvane {

class ScreenNumber {
public:
    static int Truncated(float value);
    static std::string Text(float value);
};

}  // namespace Orvane
