// What the three AdMob placements share: the load request with its "npa" extra, the adapter
// name of a loaded ad, the "impression_v3" event-log entries and the "af_ad_clicked"
// attribution event, and the hand-over of a network event to the main thread for a
// placement that may be gone by then.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdType.h"
#include "ads/MobileAd.h"
#include "framework/TaskManager.h"

namespace Vantrel::Promotion::PlacementReports {

inline constexpr const char* kImpressionEvent = "impression_v3";
inline constexpr const char* kAdClickedEvent = "af_ad_clicked";
inline constexpr const char* kAdmobNetwork = "admob";
inline constexpr const char* kUnknownAdapter = "unknown";

AdRequest CreateAdRequest();
std::string AdapterName(const std::string& networkInConfig, const MobileAd& ad);
std::string AdTypeName(AdType type);
void Impression(const std::string& result, const std::string& zone, const std::string& adapter, AdType type);
void ImpressionDelay(const std::string& zone, const std::string& adapter, AdType type, double seconds);
void AdClicked(const std::string& adType, const std::string& adapter, const std::string& zone);

// Runs act(placement) on the main thread while the placement still lives.
template <class P>
void OnMainThread(const std::weak_ptr<P>& placement, std::function<void(P&)> act)
{
    TaskManager::ExecuteOnMainThread([placement, act = std::move(act)] {
        if (const std::shared_ptr<P> live = placement.lock())
            act(*live);
    });
}

}  // namespace Vantrel::Promotion::PlacementReports
