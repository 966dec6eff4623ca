// A frame may leave SDL's event pump out only when nothing can be waiting for it: the display
// connection quiet, no present since the last pump, no text being typed.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include "engine/render/EventPumpGate.h"

namespace engine {
namespace {

class EventPumpGateTest : public ::testing::Test {
protected:
    EventPumpGateTest() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0); }
    ~EventPumpGateTest() override {
        close(ends[0]);
        close(ends[1]);
    }
    void SendInput() { ASSERT_EQ(write(ends[1], "e", 1), 1); }
    void DrainInput() {
        char drained[8];
        ASSERT_EQ(read(ends[0], drained, sizeof drained), 1);
    }

    int ends[2] = {-1, -1};  // [0] stands for the game's end of the X connection
    EventPumpGate gate;
};

TEST_F(EventPumpGateTest, TheFrameAfterAPumpPumpsOnlyWhenSomethingMayWait) {
    const struct {
        const char* what;
        bool connection;
        bool presented;
        bool typing;
        bool inputOnTheConnection;
        bool pumps;
    } cases[] = {
        {"nothing since the pump", true, false, false, false, false},
        {"input on the connection", true, false, false, true, true},
        {"a present since the pump", true, true, false, false, true},
        {"a field takes typing", true, false, true, false, true},
        {"no X connection", false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.connection) {
            gate.Follow(ends[0]);
        } else {
            gate.Detach();
        }
        gate.SetTyping(c.typing);
        gate.Pumped();
        if (c.presented) gate.Talked();
        if (c.inputOnTheConnection) SendInput();
        EXPECT_EQ(gate.PumpDue(), c.pumps);
        if (c.inputOnTheConnection) DrainInput();
    }
}

TEST_F(EventPumpGateTest, APumpClearsOnlyWhatItFetched) {
    gate.Follow(ends[0]);
    EXPECT_TRUE(gate.PumpDue()) << "a connection just followed was never pumped";
    gate.Pumped();
    EXPECT_FALSE(gate.PumpDue());
    gate.SetTyping(true);
    gate.Pumped();
    EXPECT_TRUE(gate.PumpDue()) << "typing goes on after a pump";
    gate.SetTyping(false);
    gate.Talked();
    gate.Pumped();
    EXPECT_FALSE(gate.PumpDue());
}

}  // namespace
}  // namespace engine
