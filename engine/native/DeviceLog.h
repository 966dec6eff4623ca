// Desktop stand-in of the app's device-log bridge class: its static methods d, e, i and w
// take a tag and a message and write the line "tag - message" to standard error, where a
// desktop developer reads the device log. Lines from several threads never interleave.
#pragma once

#include "engine/native/NativeClass.h"

#include <string>

namespace engine {

class DeviceLog {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.log.LogEmberBridge";

    static void Write(const std::string& tag, const std::string& message);
    static NativeClassPtr CreateClass();
};

} // namespace engine
