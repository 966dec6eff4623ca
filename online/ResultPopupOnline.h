// Fills what the gameplay needs of the online tools: the result popup's game-server work
// (device login, score upload, today's ranking, the competition's end and report, the
// leaderboard cache's own all-time row, the network state) and the two values the online
// tools read back from the game in play (today's best goes into the score store; the
// current game's score comes from the live game controller). The result popup's requests
// run on tools added to the host object it hands in, so they end when the popup closes.
// The launcher calls Install once at start-up.
#pragma once

namespace Vantrel {

class ResultPopupOnline {
public:
    static void Install();

private:
    static void InstallGameplayValues();
};

} // namespace Vantrel
