/*
 * Joins endpoints of one process into rooms of two and passes events between their inboxes.
 * CreateQuickGame marks an endpoint as waiting and has the hub look for a partner; messages and
 * room changes are queued on the receiving side until its Poll. Hub and endpoints refer to each
 * other weakly, so whoever holds the result of MakeEndpoint keeps that endpoint alive.
 */
#include "engine/native/LocalRoomHub.h"

namespace engine {

// The constructor is private, out of reach of make_shared. The hub must be shared-owned for
// weak_from_this to work in MakeEndpoint.
std::shared_ptr<LocalRoomHub> LocalRoomHub::Create() { return std::shared_ptr<LocalRoomHub>(new LocalRoomHub()); }

std::shared_ptr<LocalRoomHub::Endpoint> LocalRoomHub::MakeEndpoint(const std::string& participantId) {
    auto endpoint = std::make_shared<Endpoint>(weak_from_this(), participantId);
    endpoints_.push_back(endpoint);
    return endpoint;
}

void LocalRoomHub::Pair(const std::shared_ptr<Endpoint>& asking) {
    for (const auto& weak : endpoints_) {
        const auto other = weak.lock();
        if (!other || other == asking || !other->waiting_ || other->variant_ != asking->variant_) continue;
        // The other side was already waiting, so it asked first; both sides get this same order.
        const std::vector<std::string> order{other->id_, asking->id_};
        for (const auto& side : {other, asking}) {
            side->waiting_ = false;
            side->participants_ = order;
            side->Deliver([](RoomListener& l) { l.OnRoomConnected(true); });
        }
        other->peer_ = asking;
        asking->peer_ = other;
        return;
    }
}

void LocalRoomHub::Endpoint::CreateQuickGame(int, int, int variant, RoomListener* listener) {
    listener_ = listener;
    // Events left from an earlier room must not reach the new listener.
    inbox_.clear();
    variant_ = variant;
    waiting_ = true;
    if (auto hub = hub_.lock()) hub->Pair(shared_from_this());
}

void LocalRoomHub::Endpoint::LeaveRoom() {
    waiting_ = false;
    // Leaving while still waiting only cancels the request; no OnLeftRoom follows.
    if (participants_.empty()) return;
    participants_.clear();
    if (auto peer = peer_.lock()) {
        const std::string me = id_;
        peer->participants_.clear();
        peer->Deliver([me](RoomListener& l) { l.OnParticipantLeft(me); });
    }
    peer_.reset();
    Deliver([](RoomListener& l) { l.OnLeftRoom(); });
}

void LocalRoomHub::Endpoint::Forget(RoomListener* listener) {
    // A listener that has since been replaced cannot clear the events of its successor.
    if (listener_ != listener) return;
    listener_ = nullptr;
    inbox_.clear();
}

void LocalRoomHub::Endpoint::SendReliableToAll(const std::vector<std::uint8_t>& data) {
    if (auto peer = peer_.lock()) peer->DeliverMessage(id_, data);
}

void LocalRoomHub::Endpoint::DeliverMessage(const std::string& senderId, std::vector<std::uint8_t> data) {
    Deliver([senderId, data = std::move(data)](RoomListener& l) { l.OnRealTimeMessageReceived(true, senderId, data); });
}

void LocalRoomHub::Endpoint::Poll() {
    while (!inbox_.empty() && listener_) {
        // Taken off the queue before it runs, because the handler may clear the inbox through
        // Forget or CreateQuickGame.
        auto event = std::move(inbox_.front());
        inbox_.pop_front();
        event(*listener_);
    }
}

}  // namespace engine
