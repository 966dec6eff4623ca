/*
 * Runs both sides of a two-player match as one state machine. Open waits for the transport to
 * report through OnOpenInternal; Ready and an incoming READY then complete the handshake in either
 * order, the later of the two moving the match to PLAY. Outgoing calls are framed by SendInternal
 * as a command byte and payload, and Receive takes the same frame apart and checks it against the
 * state. A match ends at FIN, and two rematch answers bring it back to OPENED in the same room.
 * Callbacks are moved out of their fields before they run, so each fires at most once.
 */
#include "online/MatchImplBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/Debugger.h"
#include "framework/TaskManager.h"
#include "online/MatchPayload.h"

namespace Vantrel::MultiPlayer {
namespace {

// Index 0 of a message holds the command, so SendInternal writes and Receive reads the payload
// from index 1.
constexpr std::size_t kPayloadStart = 1;

using Diagnostics::Debugger;

}  // namespace

const char* MatchImplBase::StateName(STATE s) {
    switch (s) {
    case STATE::NONE: return "NONE";
    case STATE::OPEN: return "OPEN";
    case STATE::OPENED: return "OPENED";
    case STATE::READY: return "READY";
    case STATE::PLAY: return "PLAY";
    case STATE::FIN: return "FIN";
    case STATE::REMATCH: return "REMATCH";
    }
    return "?";
}

void MatchImplBase::SetState(STATE next) {
    engine::Log::Info(std::string("Match101.Set state called : ") + StateName(state) + "->" + StateName(next));
    state = next;
}

void MatchImplBase::OpenImpl(std::int32_t, OpenCallback) {}
void MatchImplBase::CloseImpl(bool) {}
void MatchImplBase::SendInternalImpl(PACKET, const Bytes&) {}

void MatchImplBase::Open(std::int32_t gameVariant, OpenCallback callback) {
    Debugger::Assert(static_cast<bool>(callback));
    openCallback = callback;
    SetState(STATE::OPEN);
    OpenImpl(gameVariant, std::move(callback));
}

// Both players are replaced whole, so a ready flag or rematch answer from an earlier room cannot
// count in this one. The state is left for OnOpenInternal to change.
void MatchImplBase::StartRoom(bool master) {
    me = User{};
    opponent = User{};
    opponentReadyMessage.clear();
    isMaster = master;
}

void MatchImplBase::OnOpenInternal(bool success) {
    if (state != STATE::OPENED) SetState(success ? STATE::OPENED : STATE::NONE);
    // Emptying the field first lets the callback open another match without its new callback being
    // wiped, and a repeated report finds nothing to call.
    auto callback = std::move(openCallback);
    openCallback = nullptr;
    if (callback) callback(success);
}

void MatchImplBase::SendInternal(PACKET cmd, const Bytes& payload, const char* typeName) {
    Debugger::Log("Match101.Send : cmd(" + std::to_string(static_cast<int>(cmd)) + "), msg type" + typeName);
    Bytes message(payload.size() + kPayloadStart);
    // Sending "hi" as PLAY gives the bytes 02, then the length 00 00 00 02, then 68 69.
    message[0] = static_cast<std::uint8_t>(cmd);
    std::copy(payload.begin(), payload.end(), message.begin() + kPayloadStart);
    SendInternalImpl(cmd, message);
}

void MatchImplBase::Ready(const std::string& userData, const std::string& pkt, ReadyCallback callback) {
    me.userData = userData;
    me.ready = true;
    SendInternal(PACKET::READY, MatchPayload::Pair(userData, pkt), "ReadyPacket");
    SetState(STATE::READY);
    readyCallback = std::move(callback);
    // If the opponent is not ready yet, the callback stays stored and Receive calls it when READY
    // arrives.
    if (!opponent.ready) return;
    Debugger::Assert(static_cast<bool>(readyCallback));
    SetState(STATE::PLAY);
    auto done = std::move(readyCallback);
    readyCallback = nullptr;
    // The opponent and the message are captured by value, because the fields may be reset before
    // the delayed call runs.
    TaskManager::DoNextFrame([done, user = opponent, msg = opponentReadyMessage] { if (done) done(user, msg); }, 1);
}

void MatchImplBase::Send(const std::string& msg) { SendInternal(PACKET::PLAY, MatchPayload::Text(msg), "String"); }

void MatchImplBase::Fin(const std::string& pkt) {
    // Only the master ends the match. The other side merely asks, and stays in PLAY until the
    // master's FIN comes back.
    if (isMaster) {
        SendInternal(PACKET::FIN, MatchPayload::Text(pkt), "String");
        FinInternal(pkt);
    } else {
        SendInternal(PACKET::REQFIN, MatchPayload::Text(pkt), "String");
    }
}

void MatchImplBase::FinInternal(const std::string& msg) {
    SetState(STATE::FIN);
    if (OnFin) OnFin(msg);
}

void MatchImplBase::ReMatch(bool answer, RematchCallback callback) {
    Debugger::Assert(state == STATE::FIN);
    SetState(STATE::REMATCH);
    me.rematchAnswer = answer ? kRematchYes : kRematchNo;
    rematchCallback = std::move(callback);
    SendInternal(PACKET::REMATCH, MatchPayload::Number(me.rematchAnswer), "Int32");
    // The opponent may have answered while this side was still in FIN; its stored answer then
    // settles the rematch here, otherwise Receive does it later.
    if (opponent.rematchAnswer == kRematchYes || opponent.rematchAnswer == kRematchNo) DecideRematch();
}

void MatchImplBase::InitUser() {
    me.ready = opponent.ready = false;
    me.rematchAnswer = opponent.rematchAnswer = 0;
}

void MatchImplBase::DecideRematch() {
    // Answers 1 and 1 give true; a 2 from either side gives false. The state returns to OPENED in
    // both cases.
    const bool result = me.rematchAnswer == kRematchYes && opponent.rematchAnswer == kRematchYes;
    SetState(STATE::OPENED);
    // The flags and answers must be zeroed before the callback, which may call Ready at once; a
    // leftover answer would also make Receive refuse the next one as a second.
    InitUser();
    opponentReadyMessage.clear();
    auto callback = std::move(rematchCallback);
    rematchCallback = nullptr;
    if (callback) callback(result);
}

void MatchImplBase::Close(bool opponentCaused) {
    if (state == STATE::NONE) return;
    // Set before any callback runs, so a Close made from inside one of them returns at the check
    // above.
    state = STATE::NONE;
    auto open = std::move(openCallback);
    openCallback = nullptr;
    readyCallback = nullptr;
    rematchCallback = nullptr;
    // An open still waiting is answered with false, while waiting ready and rematch callbacks are
    // dropped uncalled.
    if (open) open(false);
    if (OnClose) OnClose(opponentCaused);
    CloseImpl(opponentCaused);
}

bool MatchImplBase::Refuse(const std::string& why) {
    engine::Log::Warning("Match101.OnRealTimeMessageReceived : refused, " + why);
    return false;
}

bool MatchImplBase::Receive(const std::string& senderId, const std::string& peerId, const Bytes& data) {
    // This comparison relies on the numeric order of STATE: NONE and OPEN lie below OPENED.
    if (state < STATE::OPENED) return Refuse("no match is open");
    if (peerId.empty() || senderId != peerId) return Refuse("not from the matched peer");
    if (data.size() <= kPayloadStart) return Refuse("an empty payload");
    // Any byte may be cast here; a value without a case leaves the switch and is refused at the
    // end.
    const auto cmd = static_cast<PACKET>(data[0]);
    switch (cmd) {
    case PACKET::READY: {
        const auto packet = MatchPayload::ReadPair(data, kPayloadStart);
        if (!packet) return Refuse("a READY payload of the wrong length");
        // OPENED means the opponent is ready first, READY means this side was.
        if (state != STATE::OPENED && state != STATE::READY) return Refuse("READY outside the handshake");
        if (opponent.ready) return Refuse("a second READY");
        opponent.ready = true;
        opponent.userData = packet->first;
        opponentReadyMessage = packet->second;
        if (me.ready) {
            SetState(STATE::PLAY);
            auto done = std::move(readyCallback);
            readyCallback = nullptr;
            if (done) done(opponent, packet->second);
        }
        return true;
    }
    case PACKET::PLAY: {
        const auto msg = MatchPayload::ReadText(data, kPayloadStart);
        if (!msg) return Refuse("a PLAY payload of the wrong length");
        if (state != STATE::PLAY) return Refuse("PLAY outside play");
        if (OnRecv) OnRecv(*msg);
        return true;
    }
    case PACKET::FIN: {
        const auto msg = MatchPayload::ReadText(data, kPayloadStart);
        if (!msg) return Refuse("a FIN payload of the wrong length");
        if (isMaster) return Refuse("FIN sent to the master");
        if (state != STATE::PLAY) return Refuse("FIN outside play");
        FinInternal(*msg);
        return true;
    }
    case PACKET::REQFIN: {
        const auto msg = MatchPayload::ReadText(data, kPayloadStart);
        if (!msg) return Refuse("a REQFIN payload of the wrong length");
        if (!isMaster) return Refuse("REQFIN sent to the other side");
        // A request can cross the master's own FIN on the way. It is then logged and counted as
        // handled, so OnFin does not run twice.
        if (state != STATE::PLAY) {
            engine::Log::Warning(std::string("Match101.OnRealTimeMessageReceived : packet.reqfin dupplicated") +
                                 StateName(state));
            return true;
        }
        // As master, this sends FIN to the other side and ends the match here with the requested
        // text.
        Fin(*msg);
        return true;
    }
    case PACKET::REMATCH: {
        const auto answer = MatchPayload::ReadNumber(data, kPayloadStart);
        if (!answer) return Refuse("a REMATCH payload of the wrong length");
        if (*answer != kRematchYes && *answer != kRematchNo) return Refuse("a REMATCH answer other than 1 or 2");
        // The opponent's answer may come before this side's (FIN) or after it (REMATCH).
        if (state != STATE::FIN && state != STATE::REMATCH) return Refuse("REMATCH before the end");
        if (opponent.rematchAnswer != 0) return Refuse("a second REMATCH answer");
        opponent.rematchAnswer = *answer;
        if (me.rematchAnswer != 0) DecideRematch();
        return true;
    }
    }
    return Refuse("an unknown command " + std::to_string(static_cast<int>(data[0])));
}

} // namespace Vantrel::MultiPlayer
