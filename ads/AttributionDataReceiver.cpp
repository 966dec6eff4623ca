/*
 * Reads the campaign name out of the SDK's conversion data. Text that is too long or is no JSON
 * object is logged and dropped before any field is looked up. The campaign name then keeps its
 * former value, as it does when neither field fits.
 */
#include "ads/AttributionDataReceiver.h"

#include <nlohmann/json.hpp>

#include "ads/AppsFlyerManager.h"
#include "engine/core/Log.h"

namespace Vantrel {
namespace {

constexpr const char* kStatusKey = "af_status";
constexpr const char* kOrganicStatus = "Organic";
constexpr const char* kOrganicCampaign = "organic";
constexpr const char* kCampaignKey = "campaign";

std::string FieldNames(const nlohmann::json& data)
{
    std::string names;
    for (const auto& [key, value] : data.items()) {
        names += names.empty() ? key : ", " + key;
    }
    return names;
}

} // namespace

void AttributionDataReceiver::onConversionDataSuccess(const std::string& data)
{
    if (data.size() > kMaxDataLength) {
        engine::Log::Warning("AppsFlyer attribution data too long; not read");
        return;
    }
    // With exceptions off, malformed text gives a discarded value, which the object test below
    // also turns away.
    const nlohmann::json parsed = nlohmann::json::parse(data, nullptr, false);
    if (!parsed.is_object()) {
        engine::Log::Warning("AppsFlyer attribution data is not a JSON object; not read");
        return;
    }
    engine::Log::Info("AppsFlyer attribution data with " + FieldNames(parsed));
    const auto status = parsed.find(kStatusKey);
    // The kind is tested before get, which throws on a value that is not a text. An Organic status
    // wins over a campaign in the same data.
    if (status != parsed.end() && status->is_string() && status->get<std::string>() == kOrganicStatus) {
        AppsFlyerManager::SetCampaignName(kOrganicCampaign);
        return;
    }
    const auto campaign = parsed.find(kCampaignKey);
    if (campaign != parsed.end() && campaign->is_string()) AppsFlyerManager::SetCampaignName(campaign->get<std::string>());
}

} // namespace Vantrel
