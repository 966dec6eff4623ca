/*
 * Keeps scores, achievement progress and the sign-in memory in maps and a flag, loaded once by the
 * constructor and written back whole by Store after each change. Reports are accepted only while
 * signed in, so SignIn must come before them. Answers are called before the method returns, and an
 * empty callback is allowed.
 */
#include "engine/native/DesktopGamesService.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/native/Toasts.h"
#include "engine/storage/UserDirs.h"

namespace engine {
namespace {

constexpr const char* kScoreKind = "lb";
constexpr const char* kProgressKind = "ac";
constexpr const char* kSignedInKind = "signedin";

// A key that would break its line is refused rather than stored.
bool StorableKey(const std::string& key) { return key.find_first_of("\t\r\n") == std::string::npos; }

// Rounds to a whole percent for display only: 33.4 shows as "33%", while the map keeps the
// fraction.
std::string PercentText(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", percent);
    return text;
}

}  // namespace

std::string DesktopGamesService::ScoreSentText(std::int64_t score) {
    return "Score " + std::to_string(score) + " sent to the leaderboard";
}

// With no folder at all file_ stays empty: Load then does nothing and Store returns false, so
// reports are answered as failed, though signing in still works. The session itself is not
// restored, and signedIn_ starts false even when the file remembers an earlier sign-in.
DesktopGamesService::DesktopGamesService(std::optional<std::filesystem::path> folder) {
    if (!folder) folder = UserDirs::AppDataDir();
    if (folder) file_ = *folder / kFileName;
    Load();
}

void DesktopGamesService::Load() {
    if (!file_) return;
    std::ifstream in(*file_);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind, key, value;
        // The value is read without a tab delimiter, so it takes the rest of the line. A line with
        // fewer than three fields is passed over silently.
        if (!std::getline(fields, kind, '\t') || !std::getline(fields, key, '\t') || !std::getline(fields, value))
            continue;
        // stoll and stod throw on text that is no number or is out of range; catching inside the
        // loop costs one line, not the rest of the file.
        try {
            if (kind == kScoreKind) scores_[key] = std::stoll(value);
            else if (kind == kProgressKind) progress_[key] = std::stod(value);
            else if (kind == kSignedInKind) everSignedIn_ = value == "1";
        } catch (const std::exception&) {
            Log::Warning("DesktopGamesService: skipped an unreadable line");
        }
    }
}

// The file is truncated and rebuilt from the members, so anything new to be kept needs a line here
// and a matching kind in Load.
bool DesktopGamesService::Store() const {
    if (!file_ || !UserDirs::CreatePrivateDir(file_->parent_path())) return false;
    std::ofstream out(*file_, std::ios::trunc);
    // The dash fills the key column, which Load ignores for this kind, so that every line has
    // three fields.
    out << kSignedInKind << "\t-\t" << (everSignedIn_ ? 1 : 0) << '\n';
    for (const auto& [key, score] : scores_) out << kScoreKind << '\t' << key << '\t' << score << '\n';
    for (const auto& [key, percent] : progress_) out << kProgressKind << '\t' << key << '\t' << percent << '\n';
    return static_cast<bool>(out);
}

void DesktopGamesService::DebugLine(const std::string& line) const {
    if (DebugLogEnabled()) Log::Info("GamesService: " + line);
}

void DesktopGamesService::Configure(const ClientConfig& config) {
    GamesService::Configure(config);
    DebugLine(std::string("configured, saved games ") + (config.enableSavedGames ? "on" : "off"));
}

void DesktopGamesService::SignIn(bool silent, Answer answer) {
    // An interactive sign-in always succeeds. A silent one needs an earlier success, and SignOut
    // clears that memory, so the next silent attempt fails until the player signs in interactively
    // again.
    const bool ok = !silent || everSignedIn_;
    DebugLine(std::string(silent ? "silent" : "interactive") + " sign-in " + (ok ? "succeeded" : "failed"));
    if (ok) {
        signedIn_ = true;
        everSignedIn_ = true;
        Store();
        // A silent sign-in is meant to go unseen; one the player asked for is answered.
        if (!silent) Toasts::Show(kSignedInToast);
    }
    if (answer) answer(ok);
}

void DesktopGamesService::SignOut() {
    signedIn_ = false;
    everSignedIn_ = false;
    Store();
}

std::string DesktopGamesService::PlayerId() const { return signedIn_ ? kPlayerId : ""; }

void DesktopGamesService::ReportScore(const std::string& leaderboardKey, std::int64_t score, Answer answer) {
    bool ok = signedIn_ && StorableKey(leaderboardKey);
    if (ok) {
        // emplace inserts only when the key is new and otherwise returns the existing entry. With
        // 120 stored, a report of 90 leaves 120 in place but is still answered as done, and the
        // toast says 90, the score sent.
        auto [it, added] = scores_.emplace(leaderboardKey, score);
        if (!added && score > it->second) it->second = score;
        ok = Store();
    }
    if (ok) Toasts::Show(ScoreSentText(score));
    if (answer) answer(ok);
}

void DesktopGamesService::ReportProgress(const std::string& achievementKey, double percent, Answer answer) {
    bool ok = signedIn_ && StorableKey(achievementKey);
    if (ok) {
        // Same keep-the-highest rule as ReportScore, but without a toast.
        auto [it, added] = progress_.emplace(achievementKey, percent);
        if (!added && percent > it->second) it->second = percent;
        ok = Store();
    }
    if (answer) answer(ok);
}

std::string DesktopGamesService::LeaderboardText() const {
    std::string text = "Leaderboards";
    if (scores_.empty()) text += ": no scores yet";
    for (const auto& entry : scores_) text += "\nBest score: " + std::to_string(entry.second);
    return text;
}

void DesktopGamesService::ShowLeaderboards() { Toasts::Show(LeaderboardText()); }

void DesktopGamesService::ShowAchievements() {
    std::string text = "Achievements";
    if (progress_.empty()) text += ": none yet";
    // Achievements are numbered in the map's key order, so a new key that sorts earlier shifts the
    // numbers after it.
    int index = 0;
    for (const auto& entry : progress_) text += "\nAchievement " + std::to_string(++index) + ": " + PercentText(entry.second);
    Toasts::Show(text);
}

void DesktopGamesService::LoadPlayerStats(StatsAnswer answer) {
    DebugLine(std::string("player statistics ") + (signedIn_ ? "loaded" : "refused: not signed in"));
    PlayerStats stats;
    stats.valid = signedIn_;
    stats.numberOfSessions = signedIn_ ? 1 : 0;
    // 1 is a failure status: there is no player to compute statistics for.
    if (answer) answer(signedIn_ ? 0 : 1, stats);
}

std::optional<std::int64_t> DesktopGamesService::BestScore(const std::string& leaderboardKey) const {
    auto it = scores_.find(leaderboardKey);
    return it == scores_.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

std::optional<double> DesktopGamesService::Progress(const std::string& achievementKey) const {
    auto it = progress_.find(achievementKey);
    return it == progress_.end() ? std::nullopt : std::optional<double>(it->second);
}

}  // namespace engine
