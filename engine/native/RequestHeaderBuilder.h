// Desktop stand-in of the app's server bridge class: "buildServerRequestHeader" answers the
// common client header of the game server's requests as "name#value" pairs joined by ";".
// The pairs come from the settings object "native.requestHeader" (name → text value); a pair
// whose name or value holds "#", ";" or a line break, or whose value is not a text, is left
// out with a warning naming it, so a setting can never inject a header. The install
// identifiers ("uuid", "gaid", "dpid") given empty are made once per install and kept in the
// preference store, so the game server can tell two installs apart.
#pragma once

#include "engine/native/NativeClass.h"

#include <string>

namespace engine {

class RequestHeaderBuilder {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.server.ServerEmberBridge";
    static constexpr const char* HEADER_SETTING = "native.requestHeader";
    static constexpr const char* INSTALL_ID_KEY_PREFIX = "native.installId.";

    static std::string BuildHeader();
    static NativeClassPtr CreateClass();
    // The stored identifier of that name, made on first use (a random UUID, or for "dpid" 16
    // hexadecimal digits).
    static std::string InstallId(const std::string& name);
};

} // namespace engine
