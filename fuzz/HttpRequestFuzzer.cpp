// What the HTTP server library hands the listener, built from any bytes: a method, a target
// and headers (lines of "name:value" up to a blank line), then the body in pieces whose size
// the first byte picks. The judgement must not depend on how the body is cut, and a request
// it takes never holds more than its caps allow.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/HttpRequestIntake.h"

namespace {

constexpr std::size_t kMaxBodyBytes = 4096;

std::string_view NextLine(std::string_view& bytes)
{
    const std::size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    return line;
}

int Judge(std::string_view bytes, std::size_t piece, engine::HttpIncomingRequest& taken)
{
    engine::HttpRequestIntake::Limits limits;
    limits.maxBodyBytes = kMaxBodyBytes;
    engine::HttpRequestIntake intake(limits);
    const std::string method(NextLine(bytes));
    const std::string target(NextLine(bytes));
    engine::HttpHeaders headers;
    for (std::string_view line = NextLine(bytes); !line.empty(); line = NextLine(bytes)) {
        const std::size_t colon = line.find(':');
        headers.push_back({std::string(line.substr(0, colon)),
                           colon == std::string_view::npos ? "" : std::string(line.substr(colon + 1))});
    }
    int status = intake.Begin(method, target, target.substr(0, target.find('?')), headers);
    while (status == 0 && !bytes.empty()) {
        const std::size_t size = std::min(piece, bytes.size());
        status = intake.Append(bytes.substr(0, size));
        bytes.remove_prefix(size);
    }
    taken = intake.TakeRequest();
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    engine::HttpIncomingRequest whole;
    engine::HttpIncomingRequest cut;
    const int wholeStatus = Judge(bytes, bytes.size() + 1, whole);
    const int cutStatus = Judge(bytes, static_cast<std::size_t>(data[0]) + 1, cut);
    if (wholeStatus != cutStatus || whole.body != cut.body || whole.target != cut.target)
        __builtin_trap();
    if (whole.body.size() > kMaxBodyBytes || (wholeStatus != 0 && !whole.body.empty()))
        __builtin_trap();
    return 0;
}
