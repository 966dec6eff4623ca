#include "ads/FirebaseAnalyticsHelper.h"

#include "ads/OSTRELHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/native/AnalyticsEventLog.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Preferences.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "framework/Profile.h"

namespace Vantrel {
namespace {

constexpr const char* kStageEvent = "clearinfo";

struct State {
    double startTime = 0.0;
    double sessionStartTime = 0.0;
    std::string stageName;
    std::string prefix;
    bool loggingStageEvent = false;
    std::vector<std::function<void()>> quitFunctions;
};

State& Current()
{
    static State state;
    return state;
}

float SecondsSince(double start) { return static_cast<float>(engine::Time::time() - start); }

} // namespace

void FirebaseAnalyticsHelper::logEvent(const std::string&, const Values&) {}

void FirebaseAnalyticsHelper::startStageEvent(const std::string& stage)
{
    State& state = Current();
    if (engine::Preferences::HasKey(CRASH_RECORD_KEY)) {
        const float paused = engine::Preferences::GetFloat(CRASH_RECORD_KEY, 0.0f);
        logEvent(kStageEvent, { "-1", OSTRELHelper::FloatText(paused), Profile::LastStageName(), "-1" });
        engine::Preferences::DeleteKey(CRASH_RECORD_KEY);
    }
    state.loggingStageEvent = true;
    state.stageName = stage;
    Profile::SetLastStageName(stage);
    state.startTime = engine::Time::time();
}

void FirebaseAnalyticsHelper::endStageEvent(bool state, int starCount)
{
    State& current = Current();
    if (!current.loggingStageEvent)
        return;
    current.loggingStageEvent = false;
    logEvent(kStageEvent, { state ? "1" : "0", OSTRELHelper::FloatText(SecondsSince(current.startTime)),
                            current.stageName, std::to_string(state ? starCount : -1) });
    current.stageName.clear();
    engine::Preferences::DeleteKey(CRASH_RECORD_KEY);
}

void FirebaseAnalyticsHelper::logItemUse(const std::string& item, int count, int total, const std::string& where)
{
    logEvent("Pursewell.Use", { item, std::to_string(count), std::to_string(total), Profile::LastStageName(), where });
}

void FirebaseAnalyticsHelper::logItemEarn(const std::string& item, int count, int total, const std::string& where)
{
    logEvent("Pursewell.Earn", { item, std::to_string(count), std::to_string(total), Profile::LastStageName(), where });
}

void FirebaseAnalyticsHelper::logApplicationQuitEvent(const std::string&, const Values&)
{
    Current().quitFunctions.emplace_back([] {});
}

float FirebaseAnalyticsHelper::ElapseTime() { return SecondsSince(Current().sessionStartTime); }

std::string FirebaseAnalyticsHelper::StageName() { return Current().stageName; }

void FirebaseAnalyticsHelper::SetPrefix(const std::string& prefix) { Current().prefix = prefix; }

void FirebaseAnalyticsHelper::Reset() { Current() = State{}; }

void FirebaseAnalyticsHelper::Awake() { engine::Routines::Start(this, CoInitProperty()); }

void FirebaseAnalyticsHelper::Start()
{
    engine::Log::Info("FirebaseAnalytics.Start");
    onStartSession();
}

void FirebaseAnalyticsHelper::OnApplicationPause(bool paused)
{
    if (!paused) {
        onStartSession();
        return;
    }
    const State& state = Current();
    if (state.loggingStageEvent)
        engine::Preferences::SetFloat(CRASH_RECORD_KEY, SecondsSince(state.startTime));
    onEndSession();
}

void FirebaseAnalyticsHelper::onStartSession()
{
    engine::Log::Info("FirebaseAnalytics.onStartSession");
    Current().sessionStartTime = engine::Time::time();
}

void FirebaseAnalyticsHelper::onEndSession()
{
    engine::Log::Info("FirebaseAnalytics.onEndSession");
    const float elapsed = ElapseTime();
    const float daily = Profile::DailySessionTime();
    Profile::SetAccumSessionTime(Profile::AccumSessionTime());
    Profile::SetAccumSessionCount(Profile::AccumSessionCount() + 1);
    Profile::SetDailySessionCount(Profile::DailySessionCount() + 1);
    engine::Preferences::Save();
    const Values values = { OSTRELHelper::FloatText(elapsed), OSTRELHelper::FloatText(daily),
                            OSTRELHelper::FloatText(Profile::UsedMemory()), OSTRELHelper::FloatText(Profile::FPS()) };
    engine::AnalyticsEventLog::Append({ CHANNEL, "session", values, "" });
}

engine::Routine FirebaseAnalyticsHelper::CoInitProperty()
{
    engine::Log::Info("CoInitProperty in FirebaseAnalyticsHelper...");
    if (Platform::IsEU() && !Platform::IsGDPRAgreed()) {
        engine::Log::Info("FirebaseAnalytics.logEvent - EU users who don't consent can't use FirebaseAnalyticsHelper");
        co_return;
    }
    while (!Platform::FinishedCheckFirebase())
        co_await engine::NextFrame{};
    if (Platform::CheckAndFixedFirebase())
        engine::Log::Info("Complete CoInitProperty in FirebaseAnalyticsHelper...");
    else
        engine::Log::Info("Can not use Firebasere in FirebaseAnalyticsHelper...");
}

} // namespace Vantrel
