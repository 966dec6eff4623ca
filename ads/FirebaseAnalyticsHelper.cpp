/*
 * Keeps stage, item and session bookkeeping in one process-wide State behind Current(), shared by
 * the static calls and the component's callbacks. Stage events pass through a StageSessionRecord,
 * which gets logEvent as its sender; that sender has an empty body. Start and each resume open a
 * session, and a pause closes it and appends the result to the analytics log.
 */
#include "ads/FirebaseAnalyticsHelper.h"

#include "ads/StageSessionRecord.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/native/AnalyticsEventLog.h"
#include "engine/routine/Routines.h"
#include "framework/Platform.h"
#include "framework/Profile.h"

namespace Vantrel {
namespace {

struct State {
    StageSessionRecord record{ FirebaseAnalyticsHelper::CRASH_RECORD_KEY };
    std::string prefix;
    std::vector<std::function<void()>> quitFunctions;
};

State& Current()
{
    static State state;
    // A static initialiser runs once, so Reset is registered a single time, on the first use of
    // the state.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&FirebaseAnalyticsHelper::Reset);
    return state;
}

} // namespace

void FirebaseAnalyticsHelper::logEvent(const std::string&, const Values&) {}

void FirebaseAnalyticsHelper::startStageEvent(const std::string& stage) { Current().record.StartStage(stage, logEvent); }

void FirebaseAnalyticsHelper::endStageEvent(bool state, int starCount)
{
    Current().record.EndStage(state, starCount, logEvent);
}

void FirebaseAnalyticsHelper::logItemUse(const std::string& item, int count, int total, const std::string& where)
{
    // The values go by position: item, count, total, last stage name, place. logItemEarn uses the
    // same order.
    logEvent("Pursewell.Use", { item, std::to_string(count), std::to_string(total), Profile::LastStageName(), where });
}

void FirebaseAnalyticsHelper::logItemEarn(const std::string& item, int count, int total, const std::string& where)
{
    logEvent("Pursewell.Earn", { item, std::to_string(count), std::to_string(total), Profile::LastStageName(), where });
}

void FirebaseAnalyticsHelper::logApplicationQuitEvent(const std::string&, const Values&)
{
    // Both arguments are ignored, and the list grows by one empty function per call until Reset.
    Current().quitFunctions.emplace_back([] {});
}

float FirebaseAnalyticsHelper::ElapseTime() { return Current().record.ElapseTime(); }

std::string FirebaseAnalyticsHelper::StageName() { return Current().record.StageName(); }

void FirebaseAnalyticsHelper::SetPrefix(const std::string& prefix) { Current().prefix = prefix; }

// Replaces everything at once: a new record under the same crash key, an empty prefix and no quit
// functions.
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
    onEndSession();
}

void FirebaseAnalyticsHelper::onStartSession()
{
    engine::Log::Info("FirebaseAnalytics.onStartSession");
    Current().record.StartSession();
}

void FirebaseAnalyticsHelper::onEndSession()
{
    engine::Log::Info("FirebaseAnalytics.onEndSession");
    // PauseAndEndSession is what closes the session, and its result becomes the logged value, so
    // dropping this line would leave the session open.
    engine::AnalyticsEventLog::Append({ CHANNEL, "session", Current().record.PauseAndEndSession(), "" });
}

engine::Routine FirebaseAnalyticsHelper::CoInitProperty()
{
    engine::Log::Info("CoInitProperty in FirebaseAnalyticsHelper...");
    // Ends the coroutine before the wait, so the Firebase check is not consulted for these
    // players.
    if (Platform::IsEU() && !Platform::IsGDPRAgreed()) {
        engine::Log::Info("FirebaseAnalytics.logEvent - EU users who don't consent can't use FirebaseAnalyticsHelper");
        co_return;
    }
    // Looks again once per frame and has no time limit; the result is read only after the check
    // has finished.
    while (!Platform::FinishedCheckFirebase())
        co_await engine::NextFrame{};
    if (Platform::CheckAndFixedFirebase())
        engine::Log::Info("Complete CoInitProperty in FirebaseAnalyticsHelper...");
    else
        engine::Log::Info("Can not use Firebasere in FirebaseAnalyticsHelper...");
}

} // namespace Vantrel
