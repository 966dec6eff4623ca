// The HTTP request reader of the automation listener: any bytes, whole or in two pieces split
// where the first byte says, end in a request, a refusal or a wait for more.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/HttpRequestReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::HttpRequestReader::Limits limits;
    limits.maxBodyBytes = 4096;
    engine::HttpRequestReader whole(limits);
    whole.Feed(bytes);
    engine::HttpRequestReader split(limits);
    const std::size_t at = size == 0 ? 0 : data[0] % size;
    split.Feed(bytes.substr(0, at));
    split.Feed(bytes.substr(at));
    // How the bytes arrive must not change what they mean.
    if (whole.state() != split.state() || whole.errorStatus() != split.errorStatus())
        __builtin_trap();
    if (whole.state() == engine::HttpRequestReader::State::Complete
        && (whole.request().target != split.request().target || whole.request().body != split.request().body))
        __builtin_trap();
    return 0;
}
