// Two game processes on this machine matched over the loopback socket: this process hosts,
// a child run of this same test binary joins, and they play a match through to the rematch.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/native/LoopbackRoomService.h"
#include "engine/storage/Settings.h"
#include "online/MatchGPGS101.h"
#include "tests/support/FreeLoopbackPort.h"

// POSIX leaves this declaration to the program. SpawnGuest copies the list so that the child keeps
// the parent's environment.
extern char** environ;

namespace Vantrel::testing {
namespace {

using MultiPlayer::MatchImplBase;
using MultiPlayer::GPGS::MatchGPGS101;

// Carries the port to the child and also decides the role: with it set the process is the guest
// and the host test skips, without it the guest test skips.
constexpr const char* kPortEnv = "MATCH_PEER_PORT";
// Must equal the suite and test name of the guest test below. With any other text the child would
// not run that test, and the host would wait for its opponent in vain.
constexpr const char* kChildTest = "MatchPeerProcess.PlaysTheGuestSide";
constexpr int kVariant = 3;
// Bounds every wait here: 5000 frames with a sleep of 1 ms each last at least five seconds, then
// the wait fails instead of hanging.
constexpr int kMaxFrames = 5000;

// The condition is tested before each frame, so one that already holds costs no frame, and once
// more at the end, so one that comes true in the very last frame still counts. The sleep gives the
// other process time to answer.
bool StepUntil(engine::HeadlessRuntime& runtime, const std::function<bool()>& done) {
    for (int i = 0; i < kMaxFrames && !done(); ++i) {
        runtime.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Returns the child's pid, or -1 on failure: posix_spawn reports an error as a nonzero return
// value, which is turned into -1 here.
pid_t SpawnGuest(int port) {
    std::vector<std::string> env;
    for (char** at = environ; *at; ++at) env.emplace_back(*at);
    env.push_back(std::string(kPortEnv) + "=" + std::to_string(port));
    std::vector<char*> envp;
    // The pointers are taken only once env is complete, because a later push_back could move the
    // strings and leave them dangling. posix_spawn needs the closing null pointer to find the end
    // of the list.
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    // On Linux this link leads to the running binary. The child still runs the same binary until
    // the exec, so it starts this test program whatever its path is.
    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + kChildTest;
    char* argv[] = {program.data(), filter.data(), nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) ? -1 : pid;
}

// The child's side; does nothing unless started by the host test.
TEST(MatchPeerProcess, PlaysTheGuestSide) {
    const char* port = std::getenv(kPortEnv);
    if (!port) GTEST_SKIP() << "started only as the host test's peer";
    engine::HeadlessRuntime runtime;
    engine::Settings::Set(engine::LoopbackRoomService::kPortSetting, std::atoi(port));
    engine::LoopbackRoomService rooms("guest");
    MatchGPGS101 match(&rooms);
    std::vector<std::string> received;
    std::optional<std::string> final;
    // Set before Open, so that no early message goes unheard. Each message is echoed with a
    // prefix, "ping 1" becoming "pong:ping 1", which lets the host check both directions with one
    // list.
    match.OnRecv = [&](const std::string& m) {
        received.push_back(m);
        match.Send("pong:" + m);
    };
    match.OnFin = [&](const std::string& m) { final = m; };
    std::optional<bool> opened;
    match.Open(kVariant, [&](bool ok) { opened = ok; });
    ASSERT_TRUE(StepUntil(runtime, [&] { return opened.has_value(); }));
    ASSERT_TRUE(*opened);
    EXPECT_FALSE(match.IsMaster());
    match.Ready("guest-data", "hi host", [](const MatchImplBase::User&, const std::string&) {});
    // The end is asked for only after both pings have been answered, so the host has two pongs to
    // compare when its final message arrives.
    ASSERT_TRUE(StepUntil(runtime, [&] { return received.size() == 2; }));
    match.Fin("guest asks to end");
    ASSERT_TRUE(StepUntil(runtime, [&] { return final.has_value(); }));
    EXPECT_EQ(*final, "guest asks to end");
    // Watched from here: the host may leave in the same frame as its rematch answer arrives.
    bool closed = false;
    match.OnClose = [&](bool) { closed = true; };
    std::optional<bool> rematch;
    // The guest declines while the host accepts. One refusal is enough for both sides to get
    // false.
    match.ReMatch(false, [&](bool result) { rematch = result; });
    ASSERT_TRUE(StepUntil(runtime, [&] { return rematch.has_value(); }));
    EXPECT_FALSE(*rematch);
    EXPECT_TRUE(StepUntil(runtime, [&] { return closed; })) << "the host leaves";
}

TEST(MatchPeerProcess, TwoProcessesPlayAMatch) {
    if (std::getenv(kPortEnv)) GTEST_SKIP();
    engine::HeadlessRuntime runtime;
    const int port = testsupport::FreeLoopbackPort();
    engine::Settings::Set(engine::LoopbackRoomService::kPortSetting, port);
    engine::LoopbackRoomService rooms("host");
    MatchGPGS101 match(&rooms);
    std::vector<std::string> received;
    std::optional<std::string> final;
    match.OnRecv = [&](const std::string& m) { received.push_back(m); };
    match.OnFin = [&](const std::string& m) { final = m; };
    std::optional<bool> opened;
    match.Open(kVariant, [&](bool ok) { opened = ok; });
    runtime.StepFrames(1);  // listening before the guest starts
    const pid_t guest = SpawnGuest(port);
    ASSERT_GT(guest, 0);

    // From here to the wait for the child the checks are EXPECT and not ASSERT: a failure must not
    // leave the test before the child has been waited for.
    EXPECT_TRUE(StepUntil(runtime, [&] { return opened.has_value(); }));
    EXPECT_EQ(opened, true);
    EXPECT_TRUE(match.IsMaster());
    std::string guestData;
    match.Ready("host-data", "hi guest", [&](const MatchImplBase::User& opponent, const std::string& msg) {
        guestData = opponent.userData + "/" + msg;
    });
    // The slash is part of the stored text, so guestData is non-empty as soon as the callback has
    // run, even if both parts were empty.
    EXPECT_TRUE(StepUntil(runtime, [&] { return !guestData.empty(); }));
    EXPECT_EQ(guestData, "guest-data/hi host");
    match.Send("ping 1");
    match.Send("ping 2");
    EXPECT_TRUE(StepUntil(runtime, [&] { return final.has_value(); }));
    EXPECT_EQ(received, (std::vector<std::string>{"pong:ping 1", "pong:ping 2"}));
    EXPECT_EQ(final, "guest asks to end");
    std::optional<bool> rematch;
    match.ReMatch(true, [&](bool result) { rematch = result; });
    EXPECT_TRUE(StepUntil(runtime, [&] { return rematch.has_value(); }));
    EXPECT_EQ(rematch, false) << "the guest said no";
    match.Close(false);

    // Blocks until the guest exits. The guest's own waits are bounded by kMaxFrames, so a host
    // that never answers makes it fail rather than run on.
    int status = 0;
    ::waitpid(guest, &status, 0);
    // The exit status has a meaning only after a normal exit, so a child killed by a signal stops
    // the test here. A failed check in the guest makes its exit status nonzero, which is how it
    // reaches this process.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the guest's side failed";
}

}  // namespace
}  // namespace Vantrel::testing
