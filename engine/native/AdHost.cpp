/*
 * Simulates ads across two threads. A show request arrives through a native method or a direct
 * call, is checked and claimed under mutex_, and is then posted to the host's thread, which
 * answers the listeners and waits for the ad to end. The frame loop publishes its time in an
 * atomic that this wait watches. mutex_ guards the playing, loading, banner and stopping state and
 * is released before any listener is called. NoteStirring keeps a process-wide tally of busy hosts
 * in step with that state.
 */
#include "engine/native/AdHost.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

namespace engine {
namespace {

// Stepping a frame notifies nobody, so the waiting thread looks at the frame time this often.
constexpr auto kPollInterval = std::chrono::milliseconds(5);
constexpr int kEarnedListenerArg = 1;
constexpr int kRewardedStateListenerArg = 2;
constexpr int kInsertStateListenerArg = 1;

// The engine's real time at the start of the latest frame, for the host's thread. A plain
// atomic: it outlives every host, even during the process's final clean-up.
std::atomic<double> g_frameTime{ 0.0 };

void WatchFrameTime()
{
    // One hook serves every host. The time is also stored at once, since it would otherwise read 0
    // until the next frame.
    static std::once_flag installed;
    std::call_once(installed, [] {
        g_frameTime = Time::realtimeSinceStartup();
        FrameLoop::AddHook(FramePhase::Input, [] { g_frameTime = Time::realtimeSinceStartup(); });
    });
}

struct LiveHost {
    std::mutex mutex;
    std::weak_ptr<AdHost> host;
};

// Hosts that play an ad or have a banner asked for.
std::atomic<int> g_stirringHosts{ 0 };

LiveHost& LiveHostSlot()
{
    static LiveHost live;
    return live;
}

const char* NameOf(AdPlayback::Kind kind)
{
    return kind == AdPlayback::Kind::Rewarded ? "rewarded video" : "interstitial";
}

NativeObjectPtr ListenerOf(const NativeValue& value, const char* interfaceName)
{
    auto listener = NativeObject::AsObject(value);
    if (listener && listener->ClassName() != interfaceName) {
        Log::Warning(std::string("AdHost: ") + listener->ClassName() + " is no " + interfaceName + "; ignoring it");
        return nullptr;
    }
    return listener;
}

void Tell(const NativeObjectPtr& listener, const char* method)
{
    if (listener)
        listener->Call(method);
}

NativeValue Nothing()
{
    return {};
}

} // namespace

AdHost::AdHost(AdHostSettings settings)
    : NativeObject(CLASS_NAME)
    , settings_(settings)
{
    WatchFrameTime();
    loadStarts_.fill(Time::realtimeSinceStartup());
    DefineHostMethods();
}

AdHost::~AdHost()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        NoteStirring();
    }
    // Ends a playback wait at once rather than at the next poll, so that joining the thread isn't
    // held up by a long ad.
    stopped_.notify_all();
}

NativeClassPtr AdHost::CreateClass(AdHostSettings settings)
{
    auto hostClass = NativeClass::Create(CLASS_NAME);
    // The extra pointer level lets every copy of the lambda share one host. That strong reference
    // keeps the host alive with the class's method, while the live slot holds only a weak one.
    auto made = std::make_shared<std::shared_ptr<AdHost>>();
    auto madeMutex = std::make_shared<std::mutex>();
    hostClass->DefineMethod("getInstance", [settings, made, madeMutex](const NativeArgs&) -> NativeValue {
        std::lock_guard lock(*madeMutex);
        if (!*made) {
            *made = std::make_shared<AdHost>(settings);
            std::lock_guard liveLock(LiveHostSlot().mutex);
            LiveHostSlot().host = *made;
        }
        return NativeObjectPtr(*made);
    });
    return hostClass;
}

bool AdHost::AllStill()
{
    return g_stirringHosts.load() == 0;
}

