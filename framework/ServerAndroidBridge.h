// Bridge to the app's Android-side request header builder: the common client header of the
// game server's requests as "name#value" pairs joined by ";". The class is looked up by name
// at the first call and kept; while it is missing each call looks again and answers none.
#pragma once

#include <optional>
#include <string>

namespace Vantrel {

class ServerAndroidBridge {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.server.ServerEmberBridge";

    // The request body is not passed on: the Android side is always asked with the empty text.
    static std::optional<std::string> buildServerRequestUeader(const std::string& reqBody);
    static bool tryToFindBridge();
};

} // namespace Vantrel
