/*
 * Forwards match calls to the transport held in `impl` and passes its events on to the static
 * listeners. Without a transport the queries give empty or false answers, and the actions do
 * nothing, their callbacks never being called.
 */
#include "online/Match.h"

#include "engine/core/ProcessState.h"
#include "framework/Debugger.h"

namespace Vantrel::MultiPlayer {
namespace {

// One shared empty user, so Me and Opponent can return a reference even with no transport.
const MatchImplBase::User& NoUser() {
    static const MatchImplBase::User none;
    return none;
}

}  // namespace

void Match::SetActive(MatchImplBase* next) {
    // The static local registers Reset just once, on the first call.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&Match::Reset);
    // The outgoing transport is unhooked first, so its late events no longer reach the listeners.
    if (impl) {
        impl->OnRecv = nullptr;
        impl->OnFin = nullptr;
        impl->OnClose = nullptr;
    }
    impl = next;
    if (impl) {
        // The listener is looked up at each event, so it may be set or replaced after SetActive.
        impl->OnRecv = [](const std::string& msg) { if (OnRecv) OnRecv(msg); };
        impl->OnFin = [](const std::string& msg) { if (OnFin) OnFin(msg); };
        impl->OnClose = [](bool opponent) { if (OnClose) OnClose(opponent); };
    }
    Diagnostics::Debugger::Log("Match.SetActive : " + TypeName());
}

std::string Match::TypeName() { return impl ? impl->TypeName() : std::string(); }

bool Match::IsOpen() { return impl && impl->IsOpen(); }
bool Match::IsMaster() { return impl && impl->IsMaster(); }
const Match::User& Match::Me() { return impl ? impl->Me() : NoUser(); }
const Match::User& Match::Opponent() { return impl ? impl->Opponent() : NoUser(); }

void Match::Open(std::int32_t variant, MatchImplBase::OpenCallback callback) {
    // Stored even when no transport is there to open.
    gameVariant = variant;
    Diagnostics::Debugger::Assert(impl != nullptr);
    if (impl) impl->Open(variant, std::move(callback));
}

void Match::Ready(const std::string& userData, const std::string& pkt, MatchImplBase::ReadyCallback callback) {
    if (impl) impl->Ready(userData, pkt, std::move(callback));
}

void Match::ReMatch(bool answer, MatchImplBase::RematchCallback callback) {
    if (impl) impl->ReMatch(answer, std::move(callback));
}

void Match::Fin(const std::string& pkt) {
    if (impl) impl->Fin(pkt);
}

void Match::Close(bool opponent) {
    if (impl) impl->Close(opponent);
}

void Match::Send(const std::string& msg) {
    if (!impl) return;
    impl->Send(msg);
    // Raised after the transport has been handed the message; Ready and Fin do not raise it.
    if (OnSend) OnSend(msg);
}

void Match::Reset() {
    SetActive(nullptr);
    OnSend = nullptr;
    OnRecv = nullptr;
    OnFin = nullptr;
    OnClose = nullptr;
    gameVariant = 0;
}

} // namespace Vantrel::MultiPlayer
