// Percent-encoding for addresses and form bodies. Callers that build a query or an
// application/x-www-form-urlencoded body from values they do not control use these so a
// value cannot add parameters of its own.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

class UrlEncoding {
public:
    // Every byte except the unreserved A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex).
    static std::string Encode(std::string_view text);
    // "name=value&name=value" in the given order, names and values encoded; no "?".
    static std::string QueryString(const QueryPairs& pairs);
    // `url` followed by "?" (or "&" when it already has a query) and the query string;
    // `url` unchanged when there are no pairs.
    static std::string AppendQuery(std::string url, const QueryPairs& pairs);
    // The application/x-www-form-urlencoded form: as Encode, but a space becomes "+".
    static std::string FormEncode(std::string_view text);
    static std::string FormBody(const QueryPairs& pairs);
};

}  // namespace engine
