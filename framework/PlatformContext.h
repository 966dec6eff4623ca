// The framework's platform component on the template object: the app's settings (ids, display
// name, store type) set on the template, and the run-time state (first run, recover point,
// last play, install date). At creation it registers itself in Context and starts sampling
// the frame rate; it handles the app's pause, resume and quit. It must be the first component
// of the template, since the others read Context::VTPlatform() as they wake. Main thread.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "framework/DateText.h"

#include <string>

namespace Vantrel {

class PlatformContext : public engine::Component {
public:
    enum class StoreType {
        AppleStore = 0,
        GoogleStore = 1,
        Tstore = 2,
        OllehStore = 3,
        AmazonStore = 4,
        BlackBerryStore = 5,
        MacAppStore = 6,
        MetroStore = 7,
        WP8Store = 8,
        FacebookStore = 9,
    };

    static constexpr const char* LAST_PLAYED_KEY = "lastPlayed";
    static constexpr const char* INSTALLED_KEY = "installed";
    static constexpr double FPS_SAMPLE_SECONDS = 2.0;

    // Settings of the template.
    std::string pubID;
    std::string appID;
    std::string appDisplayName;
    engine::Vec3 prePosition;
    std::string bundleVersion;
    std::string bundleIdentifier;
    std::string revision;
    std::string sharedRevision;
    StoreType storeType = StoreType::GoogleStore;
    std::string storeKey;

    // Run-time state.
    bool isFirstRun = false;
    std::string recoverPoint;
    DateText::Instant lastPlayed;
    DateText::Instant installed;

    void Awake() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    engine::Routine coRecordFPS();
    engine::Routine coEchoInput();
    void WriteLastPlayed();
    void SendGamePause(bool paused);
};

} // namespace Vantrel
