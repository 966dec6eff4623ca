// Tagged lines for the device log at the levels debug, error, info and warning, through the
// Android side's log bridge class (on the desktop its stand-in writes them to standard
// error). Where no bridge class is registered, the line goes to the engine log as
// information, as the tag, " - " and the message. Callers pick the tag ("kvz" for the boot
// and the scene manager, a class name elsewhere). Callable from any thread.
#pragma once

#include <string>

namespace Vantrel {

class LogAndroidGridge {
public:
    static constexpr const char* kLogClass = "com.nettaro.sablecrest.bridge.log.LogEmberBridge";

    // The flag is part of every caller's line and changes nothing.
    static void d(bool flag, const std::string& tag, const std::string& msg);
    static void e(bool flag, const std::string& tag, const std::string& msg);
    static void i(bool flag, const std::string& tag, const std::string& msg);
    static void w(bool flag, const std::string& tag, const std::string& msg);

private:
    static void Write(const char* level, const std::string& tag, const std::string& msg);
};

} // namespace Vantrel
