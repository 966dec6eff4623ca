// Desktop stand-in of the attribution service's SDK, found by class name. "initSDK"(developer
// key) starts it and switches tracking on; "stopTracking"(true or false) switches tracking off
// or on again; "isTracking"() answers whether events are taken; "getConversionData"() gives
// the install's attribution data (JSON text; an organic install on the desktop);
// "trackEvent"(name, values text) appends "UTC time<TAB>name<TAB>values" to the file
// attribution-events.log under the app's state folder (EventLogFile), but only while the SDK
// is started and tracking: an event given before the start or after a stop is dropped, as
// the service would never receive it. The state lives in the class object, so every
// CreateClass starts afresh. Any thread may call it.
#pragma once

#include "engine/native/NativeClass.h"

#include <cstddef>

namespace engine {

class AttributionSdk {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.attribution.AttributionEmberBridge";
    static constexpr const char* FILE_NAME = "attribution-events.log";
    static constexpr const char* ORGANIC_DATA = "{\"af_status\":\"Organic\",\"af_message\":\"organic install\"}";
    static constexpr std::size_t MAX_VALUES_LENGTH = 512;

    static NativeClassPtr CreateClass();
};

} // namespace engine
