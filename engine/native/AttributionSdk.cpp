/*
 * Builds a native class whose methods are lambdas over one shared state. initSDK has to come
 * first: until then trackEvent drops its events and stopTracking cannot switch tracking on.
 */
#include "engine/native/AttributionSdk.h"

#include "engine/core/Log.h"
#include "engine/native/EventLogFile.h"

#include <atomic>
#include <memory>

namespace engine {
namespace {

// Each closure that uses the state holds a shared pointer to it, so it outlives CreateClass. The
// flags are atomic because calls may come from different threads.
struct SdkState {
    std::atomic<bool> started{ false };
    std::atomic<bool> tracking{ false };
};

} // namespace

NativeClassPtr AttributionSdk::CreateClass()
{
    auto sdk = NativeClass::Create(CLASS_NAME);
    auto state = std::make_shared<SdkState>();
    sdk->DefineMethod("initSDK", [state](const NativeArgs& args) {
        if (NativeObject::AsString(NativeObject::Arg(args, 0)).empty())
            Log::Warning("AttributionSdk: started without a developer key");
        state->started = true;
        state->tracking = true;
        return NativeValue{};
    });
    sdk->DefineMethod("stopTracking", [state](const NativeArgs& args) {
        // The argument means "stop", hence the negation. Requiring started keeps tracking from
        // being true before initSDK, which is why trackEvent need only test tracking.
        state->tracking = state->started && !NativeObject::AsBool(NativeObject::Arg(args, 0));
        return NativeValue{};
    });
    sdk->DefineMethod("isTracking", [state](const NativeArgs&) { return NativeValue{ state->tracking.load() }; });
    sdk->DefineMethod("getConversionData", [](const NativeArgs&) { return NativeValue{ std::string(ORGANIC_DATA) }; });
    sdk->DefineMethod("trackEvent", [state](const NativeArgs& args) {
        const std::string name = NativeObject::AsString(NativeObject::Arg(args, 0));
        if (!state->tracking || name.empty())
            return NativeValue{ false };
        const std::string values = NativeObject::AsString(NativeObject::Arg(args, 1));
        const bool written = EventLogFile::Append(
            FILE_NAME, EventLogFile::Clean(name) + '\t' + EventLogFile::Clean(values, MAX_VALUES_LENGTH));
        return NativeValue{ written };
    });
    return sdk;
}

} // namespace engine
