/*
 * Keeps two replaceable callbacks in one process-wide record and passes calls on to whichever is
 * set. Setting a hook replaces the earlier one, and an empty function unsets it.
 */
#include "online/GameplayHooks.h"

#include "engine/core/ProcessState.h"
#include "framework/Debugger.h"

namespace Vantrel {
namespace {

struct Hooks {
    GameplayHooks::TodayBestScoreSink todayBest;
    GameplayHooks::CurrentScoreSource currentScore;
    bool todayBestWarned = false;
    bool currentScoreWarned = false;
};

Hooks& State()
{
    static Hooks hooks;
    // The initialiser runs once, so the reset is registered a single time, on first use. The
    // lambda needs no capture because hooks is static. Resetting drops both callbacks and also
    // clears the warning flags, so a hook still unset afterwards is reported again.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] { hooks = Hooks(); });
    return hooks;
}

void WarnOnce(bool& warned, const char* message)
{
    if (!warned) {
        warned = true;
        Diagnostics::Debugger::LogWarning(message);
    }
}

} // namespace

void GameplayHooks::SetTodayBestScoreSink(TodayBestScoreSink sink) { State().todayBest = std::move(sink); }

void GameplayHooks::SetCurrentScoreSource(CurrentScoreSource source) { State().currentScore = std::move(source); }

void GameplayHooks::UpdateTodayBestScore(int score)
{
    Hooks& hooks = State();
    if (hooks.todayBest) {
        hooks.todayBest(score);
        return;
    }
    WarnOnce(hooks.todayBestWarned, "GameplayHooks: no score store takes today's best score yet");
}

std::optional<int> GameplayHooks::CurrentScore()
{
    Hooks& hooks = State();
    if (hooks.currentScore)
        return hooks.currentScore();
    WarnOnce(hooks.currentScoreWarned, "GameplayHooks: no game controller reports its score yet");
    return std::nullopt;
}

} // namespace Vantrel
