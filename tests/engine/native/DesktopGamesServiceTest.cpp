/*
 * Checks a games service that keeps scores, achievement progress and the player's sign-in in a
 * folder, so a second service on the same folder acts as a restart. Callbacks are answered before
 * the call returns, which lets each test read the answer on the next line.
 */
#include "engine/native/DesktopGamesService.h"

#include "engine/core/HeadlessRuntime.h"
#include "engine/native/Toasts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

// Each test has a folder named after itself, cleared before and after. Leftovers of a run that was
// cut short could otherwise let the first silent sign-in succeed.
class DesktopGamesServiceTest : public ::testing::Test {
protected:
    DesktopGamesServiceTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("games-service-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    ~DesktopGamesServiceTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(DesktopGamesServiceTest, KeepsTheBestScoreAcrossRestarts) {
    // Too large for 32 bits: cut to them it would be 3, and the later score of 10 would beat it.
    constexpr std::int64_t kBig = (std::int64_t{1} << 40) + 3;
    {
        engine::DesktopGamesService service(folder);
        std::optional<bool> answer;
        service.ReportScore("board", 5, [&](bool ok) { answer = ok; });
        EXPECT_EQ(answer, false) << "signed out";
        service.SignIn(true, [&](bool ok) { answer = ok; });
        EXPECT_EQ(answer, false) << "a first silent sign-in has no player to sign in";
        service.SignIn(false, [&](bool ok) { answer = ok; });
        EXPECT_EQ(answer, true);
        EXPECT_EQ(service.PlayerId(), engine::DesktopGamesService::kPlayerId);
        service.ReportScore("board", kBig, {});
        // A score below the best is still answered with true, yet the best stays as it was.
        service.ReportScore("board", 10, [&](bool ok) { answer = ok; });
        EXPECT_EQ(answer, true);
        service.ReportProgress("ach", 100.0, {});
        // A tab in the key is refused even though the player is signed in.
        service.ReportScore("bad\tkey", 1, [&](bool ok) { answer = ok; });
        EXPECT_EQ(answer, false);
    }
    engine::DesktopGamesService restarted(folder);
    EXPECT_FALSE(restarted.IsSignedIn());
    EXPECT_EQ(restarted.BestScore("board"), kBig);
    EXPECT_EQ(restarted.Progress("ach"), 100.0);
    EXPECT_NE(restarted.LeaderboardText().find("Best score: " + std::to_string(kBig)), std::string::npos);
    bool silent = false;
    restarted.SignIn(true, [&](bool ok) { silent = ok; });
    EXPECT_TRUE(silent) << "silent once the player has signed in before";
    // Signing out is kept in the folder too, so the next service cannot sign in silently.
    restarted.SignOut();
    engine::DesktopGamesService afterSignOut(folder);
    afterSignOut.SignIn(true, [&](bool ok) { silent = ok; });
    EXPECT_FALSE(silent);
}

TEST_F(DesktopGamesServiceTest, TellsThePlayerWhatItDidInToasts) {
    engine::HeadlessRuntime runtime;
    engine::DesktopGamesService service(folder);
    service.SignIn(true, {});
    service.SignIn(false, {});
    service.SignIn(true, {}); // silent: not told
    service.ReportScore("com.game.highscore", 919, {});
    service.ReportProgress("com.game.rookie", 100.0, {});
    service.ShowLeaderboards();
    service.ShowAchievements();
    // Four toasts for seven calls: the silent sign-ins and the reported progress add none.
    EXPECT_EQ(engine::Toasts::History(),
              (std::vector<std::string>{"Signed in to the games service",
                                        "Score 919 sent to the leaderboard",
                                        "Leaderboards\nBest score: 919",
                                        "Achievements\nAchievement 1: 100%"}));
}

}  // namespace
