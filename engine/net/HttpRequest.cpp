/*
 * Builds outgoing requests and checks them on demand. The factories and AddHeader store what they
 * are given without judging it, so a bad address or header is noticed only when Problem() is
 * called. That check looks at the address first, then at the headers in their order, and gives the
 * first reason it meets; the body is not examined.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kTokenSymbols = "!#$%&'*+-.^_`|~";
constexpr char kTab = '\t';
constexpr unsigned char kDelete = 0x7f;

bool IsTokenChar(unsigned char c)
{
    return std::isalnum(c) || kTokenSymbols.find(static_cast<char>(c)) != std::string_view::npos;
}

// Bytes from 0x80 up pass, so UTF-8 text is not refused; as a signed char they would be negative
// and fall under the 0x20 test.
bool IsControl(unsigned char c) { return (c < 0x20 && c != kTab) || c == kDelete; }

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](unsigned char p, unsigned char t) {
               return p == std::tolower(t);
           });
}

std::string UrlProblem(std::string_view url)
{
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
        return "the address is not an http or https URL";
    const bool spaceOrControl = std::any_of(url.begin(), url.end(), [](unsigned char c) {
        return c == ' ' || IsControl(c);
    });
    return spaceOrControl ? "the address holds a space or control character" : "";
}

std::string HeaderProblem(const HttpHeader& header)
{
    const auto& name = header.name;
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
        return "invalid header name (empty or not a token)";
    // CR and LF are control characters too, so this test must precede the general one to give the
    // more exact reason.
    if (HasLineBreak(header.value))
        return "line break in the value of header \"" + name + "\"";
    const bool control = std::any_of(header.value.begin(), header.value.end(), [](unsigned char c) {
        return IsControl(c);
    });
    return control ? "control character in the value of header \"" + name + "\"" : "";
}

}  // namespace

HttpRequest HttpRequest::Get(std::string url)
{
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::Post(std::string url, std::string body)
{
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    return request;
}

HttpRequest& HttpRequest::AddHeader(std::string name, std::string value)
{
    // A repeated name adds a second header and replaces nothing.
    headers.push_back({std::move(name), std::move(value)});
    return *this;
}

std::string HttpRequest::Problem() const
{
    if (std::string problem = UrlProblem(url); !problem.empty())
        return problem;
    for (const HttpHeader& header : headers) {
        if (std::string problem = HeaderProblem(header); !problem.empty())
            return problem;
    }
    return {};
}

}  // namespace engine
