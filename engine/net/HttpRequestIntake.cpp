/*
 * Judges an incoming request in two stages and collects its body. Begin takes the head once and
 * checks the request line and headers, then how the body is framed; Append adds body bytes while
 * they fit the limit. Both report through refusal_: the first refusal stays, empties the stored
 * request and is the answer to later calls. Append stores nothing until Begin has accepted a head.
 */
#include "engine/net/HttpRequestIntake.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <strings.h>
#include <utility>

namespace engine {
namespace {

// The largest 18-digit number, just under 10^18, fits a 64-bit size_t, so ParseLength cannot
// overflow there. Leading zeros count as digits.
constexpr std::size_t kMaxLengthDigits = 18;
// The space and line end around each header and the request line.
constexpr std::size_t kLineFraming = 4;
// Compared with case, as HTTP methods are: "get" is a valid token but not a known method.
constexpr std::array<std::string_view, 7> kKnownMethods = {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"};
constexpr std::array<std::string_view, 4> kBodyMethods = {"POST", "PUT", "PATCH", "DELETE"};

bool SameText(std::string_view a, std::string_view b)
{
    // The views need not end in a null, so the equal sizes bound the comparison.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool StartsWithText(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// RFC 9110 token characters.
bool IsToken(std::string_view text)
{
    constexpr std::string_view kTokenMarks = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](unsigned char c) {
        return std::isalnum(c) || kTokenMarks.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

bool IsVisibleAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

bool IsFieldValue(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == '\t' || (c >= ' ' && c != 0x7f); });
}

// Plain decimal digits that fit; false otherwise.
bool ParseLength(std::string_view text, std::size_t& length)
{
    if (text.empty() || text.size() > kMaxLengthDigits
        || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    // Written only once the text has passed, so a failed parse leaves the caller's value alone.
    // "120" goes 1, 12, 120.
    length = 0;
    for (char c : text)
        length = length * 10 + static_cast<std::size_t>(c - '0');
    return true;
}

}  // namespace

HttpRequestIntake::HttpRequestIntake() : HttpRequestIntake(Limits()) {}

HttpRequestIntake::HttpRequestIntake(Limits limits) : limits_(limits) {}

int HttpRequestIntake::Begin(std::string method, std::string target, std::string path, HttpHeaders headers)
{
    if (begun_)
        return refusal_;
    begun_ = true;
    request_.method = std::move(method);
    request_.target = std::move(target);
    request_.path = std::move(path);
    request_.headers = std::move(headers);
    // Brings headers of the same name together whatever their case; the stable sort keeps repeated
    // ones in the order they arrived.
    std::stable_sort(request_.headers.begin(), request_.headers.end(), [](const HttpHeader& a, const HttpHeader& b) {
        return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    });
    if (const int status = JudgeHead(); status != kAccepted)
        return Refuse(status);
    // Passing kAccepted through Refuse changes nothing, so either verdict can be handed over as it
    // is.
    return Refuse(JudgeBodyFraming());
}

int HttpRequestIntake::Append(std::string_view bytes)
{
    if (!begun_ || refusal_ != kAccepted)
        return refusal_;
    // Subtracting from the limit avoids the overflow that adding the sizes could cause, and cannot
    // wrap because the body never grows past the limit here. With a limit of 10 and 8 bytes held,
    // 2 more are taken and 3 are refused.
    if (bytes.size() > limits_.maxBodyBytes - request_.body.size())
        return Refuse(kPayloadTooLarge);
    request_.body.append(bytes);
    return kAccepted;
}

int HttpRequestIntake::Refuse(int status)
{
    if (refusal_ == kAccepted)
        refusal_ = status;
    if (refusal_ != kAccepted)
        request_ = HttpIncomingRequest();
    return refusal_;
}

int HttpRequestIntake::JudgeHead() const
{
    const auto& target = request_.target;
    // The leading slash rules out the "*" and absolute-URL forms of a target.
    if (!IsToken(request_.method) || target.empty() || target.front() != '/' || !IsVisibleAscii(target))
        return kBadRequest;
    if (!OneOf(kKnownMethods, request_.method))
        return kNotImplemented;
    if (request_.headers.size() > limits_.maxHeaders)
        return kHeadTooLarge;
    // "GET" and "/a" count 3 + 2 + 4 = 9, and a header "Host" with value "x" adds 4 + 1 + 4,
    // making 18. A total equal to the limit is still accepted.
    std::size_t headBytes = request_.method.size() + target.size() + kLineFraming;
    for (const HttpHeader& header : request_.headers) {
        if (!IsToken(header.name) || !IsFieldValue(header.value))
            return kBadRequest;
        headBytes += header.name.size() + header.value.size() + kLineFraming;
    }
    return headBytes > limits_.maxHeadBytes ? kHeadTooLarge : kAccepted;
}

int HttpRequestIntake::JudgeBodyFraming() const
{
    const HttpHeader* length = nullptr;
    const HttpHeader* transferEncoding = nullptr;
    for (const HttpHeader& header : request_.headers) {
        if (SameText(header.name, "Content-Length")) {
            // Repeats pass only when their text is identical: "5" twice is accepted, "5" with "05"
            // is not, since differing lengths leave the end of the body in doubt.
            if (length && header.value != length->value)
                return kBadRequest;
            length = &header;
        } else if (SameText(header.name, "Transfer-Encoding")) {
            if (transferEncoding)
                return kBadRequest;
            transferEncoding = &header;
        }
    }
    const std::string contentType = FindHeader(request_.headers, "Content-Type");
    const std::string contentEncoding = FindHeader(request_.headers, "Content-Encoding");
    // A prefix test, because the multipart type is normally followed by a boundary parameter. This
    // applies even when no body is announced.
    if (StartsWithText(contentType, "multipart/form-data")
        || (!contentEncoding.empty() && !SameText(contentEncoding, "identity")))
        return kUnsupportedMediaType;
    if (transferEncoding) {
        // A length beside a transfer encoding gives two answers to where the body ends, so the
        // pair is refused.
        if (length || !OneOf(kBodyMethods, request_.method))
            return kBadRequest;
        // A list such as "gzip, chunked" is not implemented. A chunked body has no size to judge
        // yet, so its limit is enforced in Append.
        return SameText(transferEncoding->value, "chunked") ? kAccepted : kNotImplemented;
    }
    if (!length)
        return kAccepted;
    std::size_t bytes = 0;
    // Signs, spaces, an empty value or more than 18 digits end here, so an absurdly long number is
    // a bad request and not a payload too large.
    if (!ParseLength(length->value, bytes))
        return kBadRequest;
    // Refused before a byte of it is read, so a huge body costs nothing.
    return bytes > limits_.maxBodyBytes ? kPayloadTooLarge : kAccepted;
}

}  // namespace engine
