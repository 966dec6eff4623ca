// Screenshot: writes the window's frame buffer (headless or not) as a PNG file, drawn first
// when the scene changed since the last drawn frame (always so in a run that draws on
// demand). The launcher's --screenshot option and tests use it.
#pragma once

#include <string>

namespace engine {

class Screenshot {
public:
    // False (logged) when no window is open or the file cannot be written.
    static bool Write(const std::string& path);
};

}  // namespace engine
