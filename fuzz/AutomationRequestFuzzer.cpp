// The automation server's "/action" body parser and request factories: any body becomes a job
// or is refused with a request error. The server is not listening, so nothing is queued.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "automation/Server.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Orvane::Server* server = [] {
        engine::Log::SetEcho(false);
        return new Orvane::Server();
    }();
    try {
        server->QueueActionRequest(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
    }
    return 0;
}
