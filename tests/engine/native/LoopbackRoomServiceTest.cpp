/*
 * Runs the room service against a real socket peer on the loopback address that misbehaves once it
 * has said hello. The peer picks a port and puts it in the settings, the service connects to it,
 * and Connect polls until the room is up. The tests then check that a flood is read in bounded
 * portions, that a peer is dropped when its messages pile up unread, and that sending to one that
 * never reads does not block.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/native/LoopbackRoomService.h"
#include "engine/storage/Settings.h"
#include "tests/engine/core/LogCapture.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Used both for the game asked for and in the peer's hello, so the two sides agree.
constexpr int kVariant = 3;
constexpr std::size_t kFrameBytes = 64 * 1024;

Bytes Framed(const Bytes& payload)
{
    // The length first, big-endian.
    Bytes wire;
    // Takes the highest byte first: a payload of 65536 bytes gets the prefix 0, 1, 0, 0.
    for (int shift = 24; shift >= 0; shift -= 8)
        wire.push_back(static_cast<std::uint8_t>(payload.size() >> shift));
    wire.insert(wire.end(), payload.begin(), payload.end());
    return wire;
}

bool SendAll(int fd, const Bytes& bytes)
{
    for (std::size_t sent = 0; sent < bytes.size();) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed
        // connection return an error here; without it the signal would end the whole test program.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

struct Heard : RoomListener {
    void OnRoomSetupProgress(float) override {}
    void OnRoomConnected(bool success) override { connected = success; }
    void OnLeftRoom() override {}
    void OnParticipantLeft(const std::string&) override {}
    void OnPeersConnected(const std::vector<std::string>&) override {}
    void OnPeersDisconnected(const std::vector<std::string>&) override { ++disconnects; }
    void OnRealTimeMessageReceived(bool, const std::string&, const Bytes&) override { ++messages; }
    bool connected = false;
    int messages = 0;
    int disconnects = 0;
};

// A hostile peer: it listens where the service looks for one, says a proper hello and then
// does what the test asks of it on a thread of its own.
class HostilePeer {
public:
    HostilePeer()
    {
        // The port is left at zero, so the system picks a free one. getsockname reads it back, and
        // the setting tells the service where to connect, so a peer has to exist before the room
        // is asked for.
        listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        bind(listenFd_, reinterpret_cast<sockaddr*>(&address), size);
        listen(listenFd_, 1);
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &size);
        Settings::Set(LoopbackRoomService::kPortSetting, ntohs(address.sin_port));
    }
    ~HostilePeer()
    {
        // The flag alone is not enough, as the thread may be blocked in send; the shutdown makes
        // that send fail. The descriptor is closed only after the join, so its number cannot be
        // reused while the thread still writes to it.
        stop_ = true;
        if (peerFd_ >= 0)
            shutdown(peerFd_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        if (peerFd_ >= 0)
            close(peerFd_);
        close(listenFd_);
        Settings::Set(LoopbackRoomService::kPortSetting, LoopbackRoomService::kDefaultPort);
    }

    // Accepts the service and greets it; `flood` then sends frames until stopped.
    void Serve(bool flood)
    {
        // Blocks until the service has connected.
        peerFd_ = accept(listenFd_, nullptr, nullptr);
        const std::string hello = "peer\n" + std::to_string(kVariant);
        SendAll(peerFd_, Framed(Bytes(hello.begin(), hello.end())));
        if (!flood)
            return;
        // The flood needs a thread because send blocks once the buffers are full, while the test's
        // own thread has to go on polling.
        thread_ = std::thread([this] {
            const Bytes frame = Framed(Bytes(kFrameBytes, 0x5a));
            while (!stop_ && SendAll(peerFd_, frame)) {
            }
        });
    }

private:
    int listenFd_ = -1;
    int peerFd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Connects a service to the peer, polling until the room is up.
void Connect(LoopbackRoomService& rooms, HostilePeer& peer, Heard& heard, bool flood)
{
    // Has to come before Serve, whose accept would otherwise wait for a connection nobody has
    // begun.
    rooms.CreateQuickGame(1, 1, kVariant, &heard);
    peer.Serve(flood);
    for (int i = 0; i < 1000 && !rooms.IsRoomConnected(); ++i) {
        rooms.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(rooms.IsRoomConnected());
}

TEST(LoopbackRoomService, OnePollTakesABoundedShareOfAFloodingPeer)
{
    HostilePeer peer;
    LoopbackRoomService rooms("self");
    Heard heard;
    Connect(rooms, peer, heard, true);
    // Let the flood fill the socket buffers well past one poll's share.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The extra one allows for a frame that was partly read in an earlier poll and is completed in
    // this one.
    constexpr int kMostFramesPerPoll = static_cast<int>(LoopbackRoomService::kMaxReadBytesPerPoll / kFrameBytes) + 1;
    for (int poll = 0; poll < 20; ++poll) {
        const int before = heard.messages;
        rooms.Poll();
        EXPECT_LE(heard.messages - before, kMostFramesPerPoll) << "poll " << poll;
    }
    EXPECT_GT(heard.messages, 0);
    EXPECT_TRUE(rooms.IsRoomConnected()) << "a peer whose messages are taken stays connected";
}

TEST(LoopbackRoomService, APeerFloodingMessagesNobodyTakesIsDropped)
{
    testing::LogCapture log;
    HostilePeer peer;
    LoopbackRoomService rooms("self");
    Heard heard;
    Connect(rooms, peer, heard, true);
    // With its listener gone, the room has nobody to take the messages, so they pile up in the
    // queue.
    rooms.Forget(&heard);
    // Four times the polls needed to fill the queue at a full share each, which leaves room for
    // polls that find less to read.
    const std::size_t enoughPolls = 4 * LoopbackRoomService::kMaxQueuedBytes / LoopbackRoomService::kMaxReadBytesPerPoll;
    for (std::size_t poll = 0; poll < enoughPolls && rooms.IsRoomConnected(); ++poll) {
        rooms.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(rooms.IsRoomConnected());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "faster than its messages are taken"));
}

TEST(LoopbackRoomService, SendingToAPeerThatNeverReadsNeverWaitsAndDropsIt)
{
    testing::LogCapture log;
    HostilePeer peer;
    LoopbackRoomService rooms("self");
    Heard heard;
    Connect(rooms, peer, heard, false);
    const Bytes message(kFrameBytes, 0x11);
    // Far more than the socket buffers and the send buffer hold together.
    constexpr int kSends = 400;
    int sends = 0;
    for (; sends < kSends && rooms.IsRoomConnected(); ++sends)
        rooms.SendReliableToAll(message);
    EXPECT_LT(sends, kSends);
    EXPECT_FALSE(rooms.IsRoomConnected());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "takes nothing of what is sent"));
    // The listener has heard of the lost peer once this poll is done, and exactly once.
    rooms.Poll();
    EXPECT_EQ(heard.disconnects, 1);
}

}  // namespace
}  // namespace engine