void AdHost::NoteStirring()
{
    const bool stirring = !stopping_ && (playing_ != AdPlayback::Kind::None || bannerRequestedAt_.has_value());
    // Only a change of state moves the tally. A banner asked for during an ad leaves this host
    // counted once, and so does the ad's end, since a banner request is never withdrawn.
    if (stirring == stirring_)
        return;
    stirring_ = stirring;
    g_stirringHosts.fetch_add(stirring ? 1 : -1);
}

std::shared_ptr<AdHost> AdHost::Live()
{
    std::lock_guard lock(LiveHostSlot().mutex);
    return LiveHostSlot().host.lock();
}

void AdHost::DefineHostMethods()
{
    DefineMethod("canShowRewardAd", [this](const NativeArgs&) -> NativeValue { return CanShowRewardAd(); });
    DefineMethod("canShowInsertAd", [this](const NativeArgs&) -> NativeValue { return CanShowInsertAd(); });
    DefineMethod("showRewardAd", [this](const NativeArgs& args) {
        ShowRewardAd(ListenerOf(Arg(args, kEarnedListenerArg), EARNED_LISTENER_INTERFACE),
            ListenerOf(Arg(args, kRewardedStateListenerArg), STATE_LISTENER_INTERFACE));
        return Nothing();
    });
    DefineMethod("showInsertAd", [this](const NativeArgs& args) {
        ShowInsertAd(ListenerOf(Arg(args, kInsertStateListenerArg), STATE_LISTENER_INTERFACE));
        return Nothing();
    });
    DefineMethod("skipNextHotSplashAdShow", [this](const NativeArgs&) {
        std::lock_guard lock(mutex_);
        skipNextSplash_ = true;
        return Nothing();
    });
    // The banner shows once a load's time after its first request; the other kinds are
    // loading or loaded at all times and the desktop has no splash screen, so their load
    // requests have nothing to do. The bridge has logged each of them already, and they come
    // after every move, so the host adds no line of its own.
    DefineMethod("loadBannerAd", [this](const NativeArgs&) {
        Log::Info("AdHost: loadBannerAd");
        std::lock_guard lock(mutex_);
        // Only the first request sets the time; repeats must not restart the load.
        if (!bannerRequestedAt_)
            bannerRequestedAt_ = Time::realtimeSinceStartup();
        NoteStirring();
        return Nothing();
    });
    for (const char* load : { "loadSplashAd", "loadRewardAd", "loadInsertAd" }) {
        DefineMethod(load, [](const NativeArgs&) { return Nothing(); });
    }
}

bool AdHost::CanShowRewardAd() const
{
    const double now = Time::realtimeSinceStartup();
    std::lock_guard lock(mutex_);
    return IsReady(AdPlayback::Kind::Rewarded, now);
}

bool AdHost::CanShowInsertAd() const
{
    const double now = Time::realtimeSinceStartup();
    std::lock_guard lock(mutex_);
    return IsReady(AdPlayback::Kind::Interstitial, now);
}

bool AdHost::BannerShown() const
{
    const double now = Time::realtimeSinceStartup();
    std::lock_guard lock(mutex_);
    return bannerRequestedAt_ && settings_.outcome != AdHostOutcome::NeverReady
           && now - *bannerRequestedAt_ >= settings_.loadSeconds;
}

bool AdHost::SkipsNextSplash() const
{
    std::lock_guard lock(mutex_);
    return skipNextSplash_;
}

void AdHost::ShowRewardAd(const NativeObjectPtr& earnedListener, const NativeObjectPtr& stateListener)
{
    Show(AdPlayback::Kind::Rewarded, earnedListener, stateListener);
}

void AdHost::ShowInsertAd(const NativeObjectPtr& stateListener)
{
    Show(AdPlayback::Kind::Interstitial, nullptr, stateListener);
}

bool AdHost::IsReady(AdPlayback::Kind kind, double now) const
{
    // One playing ad makes both kinds unready. Otherwise, with loadSeconds 3 and a load begun at
    // 10.0, the answer turns true at 13.0.
    if (settings_.outcome == AdHostOutcome::NeverReady || playing_ != AdPlayback::Kind::None)
        return false;
    return now - loadStarts_[LoadSlot(kind)] >= settings_.loadSeconds;
}

