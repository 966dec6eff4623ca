// What the result popup needs of subsystems that sit above the gameplay or are not built yet:
// the network state, the game server (login, score upload, today's ranking, the competition
// report), the leaderboard cache's own all-time row, the games service's leaderboard, the
// interstitial after a retry, the quests and card collection popups and the store type of
// the share link. Requests to the game server run on components of the `host` object that
// the popup hands in, so they end with the popup. Each call goes through a replaceable
// function; until a subsystem installs its own the default does nothing and says so once in
// the log. The defaults answer: offline, login failed, no competition, no interstitial, the
// platform's store type. The games-service hooks are filled by the online subsystem; without
// it (gameplay alone) the player is not signed in and a sign-in fails at once.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class SceneObject;
}

namespace Vantrel {

class ResultPopupServices {
public:
    // The competition of the finished game after the player's entry was added.
    struct FinishedCompetition {
        std::int64_t competitionId = 0;
        int topScore = 0;
        // The play time of the first competitor, the player's own entry.
        int leadPlayTime = 0;
    };

    using Done = std::function<void(bool ok)>;
    using UploadDone = std::function<void(bool ok, int maxScore)>;

    struct Hooks {
        // A network and a game server to reach.
        std::function<bool()> isOnline;
        // The device has a network at all, server or not.
        std::function<bool()> hasNetwork;
        // Game server, on components of `host`.
        std::function<void(engine::SceneObject& host, Done done)> autoLogin;
        std::function<void(engine::SceneObject& host, bool originMaxScore, int score, UploadDone done)> uploadScore;
        std::function<void(engine::SceneObject& host)> refreshTodayRanking;
        std::function<void(engine::SceneObject& host, std::int64_t competitionId, int score, int ranking,
                           int playTime)>
            reportCompetition;
        // Ends the competition in play; none when there is none or it has no competitors.
        std::function<std::optional<FinishedCompetition>(int score)> endCompetition;
        // The score of the player's own row of the all-time world leaderboard view.
        std::function<void(int score)> setAllTimeOwnScore;
        // Raises the player's own row of today's world leaderboard view to a game's score
        // when it is higher, so today's best is true before the server answers.
        std::function<void(int score)> raiseTodayOwnScore;
        // Games service: signed in; sign in; report a score to a leaderboard by our own id;
        // re-send the queued reports; open its leaderboard screen.
        std::function<bool()> isSocialSignedIn;
        std::function<void(Done done)> socialSignIn;
        std::function<void(const char* leaderboardId, std::int64_t score)> reportLeaderboardScore;
        std::function<void()> syncLeaderBoard;
        std::function<void()> showLeaderboardUI;
        // Interstitial of the ad host, asked directly (no VIP-time test).
        std::function<bool()> isPossibleShowInsertAd;
        std::function<void(std::function<void()> onClosed, std::function<void()> onShow)> showInsertAd;
        // Popups of the progression subsystem.
        std::function<void()> openQuests;
        std::function<void()> openCardCollection;
        // The store the build sells through is the Google store.
        std::function<bool()> isGoogleStore;
    };

    // Installs the hooks that are set; the others keep their defaults.
    static void Install(Hooks hooks);
    // Back to the defaults (tests).
    static void Reset();

    static bool IsOnline();
    // Without a hook: the engine's own view of the network.
    static bool HasNetwork();
    static void AutoLogin(engine::SceneObject& host, Done done);
    static void UploadScore(engine::SceneObject& host, bool originMaxScore, int score, UploadDone done);
    static void RefreshTodayRanking(engine::SceneObject& host);
    static void ReportCompetition(engine::SceneObject& host, std::int64_t competitionId, int score, int ranking,
                                  int playTime);
    static std::optional<FinishedCompetition> EndCompetition(int score);
    static void SetAllTimeOwnScore(int score);
    static void RaiseTodayOwnScore(int score);
    static bool IsSocialSignedIn();
    static void SocialSignIn(Done done);
    static void ReportLeaderboardScore(const char* leaderboardId, std::int64_t score);
    static void SyncLeaderBoard();
    static void ShowLeaderboardUI();
    static bool IsPossibleShowInsertAd();
    static void ShowInsertAd(std::function<void()> onClosed, std::function<void()> onShow);
    static void OpenQuests();
    static void OpenCardCollection();
    static bool IsGoogleStore();
};

}  // namespace Vantrel
