// Fills what the play scene needs of the online tools: the network state, the device login,
// the preload of the four leaderboard views on entry, the competition of each new game
// (matching, the strip's view of it at a second, the player raising its top score, and
// dropping it as current when the strip is hidden), and the pause popup's own ranking
// scores. The requests run on tools added to the live play scene's own object, so they end with the scene; with no play scene, no network
// or no game-server address, the login and the matching answer false at once. The launcher
// calls Install once at start-up.
#pragma once

#include <functional>
#include <optional>

#include "gameplay/PlaySceneServices.h"

namespace engine {
class SceneObject;
}

namespace Vantrel {

class PlaySceneOnline {
public:
    static void Install();

private:
    using Done = std::function<void(bool)>;

    // The object of the live play scene's handler; null while there is none.
    static engine::SceneObject* Host();
    // The score of the player's own row of a world ranking view.
    static int OwnWorldScore(const char* dateType);
    static void AutoLogin(Done done);
    static void PreloadRankings();
    static void StartCompetition(Done done);
    static void HideCompetition();
    static std::optional<PlaySceneServices::CompetitionView> CompetitionAt(int second);
    static void RaiseCompetitionTopScore(int score);
};

} // namespace Vantrel
