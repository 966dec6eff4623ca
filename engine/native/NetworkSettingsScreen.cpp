/*
 * Builds a native class whose one method logs a line, shows a fixed toast and answers nothing; its
 * arguments are ignored, so every call does the same.
 */
#include "engine/native/NetworkSettingsScreen.h"

#include "engine/core/Log.h"
#include "engine/native/Toasts.h"

namespace engine {

NativeClassPtr NetworkSettingsScreen::CreateClass()
{
    auto networkClass = NativeClass::Create(CLASS_NAME);
    networkClass->DefineMethod("openNetwork", [](const NativeArgs&) {
        Log::Info("NetworkBridge.openNetwork: the desktop has no network settings screen");
        Toasts::Show(NetworkSettingsScreen::NO_SETTINGS_TOAST);
        return NativeValue{};
    });
    return networkClass;
}

} // namespace engine
