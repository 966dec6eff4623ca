// Builds the encrypted parameter text of a request to the maker's servers from ordered
// key-value pairs: "k1=v1&k2=v2", encrypted with Encryptor and URL-escaped. The control
// centre prepares its poll parameters with it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Vantrel {

class WWWVantrel {
public:
    // Pairs in the order they are sent.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static std::string JoinParameters(const Parameters& dic);
    static std::string GetParametar(const Parameters& dic);
};

} // namespace Vantrel
