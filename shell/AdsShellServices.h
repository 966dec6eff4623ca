// What the app shell asks of the ads, analytics and consent subsystem: the consent flow at
// boot, the ad scheduler's run, stop and interstitial pause, the event log's events and stage
// end, page views, native statistics events and attribution events. That subsystem installs
// its hooks at start-up; the ad scheduler's are always filled there. Until then every other
// call does nothing (the event log's, stage end's, page view's and attribution's quietly, the
// others saying so once in the log), except the consent flow, which settles at once.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Vantrel {

class AdsShellServices {
public:
    using Values = std::vector<std::string>;
    using EventValues = std::map<std::string, std::string>;

    struct Hooks {
        // Locks the scene, asks for consent when needed, then unlocks and calls onSettled.
        std::function<void(std::function<void()> onSettled)> consentBegin;
        std::function<void(int mode)> adRun;
        std::function<void()> adStop;
        std::function<void(float seconds)> skipInterstitial;
        std::function<void(const std::string& eventName, const Values& values)> logEvent;
        std::function<void(bool state, int starCount)> endStageEvent;
        std::function<void(const std::string& pageName)> pageView;
        std::function<void(const std::string& eventName)> reportEvent;
        // Reaches the attribution service only once it has been initialised.
        std::function<void(const std::string& eventName, const EventValues& values)> attributionEvent;
    };

    // Sets the hooks given; the ones left empty keep what is installed.
    static void Install(Hooks hooks);
    // Back to no hooks at all (tests start from here).
    static void Reset();

    static void ConsentBegin(std::function<void()> onSettled);
    static void AdRun(int mode);
    static void AdStop();
    static void SkipInterstitial(float seconds);
    static void LogEvent(const std::string& eventName, const Values& values);
    static void EndStageEvent(bool state, int starCount);
    static void PageView(const std::string& pageName);
    static void ReportEvent(const std::string& eventName);
    static void AttributionEvent(const std::string& eventName, const EventValues& values);
};

}  // namespace Vantrel
