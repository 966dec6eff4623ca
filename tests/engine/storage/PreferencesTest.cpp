/*
 * Tests the process-wide store behind Preferences: its defaults, its change count, when changes
 * reach the disk and which file holds them. The store is static state, so the fixture closes it
 * after each test and gives the next one a fresh folder. Durability is checked with two processes:
 * a forked child opens the file, writes and is killed, and the parent then opens the same file to
 * see what arrived. The parent opens it only once the child is gone, because an SQLite connection
 * must not be carried across a fork.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>

#include "engine/core/HeadlessRuntime.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/FullDiskVfs.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

using test::FullDiskVfs;
using test::LogCapture;
using test::TempDir;

class PreferencesTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the store is closed while its folder
    // still exists.
    void TearDown() override { Preferences::Close(); }

    // Runs body in a child process that ends without closing or saving anything, the way a
    // killed game ends; returns once the child is gone.
    template <typename Body>
    static void RunAndKill(Body body) {
        // The child works on a copy of the test's memory. An expectation that failed in there
        // would be lost with it, so the bodies only make changes and the parent does the checking.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Locals of the body, such as a HeadlessRuntime, are destroyed when it returns; the
            // static store is not. SIGKILL cannot be caught, so no exit handlers or static
            // destructors run after it. If raise() failed, _exit(1) would end the child normally
            // and the WIFSIGNALED check would fail.
            body();
            ::raise(SIGKILL);
            ::_exit(1);
        }
        // A crash inside the body also ends the child by a signal, so the signal number is
        // compared too. A failed ASSERT leaves only this function; the calling test carries on.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
    }

    // Must stay declared before file_, whose initializer uses it: members are initialized in
    // declaration order.
    TempDir dir_;
    std::filesystem::path file_ = dir_ / "prefs.sqlite";
};

TEST_F(PreferencesTest, FacadeDefaultsMatchTheUsualEngine) {
    Preferences::OpenInMemory();
    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Preferences::GetString("missing"), "");
    Preferences::SetInt("GDPR_Agreed", 1);
    // 0.25 is an exact binary fraction, so it can be compared with plain equality.
    Preferences::SetFloat("Sound.volumeBGM", 0.25f);
    Preferences::SetString("player_username", "Ann");
    EXPECT_EQ(Preferences::GetInt("GDPR_Agreed"), 1);
    EXPECT_EQ(Preferences::GetFloat("Sound.volumeBGM"), 0.25f);
    EXPECT_EQ(Preferences::GetString("player_username"), "Ann");
    Preferences::DeleteKey("GDPR_Agreed");
    EXPECT_FALSE(Preferences::HasKey("GDPR_Agreed"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("player_username"));
}

TEST_F(PreferencesTest, TheChangeCountMovesOnForEveryChangeAndNoRead) {
    Preferences::OpenInMemory();
    Preferences::SetInt("kept", 1);
    // The steps share one store and depend on their order: "name" has to be written before it can
    // be deleted, and the in-memory store is in use until the step that opens file_.
    const struct {
        const char* what;
        std::function<void()> act;
        bool changes;
    } steps[] = {
        {"an integer read", [] { Preferences::GetInt("kept"); }, false},
        {"a key asked for", [] { Preferences::HasKey("kept"); }, false},
        {"the store saved", [] { Preferences::Save(); }, false},
        {"an integer written", [] { Preferences::SetInt("kept", 2); }, true},
        {"the same integer written", [] { Preferences::SetInt("kept", 2); }, true},
        {"a float written", [] { Preferences::SetFloat("volume", 0.5f); }, true},
        {"a text written", [] { Preferences::SetString("name", "Ann"); }, true},
        {"a key deleted", [] { Preferences::DeleteKey("name"); }, true},
        {"everything deleted", [] { Preferences::DeleteAll(); }, true},
        {"an unreadable value kept aside", [] { Preferences::KeepUnreadable("kept", "x", "a test"); }, true},
        {"another store opened", [this] { Preferences::Open(file_); }, true},
        {"the store closed", [] { Preferences::Close(); }, true},
    };
    for (const auto& step : steps) {
        // Only a difference is required, not a step of one, so an action may move the count by
        // more.
        const std::uint64_t before = Preferences::ChangeCount();
        step.act();
        EXPECT_EQ(Preferences::ChangeCount() != before, step.changes) << step.what;
    }
}

TEST_F(PreferencesTest, UseBeforeOpenRunsInMemoryAndSaysSoOnce) {
    LogCapture log;
    // Nothing has been opened here, so this first write has to set up the in-memory store; the two
    // calls after it must not warn again.
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_FALSE(Preferences::IsFileBacked());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(PreferencesTest, WritesOfAFrameSurviveAKillWithoutSave) {
    RunAndKill([this] {
        HeadlessRuntime runtime;
        Preferences::Open(file_);
        Preferences::SetInt("best_score", 1234);
        Preferences::SetString("Tavlor_Save", "AAEC");
        // The frame step is the only thing that can commit here, as the child neither saves nor
        // closes.
        runtime.StepFrames(1);
    });
    Preferences::Open(file_);
    EXPECT_TRUE(Preferences::IsFileBacked());
    EXPECT_EQ(Preferences::GetInt("best_score"), 1234);
    EXPECT_EQ(Preferences::GetString("Tavlor_Save"), "AAEC");
}

// A frame whose commit failed leaves its changes to the frames after it, even when those change
// nothing themselves.
TEST_F(PreferencesTest, FramesRetryAFailedCommitUntilItIsWritten) {
    // Created before Open, so the store is opened with this disk in place. It is a local and gone
    // before TearDown runs, which is why the test closes the store itself at the end.
    FullDiskVfs disk;
    HeadlessRuntime runtime;
    Preferences::Open(file_);
    disk.SetFull(true);
    {
        LogCapture log;
        Preferences::SetInt("best_score", 99);
        // The first frame tries to commit the score and fails; the second has no change of its own
        // and still faces the full disk.
        runtime.StepFrames(2);
    }
    EXPECT_FALSE(Preferences::IsFileBacked());
    disk.SetFull(false);
    // Nothing was written since the failure, so only a retry of the old commit can make the store
    // file-backed again.
    runtime.StepFrames(1);
    EXPECT_TRUE(Preferences::IsFileBacked());
    Preferences::Close();  // while the disk stands in for the real one
}

TEST_F(PreferencesTest, SaveCommitsAtOnce) {
    // No runtime and no frame here: Save alone has to put the value on disk.
    RunAndKill([this] {
        Preferences::Open(file_);
        Preferences::SetInt("total_score", 77);
        Preferences::Save();
    });
    Preferences::Open(file_);
    EXPECT_EQ(Preferences::GetInt("total_score"), 77);
}

TEST_F(PreferencesTest, EveryFrameCommitsItsOwnWrites) {
    RunAndKill([this] {
        HeadlessRuntime runtime;
        Preferences::Open(file_);
        for (int frame = 1; frame <= 3; ++frame) {
            Preferences::SetInt("frame", frame);
            Preferences::SetInt("written_in_" + std::to_string(frame), 1);
            runtime.StepFrames(1);
        }
        // After three frames the store holds frame = 3 and the markers 1 to 3. A fourth frame
        // commits the removal of marker 1, so the parent must find only markers 2 and 3.
        Preferences::DeleteKey("written_in_1");
        runtime.StepFrames(1);
    });
    Preferences::Open(file_);
    EXPECT_EQ(Preferences::GetInt("frame"), 3);
    EXPECT_FALSE(Preferences::HasKey("written_in_1"));
    EXPECT_TRUE(Preferences::HasKey("written_in_2"));
    EXPECT_TRUE(Preferences::HasKey("written_in_3"));
}

TEST_F(PreferencesTest, OpenCreatesTheFolderAndReopeningAnotherFileCommitsTheFirst) {
    const auto nested = dir_ / "a/b/prefs.sqlite";
    Preferences::Open(nested);
    EXPECT_TRUE(Preferences::IsFileBacked());
    Preferences::SetInt("k", 5);
    // There was no Save and no frame since the write, so k = 5 can reach the nested file only
    // through this switch.
    Preferences::Open(file_);
    EXPECT_FALSE(Preferences::HasKey("k"));
    Preferences::Open(nested);
    EXPECT_EQ(Preferences::GetInt("k"), 5);
}

TEST_F(PreferencesTest, DefaultPathFollowsXdgDataHome) {
    ::setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
    EXPECT_EQ(Preferences::DefaultPath(), dir_ / "blockpuzzle/prefs.sqlite");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", dir_.path().c_str(), 1);
    EXPECT_EQ(Preferences::DefaultPath(), dir_ / ".local/share/blockpuzzle/prefs.sqlite");
    // HOME now points into the temporary folder, so the default store is created there and not in
    // the home folder of whoever runs the test.
    Preferences::OpenDefault();
    Preferences::SetInt("k", 1);
    Preferences::Save();
    EXPECT_TRUE(std::filesystem::exists(dir_ / ".local/share/blockpuzzle/prefs.sqlite"));
}

}  // namespace
}  // namespace engine
