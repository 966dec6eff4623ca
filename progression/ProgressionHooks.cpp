#include "progression/ProgressionHooks.h"

#include <utility>

#include "gameplay/PropsRewardServices.h"
#include "gameplay/TavlorServices.h"
#include "progression/AdItemLayout.h"
#include "progression/AdRewardManager.h"

namespace Vantrel {

void ProgressionHooks::Install() {
    PropsRewardServices::Hooks props;
    props.hasRemainingRewardPropTimes = AdRewardManager::HasRemainingRewardPropTimes;
    props.recordRewardPropTime = AdRewardManager::IncreaseRewardPropTimes;
    props.canShowRewardAd = [] { return TavlorServices::CanShowRewardAd(); };
    props.showRewardAd = [](std::function<void()> onEarned) { TavlorServices::ShowRewardAd(std::move(onEarned), {}); };
    PropsRewardServices::Install(std::move(props));
    AdItemLayout::Register();
}

}  // namespace Vantrel
