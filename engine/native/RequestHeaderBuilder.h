// Desktop stand-in of the app's server bridge class: "buildServerRequestHeader" answers the
// common client header of the game server's requests as "name#value" pairs joined by ";".
// The pairs come from the settings object "native.requestHeader" (name → text value); a pair
// whose name or value holds "#", ";" or a line break, or whose value is not a text, is left
// out with a warning naming it, so a setting can never inject a header.
#pragma once

#include "engine/native/NativeClass.h"

#include <string>

namespace engine {

class RequestHeaderBuilder {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.server.ServerEmberBridge";
    static constexpr const char* HEADER_SETTING = "native.requestHeader";

    static std::string BuildHeader();
    static NativeClassPtr CreateClass();
};

} // namespace engine
