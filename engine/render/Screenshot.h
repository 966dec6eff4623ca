// Screenshot: writes the frame last drawn (the window's frame buffer, headless or not) as a
// PNG file; a run that draws on demand draws the current frame first. The launcher's --screenshot option and tests use it.
#pragma once

#include <string>

namespace engine {

class Screenshot {
public:
    // False (logged) when no window is open or the file cannot be written.
    static bool Write(const std::string& path);
};

}  // namespace engine
