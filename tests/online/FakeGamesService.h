// Test stand-in of the games service: it signs in, refuses (silently or always), signs the
// player out behind the game's back, fails reports, or holds every answer back (a service
// that never answers) until the test releases them. Every report that reached it is kept.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/native/GamesService.h"

namespace Vantrel::testing {

// Answers pass through Deliver, which runs them at once or, while neverAnswer is set, stores them
// in held. The switches are read when an answer runs, not when the request was made, so a test can
// change the outcome of a held request before releasing it.
class FakeGamesService : public engine::GamesService {
public:
    struct Report {
        std::string key;
        double value;
    };

    bool allowSilent = true;
    bool refuseSignIn = false;
    bool failReports = false;
    bool neverAnswer = false;
    int statsStatus = 0;
    bool signedIn = false;
    int signInRequests = 0;
    // Takes only accepted reports; one made while signed out or with failReports set is answered
    // false and left out.
    std::vector<Report> scores;
    std::vector<Report> progress;
    std::vector<std::function<void()>> held;
    int leaderboardScreens = 0;
    int achievementScreens = 0;

    bool IsSignedIn() const override { return signedIn; }
    void SignIn(bool silent, Answer answer) override {
        ++signInRequests;
        // The request is counted above even if its answer is held; signedIn changes only when the
        // answer runs.
        Deliver([this, silent, answer] {
            const bool ok = !refuseSignIn && (!silent || allowSilent);
            if (ok) signedIn = true;
            if (answer) answer(ok);
        });
    }
    void SignOut() override { signedIn = false; }
    std::string PlayerId() const override { return signedIn ? "player-1" : ""; }
    void ReportScore(const std::string& key, std::int64_t score, Answer answer) override {
        Deliver([this, key, score, answer] {
            const bool ok = signedIn && !failReports;
            if (ok) scores.push_back({key, static_cast<double>(score)});
            if (answer) answer(ok);
        });
        lastScore = score;
    }
    void ReportProgress(const std::string& key, double percent, Answer answer) override {
        Deliver([this, key, percent, answer] {
            const bool ok = signedIn && !failReports;
            if (ok) progress.push_back({key, percent});
            if (answer) answer(ok);
        });
    }
    void ShowLeaderboards() override { ++leaderboardScreens; }
    void ShowAchievements() override { ++achievementScreens; }
    void LoadPlayerStats(StatsAnswer answer) override {
        PlayerStats stats;
        stats.valid = true;
        stats.averageSessionLength = 1.5f;
        stats.churnProbability = 0.25f;
        stats.daysSinceLastPlayed = 2;
        stats.numberOfPurchases = 0;
        stats.numberOfSessions = 9;
        stats.sessionPercentile = 0.5f;
        stats.spendPercentile = 0.0f;
        Deliver([this, answer, stats] { answer(statsStatus, stats); });
    }

    void ReleaseHeld() {
        // The list is moved out first because an answer may make a new request, which would append
        // to held during the loop. With neverAnswer still set, such a request waits for the next
        // release.
        auto answers = std::move(held);
        held.clear();
        for (auto& answer : answers) answer();
    }

    // The latest score passed to ReportScore, whether it was accepted, refused or is still held.
    std::int64_t lastScore = 0;

private:
    void Deliver(std::function<void()> answer) {
        if (neverAnswer) held.push_back(std::move(answer));
        else answer();
    }
};

} // namespace Vantrel::testing
