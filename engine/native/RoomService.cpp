#include "engine/native/RoomService.h"

#include "engine/native/LoopbackRoomService.h"

namespace engine {
namespace {

std::shared_ptr<RoomService>& Installed() {
    static std::shared_ptr<RoomService> service;
    return service;
}

}  // namespace

RoomService& RoomService::Current() {
    std::shared_ptr<RoomService>& service = Installed();
    if (!service) service = std::make_shared<LoopbackRoomService>();
    return *service;
}

void RoomService::Install(std::shared_ptr<RoomService> service) { Installed() = std::move(service); }

}  // namespace engine
