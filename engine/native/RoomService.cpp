/*
 * Holds the installed room service in one shared slot and fills it with a loopback service when
 * Current finds it empty.
 */
#include "engine/native/RoomService.h"

#include "engine/core/ProcessState.h"
#include "engine/native/LoopbackRoomService.h"

namespace engine {
namespace {

std::shared_ptr<RoomService>& Installed() {
    static std::shared_ptr<RoomService> service;
    [[maybe_unused]] static const bool resets = ProcessState::Register([] { RoomService::Install(nullptr); });
    return service;
}

}  // namespace

// The reference is to the slot's object; fetch it again after Install, which may release the old
// service.
RoomService& RoomService::Current() {
    std::shared_ptr<RoomService>& service = Installed();
    if (!service) service = std::make_shared<LoopbackRoomService>();
    return *service;
}

void RoomService::Install(std::shared_ptr<RoomService> service) { Installed() = std::move(service); }

}  // namespace engine
