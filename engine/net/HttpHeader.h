// One HTTP header line as a name and a value. Requests and replies keep their headers as an
// ordered list because some servers care about the order and the same name may repeat.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;

    bool operator==(const HttpHeader&) const = default;
};

using HttpHeaders = std::vector<HttpHeader>;

// The value of the first header called `name` (compared without case); empty when absent.
std::string FindHeader(const HttpHeaders& headers, std::string_view name);

}  // namespace engine
