/*
 * Runs a two-player match over the engine's room service, which it polls from a frame hook.
 * Opening asks for a quick game; the room's connection then decides who is master and who the
 * opponent is, and reports the outcome through OnOpenInternal. A participant leaving or a peer
 * disconnecting closes the match.
 */
#include "online/MatchGPGS101.h"

#include "engine/core/Log.h"
#include "framework/Debugger.h"

namespace Vantrel::MultiPlayer::GPGS {
namespace {

using Diagnostics::Debugger;

// OnRoomConnected's test for exactly two participants, this player and one other, depends on this
// number.
constexpr int kOpponents = 1;

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

MatchGPGS101::MatchGPGS101(engine::RoomService* rooms)
    : rooms_(rooms ? *rooms : engine::RoomService::Current()),
      poll_(engine::FrameLoop::AddHook(engine::FramePhase::Dispatch, [this] { rooms_.Poll(); })) {}

// The hook goes first because its lambda uses this object; the service is told to forget the
// listener last, after the room is left.
MatchGPGS101::~MatchGPGS101() {
    engine::FrameLoop::RemoveHook(poll_);
    rooms_.LeaveRoom();
    rooms_.Forget(this);
}

void MatchGPGS101::QuickGame(std::int32_t variant) { rooms_.CreateQuickGame(kOpponents, kOpponents, variant, this); }

// A room still connected is left and the old opponent dropped before the new search, so neither
// carries over.
void MatchGPGS101::OpenImpl(std::int32_t variant, OpenCallback) {
    if (rooms_.IsRoomConnected()) rooms_.LeaveRoom();
    opponentId_.clear();
    QuickGame(variant);
}

void MatchGPGS101::OnAuthenticated(bool success) {
    Debugger::Log(std::string("MatchGPGS101.OnAuthenticated : ") + BoolText(success));
    if (!success) {
        OnOpenInternal(false);
        return;
    }
    // Starts the search with the variant kept in gameVariant, as this event brings none.
    QuickGame(gameVariant);
}

void MatchGPGS101::OnRoomSetupProgress(float percent) {
    Debugger::Log("MatchGPGS101.OnRoomSetupProgress : " + std::to_string(percent));
}

void MatchGPGS101::OnRoomConnected(bool success) {
    // A connection result that arrives when no open is pending is ignored.
    if (State() != STATE::OPEN) return;
    if (success) {
        // The master is the first of exactly two participants; a room without this player
        // among them is not the room asked for.
        const std::vector<std::string> participants = rooms_.ConnectedParticipants();
        const std::string self = rooms_.SelfId();
        // With participants A and B, player A gets first and is master with opponent B; player B
        // gets second and has opponent A. Three participants, or two without this player, give
        // neither.
        const bool first = participants.size() == 2 && participants[0] == self;
        const bool second = participants.size() == 2 && participants[1] == self;
        if (first || second) {
            StartRoom(first);
            opponentId_ = first ? participants[1] : participants[0];
            Debugger::Log(std::string("MatchGPGS101.OnRoomConencted IsMaster set : ") + BoolText(first));
        } else {
            engine::Log::Warning("MatchGPGS101.OnRoomConnected : a room of other players; left");
            success = false;
            // The room is left before the failure is reported below, so a caller told false is not
            // still sitting in it.
            rooms_.LeaveRoom();
        }
    }
    OnOpenInternal(success);
}

void MatchGPGS101::OnLeftRoom() {
    // In state NONE there is no match left to close, so the event is ignored.
    if (State() != STATE::NONE) Close(false);
}

void MatchGPGS101::OnParticipantLeft(const std::string&) { Close(true); }

void MatchGPGS101::OnPeersConnected(const std::vector<std::string>& participantIds) {
    Debugger::Log("MatchGPGS101.OnPeersConnected : " + std::to_string(participantIds.size()));
}

void MatchGPGS101::OnPeersDisconnected(const std::vector<std::string>&) { Close(true); }

void MatchGPGS101::OnRealTimeMessageReceived(bool isReliable, const std::string& senderId,
                                             const std::vector<std::uint8_t>& data) {
    // An empty packet has no command byte; it is logged as -1 instead of reading data[0].
    Debugger::Log("MatchGPGS101.OnRealTimeMessageReceived : cmd(" +
                  std::to_string(data.empty() ? -1 : static_cast<int>(data[0])) + ") isReliable(" +
                  BoolText(isReliable) + ") senderId(" + senderId + ") dateLen(" + std::to_string(data.size()) + ")");
    Receive(senderId, opponentId_, data);
}

// Cleans up the same way whichever side closed: the opponent is forgotten and the room left.
void MatchGPGS101::CloseImpl(bool) {
    Debugger::Log("MatchGPGS101.CloseImpl called");
    opponentId_.clear();
    rooms_.LeaveRoom();
}

// The packet type is ignored here; each message goes out reliably.
void MatchGPGS101::SendInternalImpl(PACKET, const Bytes& message) { rooms_.SendReliableToAll(message); }

} // namespace Vantrel::MultiPlayer::GPGS
