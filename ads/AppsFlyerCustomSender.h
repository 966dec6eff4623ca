// Cross-promotion pings for the attribution service's click and impression endpoints: the
// caller's parameters completed with the publisher and cost model, checked for the required
// keys, formed into a query (the advertising identifier added to impressions) and sent as
// one GET through the task runner, only online and never for a device in a consent region
// without consent. The endpoints are settings; with none set nothing is sent. Nothing in the
// game calls it yet. Main thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"

namespace Vantrel {

class AppsFlyerCustomSender {
public:
    // Keys with their values, in the order they are sent.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* pubid = "vantrel";
    static constexpr const char* cost_model = "CPI";
    static constexpr const char* cost_currency = "USD";
    static constexpr std::array<const char*, 8> keys = { "appid", "af_siteid", "af_ad", "pid", "af_cost_model",
        "af_cost_currency", "af_cost_value", "c" };
    static constexpr const char* kClickUrlSetting = "attribution.clickURL";
    static constexpr const char* kImpressionUrlSetting = "attribution.impressionURL";

    static bool ValidateParameters(const Parameters& map);
    static void SendCPClickEvent(Parameters& map);
    static void SendCPImpressionEvent(Parameters& map);
    // The query of a ping (what follows the endpoint), or none when the parameters are refused.
    static std::optional<std::string> BuildPing(Parameters& map, bool impression);
    static engine::Routine SendEventLog(std::string url, std::string param);

private:
    static const std::string& adid();
};

} // namespace Vantrel
