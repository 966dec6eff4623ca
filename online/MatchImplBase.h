// The protocol of a two-player real-time match and its state machine: open a room, a ready
// handshake that swaps the players' data, game messages, an end decided by the master side,
// and a rematch agreed by both. A transport (MatchGPGS101) moves the packets; it hands every
// received one to Receive, which refuses any packet that is not from the matched peer, has
// an unknown command, a payload of the wrong length for its command, a role that does not
// agree with this side's, comes in a state where it has no place, or a REMATCH answer other
// than 1 or 2; a refused packet changes nothing. Each match keeps its own state and players,
// so two matches can play each other in one process. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vantrel::MultiPlayer {

enum class PACKET : std::uint8_t { READY = 1, PLAY = 2, FIN = 3, REQFIN = 4, REMATCH = 5 };

class MatchImplBase {
public:
    enum class STATE { NONE = 0, OPEN = 1, OPENED = 2, READY = 3, PLAY = 4, FIN = 5, REMATCH = 6 };

    // One player of the room.
    struct User {
        std::string userData;
        bool ready = false;
        std::int32_t rematchAnswer = 0;  // 0 none yet, 1 yes, 2 no
    };
    struct ReadyPacket {
        std::string userData;
        std::string message;
    };

    using Bytes = std::vector<std::uint8_t>;
    using OpenCallback = std::function<void(bool success)>;
    using ReadyCallback = std::function<void(const User& opponent, const std::string& message)>;
    using RematchCallback = std::function<void(bool result)>;

    static constexpr std::int32_t kRematchYes = 1;
    static constexpr std::int32_t kRematchNo = 2;

    virtual ~MatchImplBase() = default;

    std::function<void(const std::string& msg)> OnRecv;
    std::function<void(const std::string& msg)> OnFin;
    std::function<void(bool opponent)> OnClose;

    void Open(std::int32_t gameVariant, OpenCallback callback);
    void Ready(const std::string& userData, const std::string& pkt, ReadyCallback callback);
    void Send(const std::string& msg);
    void Fin(const std::string& pkt);
    void ReMatch(bool answer, RematchCallback callback);
    void Close(bool opponent);

    bool IsOpen() const { return state >= STATE::OPENED; }
    STATE State() const { return state; }
    bool IsMaster() const { return isMaster; }
    const User& Me() const { return me; }
    const User& Opponent() const { return opponent; }
    static const char* StateName(STATE s);
    virtual std::string TypeName() const { return "Vantrel::MultiPlayer::MatchImplBase"; }

protected:
    virtual void OpenImpl(std::int32_t gameVariant, OpenCallback callback);
    virtual void CloseImpl(bool opponent);
    virtual void SendInternalImpl(PACKET cmd, const Bytes& message);

    void SendInternal(PACKET cmd, const Bytes& payload, const char* typeName);
    void OnOpenInternal(bool success);
    // A room connected: new players and the master role for this match.
    void StartRoom(bool master);
    // The transport's received message (command byte and payload) from `senderId`, whom
    // `peerId` must be. False when it was refused.
    bool Receive(const std::string& senderId, const std::string& peerId, const Bytes& data);

private:
    void SetState(STATE next);
    void FinInternal(const std::string& msg);
    void DecideRematch();
    void InitUser();
    bool Refuse(const std::string& why);

    STATE state = STATE::NONE;
    bool isMaster = false;
    User me;
    User opponent;
    std::string opponentReadyMessage;
    OpenCallback openCallback;
    ReadyCallback readyCallback;
    RematchCallback rematchCallback;
};

} // namespace Vantrel::MultiPlayer
