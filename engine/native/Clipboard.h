// Clipboard: the desktop's clipboard as the stand-ins use it (the share sheet puts the shared
// text there). With SDL's video up (a window) it is SDL's clipboard, so the text reaches other
// programs of the desktop; a headless run has no desktop, so the text is kept in the process,
// where the automation server and tests read it back. Main thread.
#pragma once

#include <string>

namespace engine {

class Clipboard {
public:
    // True when the text reached the desktop's clipboard (not only the process).
    static bool SetText(const std::string& text);
    static std::string Text();
};

}  // namespace engine
