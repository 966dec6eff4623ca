// The real-time match as a game would use it: a static facade over the active transport
// (SetActive must come before Open) that relays the transport's received messages, end and
// close to its own events and raises OnSend for each game message sent. Nothing in the game
// sets a transport or opens a match yet. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "online/MatchImplBase.h"

namespace Vantrel::MultiPlayer {

class Match {
public:
    using User = MatchImplBase::User;

    static inline std::function<void(const std::string& msg)> OnSend;
    static inline std::function<void(const std::string& msg)> OnRecv;
    static inline std::function<void(const std::string& msg)> OnFin;
    static inline std::function<void(bool opponent)> OnClose;

    static void SetActive(MatchImplBase* impl);
    static std::string TypeName();
    static bool IsOpen();
    static bool IsMaster();
    static std::int32_t GameVariant() { return gameVariant; }
    // The players of the current room; empty ones while no transport is active.
    static const User& Me();
    static const User& Opponent();

    static void Open(std::int32_t variant, MatchImplBase::OpenCallback callback);
    static void Ready(const std::string& userData, const std::string& pkt, MatchImplBase::ReadyCallback callback);
    static void ReMatch(bool answer, MatchImplBase::RematchCallback callback);
    static void Fin(const std::string& pkt);
    static void Close(bool opponent);
    static void Send(const std::string& msg);

    // No transport and no listeners (tests).
    static void Reset();

private:
    static inline MatchImplBase* impl = nullptr;
    static inline std::int32_t gameVariant = 0;
};

} // namespace Vantrel::MultiPlayer
