// The desktop's games service: signing in always succeeds (silently too, once the player has
// signed in before), and the player's best score per leaderboard and progress per achievement
// are kept in "games-service.txt" under the user's data folder, or the folder given, one
// "kind<TAB>key<TAB>value" line each. A report is answered done once it is written; a lower
// score never replaces the best one and progress never goes back. Its leaderboard and
// achievement screens are toasts over the game listing what is kept; a sign-in the player
// asked for and every score sent are told in a toast too. With the debug log on, its
// configuration, sign-ins and statistics requests are written to the engine log.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/native/GamesService.h"

namespace engine {

class DesktopGamesService : public GamesService {
public:
    static constexpr const char* kFileName = "games-service.txt";
    static constexpr const char* kPlayerId = "desktop-player";
    static constexpr const char* kSignedInToast = "Signed in to the games service";

    // Without a folder: the user's data folder.
    explicit DesktopGamesService(std::optional<std::filesystem::path> folder = std::nullopt);

    bool IsSignedIn() const override { return signedIn_; }
    void SignIn(bool silent, Answer answer) override;
    void SignOut() override;
    std::string PlayerId() const override;
    void ReportScore(const std::string& leaderboardKey, std::int64_t score, Answer answer) override;
    void ReportProgress(const std::string& achievementKey, double percent, Answer answer) override;
    void ShowLeaderboards() override;
    void ShowAchievements() override;
    void LoadPlayerStats(StatsAnswer answer) override;
    void Configure(const ClientConfig& config) override;

    std::optional<std::int64_t> BestScore(const std::string& leaderboardKey) const;
    std::optional<double> Progress(const std::string& achievementKey) const;
    // The text the leaderboard screen shows.
    std::string LeaderboardText() const;
    // The player's words: the board's key is an internal id and stays out of them.
    static std::string ScoreSentText(std::int64_t score);

private:
    void DebugLine(const std::string& line) const;
    void Load();
    bool Store() const;

    std::optional<std::filesystem::path> file_;
    bool signedIn_ = false;
    bool everSignedIn_ = false;
    std::map<std::string, std::int64_t> scores_;
    std::map<std::string, double> progress_;
};

}  // namespace engine
