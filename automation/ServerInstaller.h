// Connects the automation server to the framework: the profile creates the persistent
// object "AppiumServer" when the ad-test flag is applied, and the installer registered here
// puts the Server on it. The launcher calls Install() once at start-up, before the profile
// applies the stored user level.
#pragma once

#include "engine/core/SceneObject.h"

namespace Orvane {

class ServerInstaller {
public:
    static void Install();
    // What the profile calls on its new "AppiumServer" object.
    static void InstallOn(engine::SceneObject& object);
};

}  // namespace Orvane
