#include "engine/native/NetworkSettingsScreen.h"

#include "engine/core/Log.h"

namespace engine {

NativeClassPtr NetworkSettingsScreen::CreateClass()
{
    auto networkClass = NativeClass::Create(CLASS_NAME);
    networkClass->DefineMethod("openNetwork", [](const NativeArgs&) {
        Log::Info("NetworkBridge.openNetwork: the desktop has no network settings screen");
        return NativeValue{};
    });
    return networkClass;
}

} // namespace engine
