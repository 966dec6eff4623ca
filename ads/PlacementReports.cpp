/*
 * Builds the ad request and turns ad results into event-log and attribution calls, holding no
 * state of its own. Both impression functions share one event name and put the type through
 * AdTypeName, while AdClicked takes the type as ready text.
 */
#include "ads/PlacementReports.h"

#include "framework/Platform.h"
#include "shell/AdsShellServices.h"

namespace Vantrel::Promotion::PlacementReports {

AdRequest CreateAdRequest()
{
    // Outside the EU the agreement is not even looked up, and "npa" is "0".
    const bool nonPersonalised = Platform::IsEU() && !Platform::IsTargetingAdsAgreed();
    return AdRequest{{{"npa", nonPersonalised ? "1" : "0"}}};
}

std::string AdapterName(const std::string& networkInConfig, const MobileAd& ad)
{
    if (networkInConfig != kAdmobNetwork)
        return networkInConfig;
    std::string name = ad.MediationAdapterClassName();
    return name.empty() ? kUnknownAdapter : name;
}

std::string AdTypeName(AdType type)
{
    for (const auto& entry : kAdTypeNames) {
        if (entry.value == type)
            return std::string(entry.name);
    }
    // A type missing from the table is still logged, as its number.
    return std::to_string(static_cast<int>(type));
}

void Impression(const std::string& result, const std::string& zone, const std::string& adapter, AdType type)
{
    AdsShellServices::LogEvent(kImpressionEvent, {result, zone, adapter, AdTypeName(type)});
}

void ImpressionDelay(const std::string& zone, const std::string& adapter, AdType type, double seconds)
{
    // "delay" stands where Impression puts the result. to_string writes six decimals, so 1.5
    // seconds becomes "1.500000".
    AdsShellServices::LogEvent(kImpressionEvent, {"delay", zone, adapter, AdTypeName(type), std::to_string(seconds)});
}

void AdClicked(const std::string& adType, const std::string& adapter, const std::string& zone)
{
    AdsShellServices::AttributionEvent(kAdClickedEvent,
                                       {{"af_ad_type", adType}, {"af_ad_network", adapter}, {"af_ad_zone", zone}});
}

}  // namespace Vantrel::Promotion::PlacementReports
