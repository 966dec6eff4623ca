// Real-time rooms of the games service as a match sees them: a quick game with a number of
// opponents of one game variant, leaving, a reliable send to every other participant, the
// connected participants in an order every participant sees alike, the own participant id,
// and the room events delivered to one listener. Events are delivered on the main thread by
// Poll, which the listener's owner calls once a frame. The installed service is a loopback
// socket between two game processes on this machine (LoopbackRoomService) until another is
// installed; tests pair matches in one process through LocalRoomHub.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RoomListener {
public:
    virtual ~RoomListener() = default;
    virtual void OnRoomSetupProgress(float percent) = 0;
    virtual void OnRoomConnected(bool success) = 0;
    virtual void OnLeftRoom() = 0;
    virtual void OnParticipantLeft(const std::string& participantId) = 0;
    virtual void OnPeersConnected(const std::vector<std::string>& participantIds) = 0;
    virtual void OnPeersDisconnected(const std::vector<std::string>& participantIds) = 0;
    virtual void OnRealTimeMessageReceived(bool isReliable, const std::string& senderId,
                                           const std::vector<std::uint8_t>& data) = 0;
};

class RoomService {
public:
    virtual ~RoomService() = default;

    // `listener` must stay alive until LeaveRoom or until it is replaced.
    virtual void CreateQuickGame(int minOpponents, int maxOpponents, int variant, RoomListener* listener) = 0;
    // Leaves the room (or the wait for one); the listener hears OnLeftRoom when a room was set up.
    virtual void LeaveRoom() = 0;
    // The listener is going away: nothing more is delivered to it.
    virtual void Forget(RoomListener* listener) = 0;
    virtual bool IsRoomConnected() const = 0;
    virtual void SendReliableToAll(const std::vector<std::uint8_t>& data) = 0;
    virtual std::vector<std::string> ConnectedParticipants() const = 0;
    virtual std::string SelfId() const = 0;
    // Delivers what arrived since the last call to the listener. Main thread.
    virtual void Poll() = 0;

    static RoomService& Current();
    // Null puts the loopback service back.
    static void Install(std::shared_ptr<RoomService> service);
};

}  // namespace engine
