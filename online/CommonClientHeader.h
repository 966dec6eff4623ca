// The common client header that identifies the device and the app on every game-server
// request: "name#value" pairs joined by ";". The Android side builds it; where that bridge
// is not there, a test device's header from the settings stands in. Pieces that are not
// exactly one name and one value are skipped. The log form hides the device identifiers.
// Used by ServerRequestTool.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantrel {

class CommonClientHeader {
public:
    using Pair = std::pair<std::string, std::string>;

    static constexpr char kPairSeparator = ';';
    static constexpr char kNameValueSeparator = '#';
    static constexpr std::string_view kRedacted = "***";

    // The header text, or none when neither the bridge nor the settings give one.
    static std::optional<std::string> Text();
    // The well-formed pairs of a header text, in order.
    static std::vector<Pair> Pairs(std::string_view text);
    // The text with the values of the identifier pairs (gaid, dpid, uuid) replaced.
    static std::string Redacted(std::string_view text);
    static bool IsIdentifier(std::string_view name);
};

} // namespace Vantrel
