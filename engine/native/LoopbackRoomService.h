// Rooms between two game processes on this machine over a loopback TCP socket: a quick game
// connects to the port of the "rooms.port" setting on 127.0.0.1, or, when nobody listens
// there yet, listens on it and waits for the other process. Each side then sends a hello
// (its participant id and the game variant); the room connects when the variants agree, the
// listening side listed first. Messages travel as length-prefixed frames; a frame above
// kMaxFrameBytes or a broken hello drops the connection. Sockets are non-blocking and served
// only by Poll and SendReliableToAll, on the main thread, and neither call ever waits for the
// peer: one Poll reads at most kMaxReadBytesPerPoll, what the socket does not take yet waits
// in a send buffer flushed by the next calls, and a peer that floods this side (more than
// kMaxQueuedBytes of frames not yet delivered) or does not read (more than kMaxUnsentBytes
// waiting) is dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/native/RoomService.h"

namespace engine {

class LoopbackRoomService : public RoomService {
public:
    static constexpr const char* kPortSetting = "rooms.port";
    static constexpr int kDefaultPort = 47613;
    static constexpr std::size_t kMaxFrameBytes = 1 << 20;
    static constexpr std::size_t kMaxReadBytesPerPoll = 256 * 1024;
    static constexpr std::size_t kMaxQueuedBytes = 4 << 20;
    static constexpr std::size_t kMaxUnsentBytes = 4 << 20;

    // The port of the setting when it is a whole number from 1 to 65535; otherwise (logged)
    // the default.
    static std::uint16_t ConfiguredPort();

    // Without a participant id: "player-" and the process id.
    explicit LoopbackRoomService(std::string selfId = {});
    ~LoopbackRoomService() override;

    void CreateQuickGame(int minOpponents, int maxOpponents, int variant, RoomListener* listener) override;
    void LeaveRoom() override;
    void Forget(RoomListener* listener) override;
    bool IsRoomConnected() const override { return connected_; }
    void SendReliableToAll(const std::vector<std::uint8_t>& data) override;
    std::vector<std::string> ConnectedParticipants() const override;
    std::string SelfId() const override { return selfId_; }
    void Poll() override;

private:
    void Fail();
    void Drop();
    void CloseSockets();
    bool SendFrame(const std::vector<std::uint8_t>& frame);
    // Hands the socket what it takes of the send buffer now; false when the peer is gone.
    bool Flush();
    void ReadFrames();
    void DeliverFrames();
    void HandleFrame(std::vector<std::uint8_t> frame);
    void Queue(std::function<void(RoomListener&)> event, std::size_t bytes = 0);
    void DeliverEvents();

    std::string selfId_;
    std::string peerId_;
    RoomListener* listener_ = nullptr;
    int variant_ = 0;
    int listenFd_ = -1;
    int peerFd_ = -1;
    bool host_ = false;
    bool helloSent_ = false;
    bool connected_ = false;
    std::vector<std::uint8_t> inbuf_;
    std::vector<std::uint8_t> outbuf_;
    struct Event {
        std::function<void(RoomListener&)> deliver;
        // Of the message it carries.
        std::size_t bytes;
    };
    std::deque<Event> events_;
    std::size_t queuedBytes_ = 0;
};

}  // namespace engine
