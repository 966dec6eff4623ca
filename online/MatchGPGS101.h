// The real-time match over the games service's rooms (engine::RoomService): a quick game
// with exactly one opponent, the master being the first connected participant in the
// service's order (decided afresh for every room), every packet sent reliably to the other
// participant, received packets checked by the protocol against the matched opponent, and
// the room events that end the match. It polls its room service once a frame while it lives.
// Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/native/RoomService.h"
#include "online/MatchImplBase.h"

namespace Vantrel::MultiPlayer::GPGS {

class MatchGPGS101 : public MatchImplBase, public engine::RoomListener {
public:
    // Without a service: the installed one.
    explicit MatchGPGS101(engine::RoomService* rooms = nullptr);
    ~MatchGPGS101() override;
    MatchGPGS101(const MatchGPGS101&) = delete;
    MatchGPGS101& operator=(const MatchGPGS101&) = delete;

    // Set by nothing; the variant of a quick game that OnAuthenticated asks for.
    std::int32_t gameVariant = 0;

    void OnRoomSetupProgress(float percent) override;
    void OnRoomConnected(bool success) override;
    void OnLeftRoom() override;
    void OnParticipantLeft(const std::string& participantId) override;
    void OnPeersConnected(const std::vector<std::string>& participantIds) override;
    void OnPeersDisconnected(const std::vector<std::string>& participantIds) override;
    void OnRealTimeMessageReceived(bool isReliable, const std::string& senderId,
                                   const std::vector<std::uint8_t>& data) override;
    void OnAuthenticated(bool success);
    std::string TypeName() const override { return "Vantrel::MultiPlayer::GPGS::MatchGPGS101"; }

    // The opponent's participant id; empty while no room is connected.
    const std::string& OpponentId() const { return opponentId_; }

protected:
    void OpenImpl(std::int32_t gameVariant, OpenCallback callback) override;
    void CloseImpl(bool opponent) override;
    void SendInternalImpl(PACKET cmd, const Bytes& message) override;

private:
    void QuickGame(std::int32_t variant);

    engine::RoomService& rooms_;
    engine::FrameLoop::HookId poll_;
    std::string opponentId_;
};

} // namespace Vantrel::MultiPlayer::GPGS
