// Desktop stand-in of the engine's current Android activity, as far as the game asks it:
// getPackageName, and getPackageManager → getPackageInfo(name, flags) → field
// "versionName". The package name and version come from the settings file
// ("native.packageName", "native.packageVersion").
#pragma once

#include "engine/native/NativeObject.h"

namespace engine {

class DesktopActivity {
public:
    static constexpr const char* CLASS_NAME = "android.app.Activity";
    static constexpr const char* PACKAGE_NAME_SETTING = "native.packageName";
    static constexpr const char* PACKAGE_VERSION_SETTING = "native.packageVersion";
    static constexpr const char* DEFAULT_PACKAGE_NAME = "com.vantrel.unknown";
    static constexpr const char* DEFAULT_PACKAGE_VERSION = "1.1.21";

    static NativeObjectPtr Create();
};

} // namespace engine
