#include "engine/net/CurlTransfer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr double kMillisPerSecond = 1000.0;
constexpr double kMaxTimeoutMillis = 24.0 * 60 * 60 * kMillisPerSecond;
// All header lines of a reply.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::string_view kStatusLinePrefix = "HTTP/";
constexpr std::string_view kSchemeEnd = "://";
constexpr long kFirstRedirect = 300;
constexpr long kLastRedirect = 399;

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The host (and port) of an address, without what follows it: paths and queries may carry
// tokens that no log may show.
std::string_view HostOf(std::string_view url)
{
    const auto scheme = url.find(kSchemeEnd);
    std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + kSchemeEnd.size());
    rest = rest.substr(0, rest.find_first_of("/?#"));
    const auto user = rest.rfind('@');
    return user == std::string_view::npos ? rest : rest.substr(user + 1);
}

bool IsRedirect(long status) { return status >= kFirstRedirect && status <= kLastRedirect; }

// curl takes 0 as "no time-out": every request gets a real one, the client's default when
// the request's own is missing or not a positive number.
long TimeoutMillis(std::optional<double> requested, double fallback)
{
    const double seconds = requested && *requested > 0.0 ? *requested : fallback;
    double millis = seconds * kMillisPerSecond;
    if (!(millis >= 1.0))  // also NaN
        millis = 1.0;
    return static_cast<long>(std::min(millis, kMaxTimeoutMillis));
}

// curl drops a header given as "Name:" and sends an empty one given as "Name;".
std::string HeaderLine(const HttpHeader& header)
{
    return header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
}

}  // namespace

CurlTransfer::CurlTransfer(HttpRequest request, const Limits& limits,
                           std::shared_ptr<HttpCall::State> state, HttpCallback onDone)
    : request_(std::move(request)),
      state_(std::move(state)),
      onDone_(std::move(onDone)),
      easy_(curl_easy_init()),
      maxResponseBytes_(limits.maxResponseBytes)
{
    if (easy_)
        Configure(limits);
}

CurlTransfer::~CurlTransfer()
{
    if (easy_)
        curl_easy_cleanup(easy_);
    curl_slist_free_all(headerList_);
}

void CurlTransfer::Configure(const Limits& limits)
{
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect would carry the request's device ids and body to wherever it points, and
    // none of the game's servers asks for one.
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.caFile.empty())
        curl_easy_setopt(easy_, CURLOPT_CAINFO, limits.caFile.c_str());
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, TimeoutMillis(request_.timeoutSeconds, limits.timeoutSeconds));
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxResponseBytes_));
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    if (request_.method == HttpMethod::Post) {
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    }
    ConfigureHeaders();
}

void CurlTransfer::ConfigureHeaders()
{
    for (const HttpHeader& header : request_.headers)
        headerList_ = curl_slist_append(headerList_, HeaderLine(header).c_str());
    // Only what the caller gave: no form content type of curl's own for a POST, and no
    // "Expect: 100-continue" round trip.
    if (request_.method == HttpMethod::Post && FindHeader(request_.headers, "Content-Type").empty())
        headerList_ = curl_slist_append(headerList_, "Content-Type:");
    headerList_ = curl_slist_append(headerList_, "Expect:");
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
}

bool CurlTransfer::Take(std::size_t& received, std::size_t more, std::size_t cap)
{
    if (more > cap - received) {
        tooLarge_ = true;
        return false;
    }
    received += more;
    return true;
}

std::size_t CurlTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    if (!transfer->Take(transfer->bodyBytes_, bytes, transfer->maxResponseBytes_))
        return 0;  // anything but `bytes` aborts the transfer
    transfer->state_->response.body.append(data, bytes);
    return bytes;
}

std::size_t CurlTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    if (!transfer->Take(transfer->headerBytes_, bytes, kMaxHeaderBytes))
        return 0;
    const std::string_view line(data, bytes);
    HttpHeaders& headers = transfer->state_->response.headers;
    // A "100 Continue" or other interim reply comes first: keep the last reply's headers.
    if (line.starts_with(kStatusLinePrefix)) {
        headers.clear();
        return bytes;
    }
    const auto colon = line.find(':');
    if (colon != std::string_view::npos)
        headers.push_back({std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    return bytes;
}

std::string CurlTransfer::ErrorText(CURLcode result) const
{
    if (tooLarge_ || result == CURLE_FILESIZE_EXCEEDED)
        return "reply larger than " + std::to_string(maxResponseBytes_) + " bytes (or its headers than "
             + std::to_string(kMaxHeaderBytes) + ")";
    std::string text = curl_easy_strerror(result);
    if (errorBuffer_[0] != '\0')
        text += std::string(": ") + std::string(Trim(errorBuffer_));
    return text;
}

void CurlTransfer::Finish(CURLcode result)
{
    HttpResponse& response = state_->response;
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (result != CURLE_OK) {
        // What arrived of a broken reply is not a reply.
        response.body.clear();
        response.error = ErrorText(result);
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
    } else if (IsRedirect(status) && !FindHeader(response.headers, "Location").empty()) {
        // Not the reply the caller asked for, so it must not pass for one.
        response.body.clear();
        response.error = "the reply redirects (status " + std::to_string(status) + "); redirects are not followed";
        Log::Warning("HttpClient: " + std::string(HostOf(request_.url)) + " answered with a redirect (status "
                     + std::to_string(status) + "); it is not followed");
    }
    state_->done = true;
}

void CurlTransfer::Fail(std::string error)
{
    state_->response.error = std::move(error);
    state_->done = true;
}

void CurlTransfer::Complete()
{
    if (onDone_)
        onDone_(state_->response);
}

}  // namespace engine
