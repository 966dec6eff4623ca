// The ad manager's callbacks for one placement, each absent until set: the load result, the
// interstitial's start and close (whether the user clicked it), the video's close (whether it
// was watched to the reward). The placements call them on the main thread.
#pragma once

#include <functional>

namespace Vantrel::Promotion {

struct AdManagerCallbackListener {
    std::function<void(bool)> OnAdLoad;
    std::function<void()> OnAdShown;
    std::function<void(bool)> OnAdClosed;
    std::function<void(bool)> OnRewarded;
};

}  // namespace Vantrel::Promotion
