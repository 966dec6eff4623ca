// One static function a driver may call by class and method name: which of its parameters
// take text (the others receive none), and the call itself, which gives the result's text
// form or none when the function returns nothing. Entries live in StaticMethods.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

struct StaticMethod {
    enum class ParamKind { Text, Other };
    using Arguments = std::vector<std::optional<std::string>>;
    using Call = std::function<std::optional<std::string>(const Arguments&)>;

    std::string name;
    std::vector<ParamKind> params;
    Call call;
};

}  // namespace Orvane
