// The desktop's bridge to the Android side: classes registered under their full Android
// names and found by those names, plus the engine's current activity object. The desktop
// stand-ins register here at start-up (DesktopNative::Install); tests register fakes under
// the same names. Safe to use from any thread, since the ad host's callback threads log
// through it.
#pragma once

#include "engine/native/NativeClass.h"

#include <cstdint>
#include <string>

namespace engine {

class NativeRegistry {
public:
    // Replaces any class registered under the same name.
    static void Register(NativeClassPtr nativeClass);
    static void Unregister(const std::string& className);
    // Null when no class has that name.
    static NativeClassPtr Find(const std::string& className);

    static void SetCurrentActivity(NativeObjectPtr activity);
    static NativeObjectPtr CurrentActivity();

    // Forgets every class and the activity, as at start-up.
    static void Reset();
    // Moves whenever a class or the activity is registered, replaced or forgotten.
    static uint64_t version();
};

} // namespace engine
