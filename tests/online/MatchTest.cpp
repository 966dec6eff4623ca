/*
 * Drives two match objects in one process, joined by an in-memory room hub or, in the last test,
 * by the loopback socket. A Side wraps one match and records what its callbacks report; the
 * fixture owns the hub, its two endpoints and the frame loop that moves messages along. Each
 * exchange follows the same order: open both sides, step, call Ready on both, step, and only then
 * play, finish, rematch or close. Tests compare the recorded values after stepping, or put raw
 * packets straight into an endpoint to check what is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/native/LocalRoomHub.h"
#include "engine/native/LoopbackRoomService.h"
#include "engine/storage/Settings.h"
#include "online/Match.h"
#include "online/MatchGPGS101.h"
#include "online/MatchPayload.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/FreeLoopbackPort.h"

namespace Vantrel::testing {
namespace {

using MultiPlayer::Match;
using MultiPlayer::MatchImplBase;
using MultiPlayer::MatchPayload;
using MultiPlayer::PACKET;
using MultiPlayer::GPGS::MatchGPGS101;
using STATE = MatchImplBase::STATE;
using Bytes = std::vector<std::uint8_t>;

constexpr int kVariant = 7;
// Enough frames for a full exchange over the in-memory hub, since the checks follow a single Step
// directly. The socket test loops instead.
constexpr int kFrames = 4;

// One side of a match with what it heard.
struct Side {
    // The callbacks capture this, so a Side has to stay where it was built and must not be copied
    // or moved.
    explicit Side(engine::RoomService& rooms) : match(&rooms) {
        match.OnRecv = [this](const std::string& msg) { received.push_back(msg); };
        match.OnFin = [this](const std::string& msg) { finals.push_back(msg); };
        match.OnClose = [this](bool opponent) { closes.push_back(opponent); };
    }
    void Open() {
        match.Open(kVariant, [this](bool ok) { opened = ok; });
    }
    // The greeting is derived from the data: Ready("bob") sends "hello from bob", so the other
    // side can check both parts of the handshake separately.
    void Ready(const std::string& data) {
        match.Ready(data, "hello from " + data, [this](const MatchImplBase::User& opponent, const std::string& msg) {
            opponentData = opponent.userData;
            readyMessage = msg;
        });
    }
    void ReMatch(bool yes) {
        match.ReMatch(yes, [this](bool result) { rematch = result; });
    }

    MatchGPGS101 match;
    // Empty until the callback has run, which keeps "no answer yet" apart from the answer false.
    // Comparing it with true fails in both of those cases.
    std::optional<bool> opened;
    std::optional<bool> rematch;
    std::string opponentData;
    std::string readyMessage;
    std::vector<std::string> received;
    std::vector<std::string> finals;
    // True stands for a close by the opponent and false for one's own. A vector is used so that a
    // repeated call would show up as an extra entry.
    std::vector<bool> closes;
};

// Builds a raw packet: one command byte, then the payload unchanged. A payload of 5 bytes gives a
// packet of 6, and an empty one gives the command byte alone.
Bytes Packet(PACKET cmd, const Bytes& payload) {
    Bytes out(payload.size() + 1);
    out[0] = static_cast<std::uint8_t>(cmd);
    std::copy(payload.begin(), payload.end(), out.begin() + 1);
    return out;
}

class MatchFixture : public ::testing::Test {
protected:
    // The facade's transport and handlers are static and would outlive the test whose locals they
    // refer to, so every test ends with a reset.
    ~MatchFixture() override { Match::Reset(); }

    void Step(int frames = kFrames) { runtime.StepFrames(frames); }

    // Opens both sides and plays the handshake.
    void OpenAndReady(Side& a, Side& b) {
        // The order matters: the side that opens first becomes the master, so callers can rely on
        // a being the master.
        a.Open();
        b.Open();
        Step();
        ASSERT_EQ(a.opened, true);
        ASSERT_EQ(b.opened, true);
        a.Ready("alice");
        b.Ready("bob");
        Step();
        ASSERT_EQ(a.match.State(), STATE::PLAY);
        ASSERT_EQ(b.match.State(), STATE::PLAY);
    }

    bool Logged(const std::string& part) const {
        for (const auto& line : log.lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }

    engine::testing::LogCapture log;
    engine::HeadlessRuntime runtime;
    std::shared_ptr<engine::LocalRoomHub> hub = engine::LocalRoomHub::Create();
    std::shared_ptr<engine::LocalRoomHub::Endpoint> roomsA = hub->MakeEndpoint("A");
    std::shared_ptr<engine::LocalRoomHub::Endpoint> roomsB = hub->MakeEndpoint("B");
};

TEST_F(MatchFixture, PlayedToTheEndThenRematchedAndDeclined) {
    Side a(*roomsA);
    Side b(*roomsB);
    a.Open();
    EXPECT_FALSE(a.match.IsOpen()) << "still setting up";
    b.Open();
    Step();
    EXPECT_TRUE(a.match.IsMaster()) << "the first participant is the master on both devices";
    EXPECT_FALSE(b.match.IsMaster());
    a.Ready("alice");
    b.Ready("bob");
    Step();
    EXPECT_EQ(a.opponentData, "bob");
    EXPECT_EQ(a.readyMessage, "hello from bob");
    EXPECT_EQ(b.opponentData, "alice");
    EXPECT_EQ(b.readyMessage, "hello from alice");

    a.match.Send("move 1");
    b.match.Send("move 2");
    Step();
    EXPECT_EQ(b.received, (std::vector<std::string>{"move 1"}));
    EXPECT_EQ(a.received, (std::vector<std::string>{"move 2"}));

    // The other side asks; the master finishes both with that side's final message.
    b.match.Fin("bob wins");
    Step();
    EXPECT_EQ(a.finals, (std::vector<std::string>{"bob wins"}));
    EXPECT_EQ(b.finals, (std::vector<std::string>{"bob wins"}));
    // Only the master ends a match, so this call on the other side is again a request. The master
    // is already finished by then and logs it; the searched text keeps the spelling of that log
    // line.
    b.match.Fin("again");  // a duplicate end request reaches the master after it finished
    Step();
    EXPECT_TRUE(Logged("packet.reqfin dupplicated"));

    a.ReMatch(true);
    b.ReMatch(true);
    Step();
    EXPECT_EQ(a.rematch, true);
    EXPECT_EQ(b.rematch, true);
    // An agreed rematch goes back to OPENED and not to PLAY, so both sides have to call Ready
    // again before the second match.
    EXPECT_EQ(a.match.State(), STATE::OPENED);

    // The second match in the same room.
    a.Ready("alice-2");
    b.Ready("bob-2");
    Step();
    EXPECT_EQ(a.match.State(), STATE::PLAY);
    EXPECT_EQ(b.opponentData, "alice-2");
    a.match.Fin("alice wins");
    Step();
    ASSERT_FALSE(b.finals.empty());
    // The list still begins with "bob wins" from the first match, so only the last entry belongs
    // to this one.
    EXPECT_EQ(b.finals.back(), "alice wins");
    a.ReMatch(true);
    b.ReMatch(false);
    Step();
    // One yes and one no give false on both sides. The room itself stays open, as the state below
    // shows, until somebody closes it.
    EXPECT_EQ(a.rematch, false);
    EXPECT_EQ(b.rematch, false);
    EXPECT_EQ(b.match.State(), STATE::OPENED);

    a.match.Close(false);
    Step();
    EXPECT_EQ(a.match.State(), STATE::NONE);
    EXPECT_EQ(b.closes, (std::vector<bool>{true})) << "the opponent left";
    a.match.Close(false);  // closing a closed match calls nothing
    EXPECT_EQ(a.closes, (std::vector<bool>{false}));
}

TEST_F(MatchFixture, MasterIsDecidedAfreshForEveryRoom) {
    Side a(*roomsA);
    Side b(*roomsB);
    a.Open();
    b.Open();
    Step();
    EXPECT_TRUE(a.match.IsMaster());
    a.match.Close(false);
    b.match.Close(false);
    Step();
    // Now b opens first. The roles swap, which shows that the master comes from the order of
    // joining and is not kept from the previous room.
    b.Open();
    a.Open();
    Step();
    ASSERT_EQ(a.opened, true);
    EXPECT_FALSE(a.match.IsMaster());
    EXPECT_TRUE(b.match.IsMaster());
}

TEST_F(MatchFixture, BadPacketsAreRefusedAndTheMatchStaysSound) {
    Side a(*roomsA);  // the master
    Side b(*roomsB);
    OpenAndReady(a, b);
    struct Case {
        const char* name;
        const char* sender;
        Bytes data;
    };
    // Packets delivered to the master during play, each wrong in one way. A text payload starts
    // with a four-byte length: {0, 0, 0, 9, 'a'} announces nine bytes but holds one, and {0, 0, 0,
    // 1, 'a', 'b'} announces one but holds two.
    const Case cases[] = {
        {"wrong sender", "C", Packet(PACKET::PLAY, MatchPayload::Text("cheat"))},
        {"no sender", "", Packet(PACKET::PLAY, MatchPayload::Text("cheat"))},
        {"unknown command", "B", Packet(static_cast<PACKET>(9), MatchPayload::Text("x"))},
        {"nothing at all", "B", {}},
        {"empty payload", "B", {static_cast<std::uint8_t>(PACKET::PLAY)}},
        {"short payload", "B", Packet(PACKET::PLAY, {0, 0, 0, 9, 'a'})},
        {"long payload", "B", Packet(PACKET::PLAY, {0, 0, 0, 1, 'a', 'b'})},
        {"short length word", "B", Packet(PACKET::PLAY, {0, 0})},
        {"FIN to the master", "B", Packet(PACKET::FIN, MatchPayload::Text("I win"))},
        {"second READY", "B", Packet(PACKET::READY, MatchPayload::Pair("x", "y"))},
        {"REMATCH before the end", "B", Packet(PACKET::REMATCH, MatchPayload::Number(1))},
    };
    for (const Case& c : cases) {
        // Delivered straight to the endpoint, so sender and bytes can be ones that the real
        // opponent would not produce. The checks run after every packet, so a failure names its
        // case.
        roomsA->DeliverMessage(c.sender, c.data);
        Step(1);
        EXPECT_EQ(a.match.State(), STATE::PLAY) << c.name;
        EXPECT_TRUE(a.received.empty()) << c.name;
        EXPECT_TRUE(a.finals.empty()) << c.name;
    }
    // The opposite direction: a request to finish is for the master to answer, so b, which is not
    // the master, has to stay in PLAY.
    roomsB->DeliverMessage("A", Packet(PACKET::REQFIN, MatchPayload::Text("x")));
    Step(1);
    EXPECT_EQ(b.match.State(), STATE::PLAY) << "REQFIN to the other side";

    b.match.Send("still here");
    Step();
    a.match.Fin("done");
    Step();
    EXPECT_EQ(a.received, (std::vector<std::string>{"still here"}));
    // Answers that must not be recorded: three numbers out of range and a raw payload of three
    // bytes. They are sent after the end of the match, when a rematch answer is otherwise welcome,
    // so it is the value that gets them refused.
    const Bytes badAnswers[] = {MatchPayload::Number(0), MatchPayload::Number(3), MatchPayload::Number(-1),
                                {0, 0, 1}};
    for (const Bytes& answer : badAnswers) {
        roomsA->DeliverMessage("B", Packet(PACKET::REMATCH, answer));
        Step(1);
        EXPECT_EQ(a.match.Opponent().rematchAnswer, 0);
    }
    a.ReMatch(true);
    b.ReMatch(true);
    Step();
    EXPECT_EQ(a.rematch, true);
    EXPECT_EQ(b.rematch, true);
}

TEST_F(MatchFixture, FacadeRelaysTheActiveTransport) {
    Side a(*roomsA);
    Side b(*roomsB);
    std::vector<std::string> sent, received;
    // The facade passes its calls to the match set here, so this comes before Open. Side b keeps
    // using its own match directly and plays the remote opponent.
    Match::SetActive(&a.match);
    Match::OnSend = [&](const std::string& m) { sent.push_back(m); };
    Match::OnRecv = [&](const std::string& m) { received.push_back(m); };
    EXPECT_EQ(Match::TypeName(), "Vantrel::MultiPlayer::GPGS::MatchGPGS101");
    bool opened = false;
    Match::Open(kVariant, [&](bool ok) { opened = ok; });
    b.Open();
    Step();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Match::IsMaster());
    Match::Ready("me", "hi", [](const MatchImplBase::User&, const std::string&) {});
    b.Ready("bob");
    Step();
    Match::Send("m1");
    b.match.Send("m2");
    Step();
    // OnSend reports only what this side sent: "m2" came from b and appears in received alone.
    EXPECT_EQ(sent, (std::vector<std::string>{"m1"}));
    EXPECT_EQ(received, (std::vector<std::string>{"m2"}));
    EXPECT_EQ(Match::Opponent().userData, "bob");
}

TEST_F(MatchFixture, OpponentDroppingClosesWithTheOpenPending) {
    Side a(*roomsA);
    a.Open();
    // No frame is stepped between Open and the checks, so both callbacks have to run inside Close
    // itself.
    a.match.Close(false);
    EXPECT_EQ(a.opened, false) << "the pending open answers false";
    EXPECT_EQ(a.closes, (std::vector<bool>{false}));
}

// Two matches over the loopback socket, as two game processes on this machine would meet.
TEST_F(MatchFixture, LoopbackSocketPairsTwoMatches) {
    // Set before the two services open, so that both meet on the same free port.
    engine::Settings::Set(engine::LoopbackRoomService::kPortSetting, testsupport::FreeLoopbackPort());
    engine::LoopbackRoomService hostRooms("host");
    engine::LoopbackRoomService guestRooms("guest");
    Side a(hostRooms);
    Side b(guestRooms);
    a.Open();
    b.Open();
    // Socket delivery takes no fixed number of frames, so this steps one at a time and stops
    // early. The condition only asks whether both answers have arrived; the ASSERTs below check
    // their values.
    for (int i = 0; i < 200 && !(a.opened && b.opened); ++i) Step(1);
    ASSERT_EQ(a.opened, true);
    ASSERT_EQ(b.opened, true);
    EXPECT_TRUE(a.match.IsMaster());
    a.Ready("alice");
    b.Ready("bob");
    for (int i = 0; i < 200 && b.opponentData.empty(); ++i) Step(1);
    a.match.Send("over the socket");
    for (int i = 0; i < 200 && b.received.empty(); ++i) Step(1);
    EXPECT_EQ(b.received, (std::vector<std::string>{"over the socket"}));
    // A message sent just before the close still arrives, and before the close.
    a.match.Send("last words");
    a.match.Close(false);
    for (int i = 0; i < 200 && b.closes.empty(); ++i) Step(1);
    EXPECT_EQ(b.closes, (std::vector<bool>{true}));
    EXPECT_EQ(b.received, (std::vector<std::string>{"over the socket", "last words"}));
    // Settings are shared by the whole process, so the default port is put back for the tests that
    // follow.
    engine::Settings::Set(engine::LoopbackRoomService::kPortSetting, engine::LoopbackRoomService::kDefaultPort);
}

}  // namespace
}  // namespace Vantrel::testing
