// The wrapper of the second analytics service: the same stage, item and session bookkeeping
// as the event log under fields and a crash-record key of its own, with a sender that
// transmits nothing (on the desktop its sessions go to the analytics log file). Nothing in
// the game reports stages or items to it. It is not placed on the framework's template object:
// beside the event log it would close every session a second time and double the profile's
// session counts and times. Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Vantrel {

class FirebaseAnalyticsHelper : public engine::Component {
public:
    using Values = std::vector<std::string>;

    static constexpr const char* CHANNEL = "FirebaseAnalytics";
    static constexpr const char* CRASH_RECORD_KEY = "FirebaseAnalytics.cielp";

    static void logEvent(const std::string& eventName, const Values& values);
    static void startStageEvent(const std::string& stage);
    static void endStageEvent(bool state, int starCount);
    static void logItemUse(const std::string& item, int count, int total, const std::string& where);
    static void logItemEarn(const std::string& item, int count, int total, const std::string& where);
    // Adds a quit function that does nothing; nothing raises the quit functions.
    static void logApplicationQuitEvent(const std::string& eventName, const Values& values);

    static float ElapseTime();
    static std::string StageName();
    static void SetPrefix(const std::string& prefix);

    // Back to the state of a fresh start (tests).
    static void Reset();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    static void onStartSession();
    static void onEndSession();
    engine::Routine CoInitProperty();
};

} // namespace Vantrel
