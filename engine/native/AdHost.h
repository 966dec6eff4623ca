// Desktop stand-in of the app's native ad host ("com.nettaro.sablecrest.bridge.ad.
// AdEmberBridgeManager", reached through its static getInstance). It behaves like a real
// host: a rewarded video and an interstitial each report ready once a short load is over;
// showing one plays it for its length and answers the game's listener proxies from the
// host's own thread: onAdShow, then (rewarded, when earned) onEarned, then onAdClosed. A
// banner asked for shows at the bottom of the screen once it has loaded, and stays.
// AdHostSettings chooses the timings and the outcome. The host thread never reads the
// engine clock itself; it waits on the real time that the main thread saw at its last frame,
// so a headless test moves a playback on simply by stepping frames.
#pragma once

#include "engine/native/AdHostSettings.h"
#include "engine/native/AdPlayback.h"
#include "engine/native/NativeClass.h"
#include "engine/native/NativeThread.h"

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace engine {

class AdHost : public NativeObject {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.ad.AdEmberBridgeManager";
    static constexpr const char* EARNED_LISTENER_INTERFACE = "com.nettaro.sablecrest.ad.OnEarnedRewardListener";
    static constexpr const char* STATE_LISTENER_INTERFACE = "com.nettaro.sablecrest.ad.OnAdStateChangeCallback";

    // Starts loading both kinds of ad at once.
    explicit AdHost(AdHostSettings settings);
    ~AdHost() override;

    // The host class; its getInstance makes the one host of that class on the first call.
    static NativeClassPtr CreateClass(AdHostSettings settings);
    // The desktop host made last by such a class, or null (none made yet, or it is gone).
    static std::shared_ptr<AdHost> Live();

    bool CanShowRewardAd() const;
    bool CanShowInsertAd() const;
    // A listener that does not implement its interface is taken as absent, with a warning.
    // Asked while nothing is ready, the host closes the request at once (without a reward).
    void ShowRewardAd(const NativeObjectPtr& earnedListener, const NativeObjectPtr& stateListener);
    void ShowInsertAd(const NativeObjectPtr& stateListener);
    bool SkipsNextSplash() const;
    // Main thread (it reads the engine clock).
    bool BannerShown() const;

    // What plays now; main thread (it reads the engine clock).
    AdPlayback Playback() const;
    // True while no host has anything to show or on its way: none plays an ad or has been
    // asked for a banner. Lock-free and cheap, for a per-frame poll that has nothing to do
    // while it holds; any thread.
    static bool AllStill();
    // Blocks until the host's thread has answered everything asked of it so far. The caller
    // must have stepped the frames that end a playback first.
    void WaitIdle();

private:
    struct Request {
        AdPlayback::Kind kind = AdPlayback::Kind::None;
        NativeObjectPtr earnedListener;
        NativeObjectPtr stateListener;
        double endsAt = 0.0;
    };

    void DefineHostMethods();
    void Show(AdPlayback::Kind kind, NativeObjectPtr earnedListener, NativeObjectPtr stateListener);
    bool IsReady(AdPlayback::Kind kind, double now) const; // with mutex_ held
    static size_t LoadSlot(AdPlayback::Kind kind);
    double LengthOf(AdPlayback::Kind kind) const;
    bool Stopping() const;
    // With mutex_ held, after playing_, bannerRequestedAt_ or stopping_ changes.
    void NoteStirring();
    // Host thread.
    void Play(const Request& request);
    void CloseAtOnce(const Request& request);
    bool WaitUntilFrameTime(double endsAt);

    AdHostSettings settings_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    bool skipNextSplash_ = false;
    std::optional<double> bannerRequestedAt_;
    AdPlayback::Kind playing_ = AdPlayback::Kind::None;
    double playEndsAt_ = 0.0;
    std::array<double, 2> loadStarts_{}; // rewarded, interstitial
    bool stirring_ = false; // counted in AllStill's tally
    // Last, so that it stops (and joins) before the state above goes away.
    NativeThread thread_;
};

} // namespace engine