size_t AdHost::LoadSlot(AdPlayback::Kind kind)
{
    return kind == AdPlayback::Kind::Rewarded ? 0 : 1;
}

double AdHost::LengthOf(AdPlayback::Kind kind) const
{
    return kind == AdPlayback::Kind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
}

void AdHost::Show(AdPlayback::Kind kind, NativeObjectPtr earnedListener, NativeObjectPtr stateListener)
{
    const double now = Time::realtimeSinceStartup();
    Request request{ kind, std::move(earnedListener), std::move(stateListener), now + LengthOf(kind) };
    bool ready = false;
    {
        // Checking and claiming happen under one lock, so two requests can't both claim the host.
        std::lock_guard lock(mutex_);
        ready = IsReady(kind, now);
        if (ready && settings_.outcome != AdHostOutcome::NeverCallsBack) {
            playing_ = kind;
            playEndsAt_ = request.endsAt;
            NoteStirring();
        }
    }
    // Comes before the readiness test, so even an unready request gets no onAdClosed. Nothing was
    // claimed above, so no ad counts as playing.
    if (settings_.outcome == AdHostOutcome::NeverCallsBack) {
        Log::Info(std::string("AdHost: took a ") + NameOf(kind) + " request and will never answer it");
        return;
    }
    if (!ready) {
        Log::Warning(std::string("AdHost: no ") + NameOf(kind) + " is ready; closing the request");
        // Posted rather than answered here, so that the listener hears from the host's thread in
        // this case too. The copied request keeps the listeners alive until then.
        thread_.Post([this, request] { CloseAtOnce(request); });
        return;
    }
    Log::Info(std::string("AdHost: showing a ") + NameOf(kind));
    thread_.Post([this, request] { Play(request); });
}

AdPlayback AdHost::Playback() const
{
    const double now = Time::realtimeSinceStartup();
    std::lock_guard lock(mutex_);
    if (playing_ == AdPlayback::Kind::None)
        return {};
    // The end can pass before the host's thread clears playing_, so the remainder is held at zero:
    // an ad due to end at 20.0 shows 0, not -0.1, at 20.1.
    return { playing_, std::max(0.0, playEndsAt_ - now) };
}

void AdHost::WaitIdle()
{
    thread_.WaitIdle();
}

bool AdHost::Stopping() const
{
    // mutex_ is not recursive, so this must not be called with it held.
    std::lock_guard lock(mutex_);
    return stopping_;
}

// Requests still queued while the host goes away are dropped: nobody is left to answer.
void AdHost::CloseAtOnce(const Request& request)
{
    if (!Stopping())
        Tell(request.stateListener, "onAdClosed");
}

void AdHost::Play(const Request& request)
{
    if (Stopping())
        return;
    Tell(request.stateListener, "onAdShow");
    // A host that goes away mid-ad sends neither onEarned nor onAdClosed.
    if (!WaitUntilFrameTime(request.endsAt))
        return;
    if (request.kind == AdPlayback::Kind::Rewarded && settings_.outcome == AdHostOutcome::Earned)
        Tell(request.earnedListener, "onEarned");
    {
        std::lock_guard lock(mutex_);
        // Cleared before onAdClosed, so a listener that asks again from there isn't refused on
        // account of this ad; it still has to wait out the new load.
        playing_ = AdPlayback::Kind::None;
        NoteStirring();
        loadStarts_[LoadSlot(request.kind)] = g_frameTime; // the next ad of this kind loads now
    }
    Log::Info(std::string("AdHost: the ") + NameOf(request.kind) + " has closed");
    Tell(request.stateListener, "onAdClosed");
}

bool AdHost::WaitUntilFrameTime(double endsAt)
{
    std::unique_lock lock(mutex_);
    // The loop rechecks both conditions after each wake, whether from the poll, the destructor or
    // a spurious one. wait_for gives up mutex_ meanwhile, so other threads can still query the
    // host.
    while (!stopping_ && g_frameTime < endsAt)
        stopped_.wait_for(lock, kPollInterval);
    return !stopping_;
}

} // namespace engine
