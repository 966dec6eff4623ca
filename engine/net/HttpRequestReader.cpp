/*
 * Turns bytes into one parsed request through a state machine that can pause at any byte. Feed
 * adds input to pending_, and Step runs the handler of the current stage until one lacks input or
 * the request ends. The head is taken line by line; ChooseBody then settles on no body, a counted
 * body or chunks, where size line, data and line end repeat until a zero size leads to the
 * trailers. Fail and Finish are the only exits, and both are final for the object.
 */
#include "engine/net/HttpRequestReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <strings.h>

namespace engine {
namespace {

// Eighteen nines stay below 2^63, so the sum in ParseLength cannot overflow a 64-bit size_t.
constexpr std::size_t kMaxLengthDigits = 18;
constexpr std::size_t kMaxChunkSizeLine = 1024;
// Fifteen hex digits are 60 bits, which keeps ParseChunkSize from overflowing 64 bits.
constexpr std::size_t kMaxChunkSizeDigits = 15;
constexpr std::array<std::string_view, 7> kKnownMethods = {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"};
constexpr std::array<std::string_view, 4> kBodyMethods = {"POST", "PUT", "PATCH", "DELETE"};
constexpr std::string_view kVersionPrefix = "HTTP/";
constexpr std::array<std::string_view, 2> kVersions = {"HTTP/1.1", "HTTP/1.0"};

bool SameText(std::string_view a, std::string_view b)
{
    // The sizes are compared first, as views carry no terminating zero and strncasecmp must stay
    // inside both.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool StartsWithText(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view name)
{
    // The comparison is case-sensitive: "get" is not a known method and ends as 501.
    return std::find(names.begin(), names.end(), name) != names.end();
}

// RFC 9110 token characters.
bool IsToken(std::string_view text)
{
    constexpr std::string_view kTokenMarks = "!#$%&'*+-.^_`|~";
    // Taking each character as unsigned char matters: std::isalnum is undefined for negative
    // values other than EOF.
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
    // Bytes from 0x80 up pass, so values need not be ASCII; control characters other than tab do
    // not.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == '\t' || (c >= ' ' && c != 0x7f); });
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kSpace = " \t";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    // For "  a b " the first kept index is 2 and the last 4, giving 4 - 2 + 1 = 3 characters, "a
    // b". The result still points into the caller's text.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%XX" sequences decoded; a broken one is kept as sent.
std::string PercentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%4" is copied literally. Decoding
        // is a single pass: "%2541" becomes "%41", not "A".
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Plain decimal digits that fit; none otherwise.
bool ParseLength(std::string_view text, std::size_t& length)
{
    if (text.empty() || text.size() > kMaxLengthDigits
        || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    length = 0;
    for (char c : text)
        length = length * 10 + static_cast<std::size_t>(c - '0');
    return true;
}

bool ParseChunkSize(std::string_view line, std::size_t& size)
{
    // A chunk extension after ";" is dropped: "1A;x=1" leaves "1A", which is 1 * 16 + 10 = 26.
    const std::string_view digits = Trimmed(line.substr(0, line.find(';')));
    if (digits.empty() || digits.size() > kMaxChunkSizeDigits)
        return false;
    size = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return false;
        size = size * 16 + static_cast<std::size_t>(digit);
    }
    return true;
}

}  // namespace

HttpRequestReader::HttpRequestReader() : HttpRequestReader(Limits()) {}

HttpRequestReader::HttpRequestReader(Limits limits) : limits_(limits) {}

HttpRequestReader::State HttpRequestReader::Feed(std::string_view bytes)
{
    if (state_ != State::Reading)
        return state_;
    pending_.append(bytes);
    Step();
    return state_;
}

void HttpRequestReader::Step()
{
    // One Feed may carry the whole request, so stages run on without waiting for more bytes. A
    // handler returns false when it needs input or has failed.
    bool progressed = true;
    while (state_ == State::Reading && progressed) {
        switch (stage_) {
        case Stage::Head: progressed = StepHead(); break;
        case Stage::FixedBody: progressed = StepFixedBody(); break;
        case Stage::ChunkSize: progressed = StepChunkSize(); break;
        case Stage::ChunkData: progressed = StepChunkData(); break;
        case Stage::ChunkDataEnd: progressed = StepChunkDataEnd(); break;
        case Stage::Trailers: progressed = StepTrailers(); break;
        }
    }
}

// The cap applies to the line without its "\n" but with a "\r". It is tested even before a line
// end shows up, so an endless line fails once pending_ outgrows the cap. False therefore means
// either incomplete or failed; state_ tells which.
bool HttpRequestReader::TakeLine(std::string& line, std::size_t cap)
{
    const std::size_t end = pending_.find('\n');
    if (end == std::string::npos || end > cap) {
        if (end != std::string::npos || pending_.size() > cap)
            Fail(stage_ == Stage::Head || stage_ == Stage::Trailers ? kHeadTooLarge : kBadRequest);
        return false;
    }
    line.assign(pending_, 0, end);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    pending_.erase(0, end + 1);
    return true;
}

bool HttpRequestReader::StepHead()
{
    std::string line;
    // The cap is what remains of the head budget. headBytes_ can pass the limit, since two bytes
    // for the line end are added per line, and std::min then yields 0 instead of letting the
    // unsigned subtraction wrap.
    if (!TakeLine(line, limits_.maxHeadBytes - std::min(limits_.maxHeadBytes, headBytes_)))
        return false;
    headBytes_ += line.size() + 2;
    // An empty method marks the request line as still to come. Blank lines before it are skipped
    // but still count towards the head budget.
    if (request_.method.empty())
        return line.empty() || ReadRequestLine(line);
    if (line.empty()) {
        ChooseBody();
        return state_ == State::Reading;
    }
    return ReadHeaderLine(line);
}

bool HttpRequestReader::ReadRequestLine(std::string_view line)
{
    const auto firstSpace = line.find(' ');
    // A missing first space is passed on as npos, so the next test covers both. In "GET /a
    // HTTP/1.1" the spaces are at 3 and 6, and the target is the 6 - 3 - 1 = 2 characters "/a".
    const auto secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
    if (secondSpace == std::string_view::npos || line.find(' ', secondSpace + 1) != std::string_view::npos) {
        Fail(kBadRequest);
        return false;
    }
    const std::string_view method = line.substr(0, firstSpace);
    const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view version = line.substr(secondSpace + 1);
    // Requiring a leading "/" also turns away the "*" and absolute-URL forms of a target.
    if (!IsToken(method) || target.empty() || target.front() != '/' || !IsVisibleAscii(target)) {
        Fail(kBadRequest);
        return false;
    }
    if (!OneOf(kVersions, version)) {
        // "HTTP/2.0" gives 505, while text that does not start with "HTTP/" gives 400.
        Fail(version.starts_with(kVersionPrefix) ? kVersionNotSupported : kBadRequest);
        return false;
    }
    if (!OneOf(kKnownMethods, method)) {
        Fail(kNotImplemented);
        return false;
    }
    request_.method = method;
    request_.target = target;
    // The query is cut off before decoding, so an encoded question mark stays in the path:
    // "/a%3Fb?x=1" gives "/a?b".
    request_.path = PercentDecoded(target.substr(0, target.find('?')));
    return true;
}

bool HttpRequestReader::ReadHeaderLine(std::string_view line)
{
    const auto colon = line.find(':');
    // The token check also refuses an empty name and a space before the colon, as in "Host : x".
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) {
        // Also a folded continuation line, which starts with white space.
        Fail(kBadRequest);
        return false;
    }
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (!IsFieldValue(value)) {
        Fail(kBadRequest);
        return false;
    }
    // Tested before the push, so exactly maxHeaders headers are accepted and the next one fails.
    if (request_.headers.size() >= limits_.maxHeaders) {
        Fail(kHeadTooLarge);
        return false;
    }
    request_.headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
    return true;
}

void HttpRequestReader::ChooseBody()
{
    auto& headers = request_.headers;
    // Stable, so headers that share a name keep the order they arrived in.
    std::stable_sort(headers.begin(), headers.end(), [](const HttpHeader& a, const HttpHeader& b) {
        return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    });
    std::string length;
    bool hasLength = false;
    std::string transferEncoding;
    bool hasTransferEncoding = false;
    for (const HttpHeader& header : headers) {
        if (SameText(header.name, "Content-Length")) {
            // A repeated Content-Length is tolerated only when the text is identical: "5" and "5"
            // pass, "5" and "05" do not.
            if (hasLength && header.value != length)
                return Fail(kBadRequest);
            hasLength = true;
            length = header.value;
        } else if (SameText(header.name, "Transfer-Encoding")) {
            if (hasTransferEncoding)
                return Fail(kBadRequest);
            hasTransferEncoding = true;
            transferEncoding = header.value;
        }
    }
    const std::string contentType = FindHeader(headers, "Content-Type");
    const std::string contentEncoding = FindHeader(headers, "Content-Encoding");
    // Judged before the framing, so these headers are refused even on a request without a body.
    if (StartsWithText(contentType, "multipart/form-data")
        || (!contentEncoding.empty() && !SameText(contentEncoding, "identity")))
        return Fail(kUnsupportedMediaType);

    if (hasTransferEncoding) {
        // With both headers present, two parties could disagree on where the body ends, so neither
        // is preferred.
        if (hasLength || !OneOf(kBodyMethods, request_.method))
            return Fail(kBadRequest);
        // The value must be exactly "chunked" in any case; a list such as "gzip, chunked" gets
        // 501.
        if (!SameText(transferEncoding, "chunked"))
            return Fail(kNotImplemented);
        stage_ = Stage::ChunkSize;
        return;
    }
    if (!hasLength)
        return Finish();
    std::size_t bytes = 0;
    if (!ParseLength(length, bytes))
        return Fail(kBadRequest);
    // Refused before a byte of it is read, so a huge body costs nothing.
    if (bytes > limits_.maxBodyBytes)
        return Fail(kPayloadTooLarge);
    bodyLeft_ = bytes;
    stage_ = Stage::FixedBody;
    if (bytes == 0)
        Finish();
}

bool HttpRequestReader::StepFixedBody()
{
    // Never takes more than the declared length; anything beyond it is discarded by Finish.
    const std::size_t take = std::min(bodyLeft_, pending_.size());
    request_.body.append(pending_, 0, take);
    pending_.erase(0, take);
    bodyLeft_ -= take;
    if (bodyLeft_ == 0)
        Finish();
    return take > 0;
}

bool HttpRequestReader::StepChunkSize()
{
    std::string line;
    if (!TakeLine(line, kMaxChunkSizeLine))
        return false;
    std::size_t size = 0;
    if (!ParseChunkSize(line, size)) {
        Fail(kBadRequest);
        return false;
    }
    // Subtracting cannot wrap, because this check keeps the body within maxBodyBytes. With a cap
    // of 1000 and 900 bytes held, a chunk of 100 passes and 101 fails before its data is read.
    if (size > limits_.maxBodyBytes - request_.body.size()) {
        Fail(kPayloadTooLarge);
        return false;
    }
    bodyLeft_ = size;
    stage_ = size == 0 ? Stage::Trailers : Stage::ChunkData;
    return true;
}

bool HttpRequestReader::StepChunkData()
{
    const std::size_t take = std::min(bodyLeft_, pending_.size());
    request_.body.append(pending_, 0, take);
    pending_.erase(0, take);
    bodyLeft_ -= take;
    if (bodyLeft_ == 0)
        stage_ = Stage::ChunkDataEnd;
    return take > 0 || bodyLeft_ == 0;
}

bool HttpRequestReader::StepChunkDataEnd()
{
    std::string line;
    if (!TakeLine(line, kMaxChunkSizeLine))
        return false;
    // Data longer than its declared size shows up here: size 3 followed by "abcd" leaves "d" on
    // this line.
    if (!line.empty()) {
        Fail(kBadRequest);
        return false;
    }
    stage_ = Stage::ChunkSize;
    return true;
}

bool HttpRequestReader::StepTrailers()
{
    std::string line;
    if (!TakeLine(line, limits_.maxHeadBytes - std::min(limits_.maxHeadBytes, trailerBytes_)))
        return false;
    // Trailers have a budget of their own, as large as the head's. Their lines are counted and
    // dropped, never added to the headers.
    trailerBytes_ += line.size() + 2;
    if (line.empty())
        Finish();
    return true;
}

void HttpRequestReader::Fail(int status)
{
    state_ = State::Failed;
    errorStatus_ = status;
    // Unread input is of no further use, and Feed adds none once the state has left Reading.
    pending_.clear();
}

void HttpRequestReader::Finish()
{
    state_ = State::Complete;
    pending_.clear();
}

}  // namespace engine
