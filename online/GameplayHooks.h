// What the online tools need from the game in play, which sits in a subsystem below them
// that fills these hooks at start-up: the score store's "today's best" (set from each daily
// ranking reply) and the current game's score (the player's own competition entry). Until
// the hooks are filled, the first falls through and the second has no score; each says so
// once in the log. Main thread.
#pragma once

#include <functional>
#include <optional>

namespace Vantrel {

class GameplayHooks {
public:
    using TodayBestScoreSink = std::function<void(int score)>;
    using CurrentScoreSource = std::function<int()>;

    static void SetTodayBestScoreSink(TodayBestScoreSink sink);
    static void SetCurrentScoreSource(CurrentScoreSource source);

    static void UpdateTodayBestScore(int score);
    // None while no game controller reports its score.
    static std::optional<int> CurrentScore();
};

} // namespace Vantrel
