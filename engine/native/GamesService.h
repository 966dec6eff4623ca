// The device's games service as the game sees it: silent and interactive sign-in, sign-out,
// score and achievement-progress reports, its own leaderboard and achievement screens and the
// signed-in player's statistics. Every request is answered once through its callback, on the
// main thread, or never when the service hangs. The desktop has no games service, so the
// default is DesktopGamesService, which keeps the reports under the user's data folder.
// Tests install their own. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GamesService {
public:
    // The player's statistics as the service computes them.
    struct PlayerStats {
        bool valid = false;
        float averageSessionLength = 0.0f;
        float churnProbability = 0.0f;
        int daysSinceLastPlayed = 0;
        int numberOfPurchases = 0;
        int numberOfSessions = 0;
        float sessionPercentile = 0.0f;
        float spendPercentile = 0.0f;
    };

    // What the game asks of the service's client when it makes the service its own.
    struct ClientConfig {
        bool enableSavedGames = false;
    };

    using Answer = std::function<void(bool ok)>;
    // `status` 0 or negative is a success, positive a failure.
    using StatsAnswer = std::function<void(int status, const PlayerStats& stats)>;

    virtual ~GamesService() = default;

    virtual bool IsSignedIn() const = 0;
    // A silent sign-in shows nothing and fails where the player would have to be asked.
    virtual void SignIn(bool silent, Answer answer) = 0;
    virtual void SignOut() = 0;
    // The signed-in player's id; empty while signed out.
    virtual std::string PlayerId() const = 0;
    virtual void ReportScore(const std::string& leaderboardKey, std::int64_t score, Answer answer) = 0;
    virtual void ReportProgress(const std::string& achievementKey, double percent, Answer answer) = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;
    virtual void LoadPlayerStats(StatsAnswer answer) = 0;
    // Sets the client up; the service keeps the configuration.
    virtual void Configure(const ClientConfig& config) { config_ = config; }
    const ClientConfig& config() const { return config_; }

    // The installed service; the desktop one until another is installed.
    static GamesService& Current();
    // Null puts the desktop service back.
    static void Install(std::shared_ptr<GamesService> service);
    // The service's own debug log, for whichever service is installed; off at start.
    static void SetDebugLogEnabled(bool enabled);
    static bool DebugLogEnabled();

private:
    ClientConfig config_;
};

}  // namespace engine
