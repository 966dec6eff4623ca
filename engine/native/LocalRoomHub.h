// Rooms inside one process: every endpoint made by one hub is a participant; two endpoints
// asking for a quick game of the same variant are put in one room, the one that asked first
// listed first. What one endpoint sends reaches the other at its next Poll, in order. Tests
// play both sides of a match with it; Deliver lets a test hand an endpoint any message from
// any sender.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/native/RoomService.h"

namespace engine {

class LocalRoomHub : public std::enable_shared_from_this<LocalRoomHub> {
public:
    class Endpoint;

    static std::shared_ptr<LocalRoomHub> Create();
    std::shared_ptr<Endpoint> MakeEndpoint(const std::string& participantId);

    class Endpoint : public RoomService, public std::enable_shared_from_this<Endpoint> {
    public:
        Endpoint(std::weak_ptr<LocalRoomHub> hub, std::string id) : hub_(std::move(hub)), id_(std::move(id)) {}

        void CreateQuickGame(int minOpponents, int maxOpponents, int variant, RoomListener* listener) override;
        void LeaveRoom() override;
        void Forget(RoomListener* listener) override;
        bool IsRoomConnected() const override { return !participants_.empty(); }
        void SendReliableToAll(const std::vector<std::uint8_t>& data) override;
        std::vector<std::string> ConnectedParticipants() const override { return participants_; }
        std::string SelfId() const override { return id_; }
        void Poll() override;

        // Queues an event for the next Poll (tests: any message from any sender).
        void Deliver(std::function<void(RoomListener&)> event) { inbox_.push_back(std::move(event)); }
        void DeliverMessage(const std::string& senderId, std::vector<std::uint8_t> data);

    private:
        friend class LocalRoomHub;
        std::weak_ptr<LocalRoomHub> hub_;
        std::string id_;
        RoomListener* listener_ = nullptr;
        int variant_ = 0;
        bool waiting_ = false;
        std::vector<std::string> participants_;
        std::weak_ptr<Endpoint> peer_;
        std::deque<std::function<void(RoomListener&)>> inbox_;
    };

private:
    LocalRoomHub() = default;
    void Pair(const std::shared_ptr<Endpoint>& asking);

    std::vector<std::weak_ptr<Endpoint>> endpoints_;
};

}  // namespace engine
