// A move survives a kill at any moment after its release. This test program runs itself as a
// child that resumes the crafted game on a preference file, drops the pair so that a row
// clears, says so on a pipe and plays on in real time; the parent kills it with SIGKILL after a
// chosen delay and reads the running-game record back from the file.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "session_fixture.h"

extern char** environ;

using Vantrel::SaveInstantData;
using namespace playscenetest;

namespace {

constexpr const char* kChildPrefsEnv = "BP_KILL_CHILD_PREFS";
constexpr const char* kChildTest = "KilledMoveChild.DropsThePairThenPlaysOnUntilKilled";
// The pipe's write end, as the child sees it.
constexpr int kReleasedFd = 3;
constexpr int kMaxReleaseFrames = 30;
constexpr int kPlayOnFrames = 600;
constexpr auto kRealFrame = std::chrono::milliseconds(16);
constexpr int kReleaseWaitMs = 60000;
// The pair on (6, 0) completes row 0: its two cells and the row's bonus.
constexpr int kScoreAfterMove = kStoredScore + 2 + 10;
constexpr std::size_t kCells = 8 * 8;

std::filesystem::path ChildPrefs() {
    const char* path = std::getenv(kChildPrefsEnv);
    return path ? std::filesystem::path(path) : GameSessionTest::DefaultPrefsFile();
}

class KilledMoveChild : public GameSessionTest {
protected:
    KilledMoveChild() : GameSessionTest(ChildPrefs()) {}
};

TEST_F(KilledMoveChild, DropsThePairThenPlaysOnUntilKilled) {
    if (!std::getenv(kChildPrefsEnv)) GTEST_SKIP() << "runs only as the child of the kill test";
    SaveInstantData::SerializeGame(CraftedGame());
    ASSERT_NO_FATAL_FAILURE(Launch());
    DragToCell(*Seat(0), Board(), kGapColumn, 0);
    // The frame that hands the release to the controller ends the moment the parent counts from.
    for (int frame = 0; frame < kMaxReleaseFrames && !Controller()->IsPlacing()
                        && Controller()->CurrentScore() == kStoredScore;
         ++frame)
        runtime.StepFrames(1);
    const char released = 'r';
    ASSERT_EQ(::write(kReleasedFd, &released, 1), 1);
    for (int frame = 0; frame < kPlayOnFrames; ++frame) {
        runtime.StepFrames(1);
        std::this_thread::sleep_for(kRealFrame);
    }
}

// Starts the child on `prefs`; its pid, or -1. `releasedFd` is where it reports the release.
pid_t SpawnChild(const std::filesystem::path& prefs, int releasedFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, releasedFd, kReleasedFd);
    std::vector<std::string> env;
    for (char** at = environ; *at; ++at) env.emplace_back(*at);
    env.push_back(std::string(kChildPrefsEnv) + "=" + prefs.string());
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + kChildTest;
    char* argv[] = {program.data(), filter.data(), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

bool AwaitRelease(int readFd) {
    pollfd ready{readFd, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, kReleaseWaitMs) == 1 && ::read(readFd, &byte, 1) == 1;
}

TEST(KilledMove, TheMoveIsKeptWhateverTheMomentOfTheKill) {
    for (int delayMs : {0, 20, 50, 100, 150, 200, 300}) {
        SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms after the release");
        const std::filesystem::path prefs = std::filesystem::path(::testing::TempDir())
                                            / ("kill_" + std::to_string(::getpid()) + "_" + std::to_string(delayMs) + ".sqlite");
        std::filesystem::remove(prefs);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = SpawnChild(prefs, pipeFds[1]);
        ::close(pipeFds[1]);
        ASSERT_GT(child, 0);
        const bool released = AwaitRelease(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        ASSERT_TRUE(released);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";

        engine::Preferences::Open(prefs);
        const Data::InstantSave stored = SaveInstantData::DeserializeGame();
        engine::Preferences::Close();
        std::filesystem::remove(prefs);
        EXPECT_EQ(stored.saveCurrentScore, kScoreAfterMove);
        ASSERT_EQ(stored.saveBoardState.size(), kCells);
        EXPECT_EQ(stored.saveBoardState[kGapColumn].at(2), 0) << "row 0 was cleared";
        EXPECT_EQ(stored.saveBlockManagerState.at(0).at(0), Vantrel::InstantSaveFiller::kEmptySeatType)
            << "the pair's seat is empty";
    }
}

}  // namespace
