// Tagged lines for the device log at the levels debug, error, info and warning. On the
// desktop there is no device log: every level is written to the engine log as information,
// as the tag, " - " and the message. Callers pick the tag ("kvz" for the boot and the scene
// manager, a class name elsewhere). Callable from any thread.
#pragma once

#include <string>

namespace Vantrel {

class LogAndroidGridge {
public:
    // The flag is part of every caller's line and changes nothing.
    static void d(bool flag, const std::string& tag, const std::string& msg);
    static void e(bool flag, const std::string& tag, const std::string& msg);
    static void i(bool flag, const std::string& tag, const std::string& msg);
    static void w(bool flag, const std::string& tag, const std::string& msg);
};

} // namespace Vantrel
