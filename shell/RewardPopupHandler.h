// "RewardPopup": offers a rotation for watching a video. Watch closes it with true (the
// opener then plays the rewarded video); "no thanks" and the back key close it with false
// and then log that the offer was turned down. Entering logs that it was shown.
#pragma once

#include <any>

#include "shell/PopupWndBase.h"

namespace Vantrel {

class RewardPopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "RewardPopup";
    static constexpr const char* kVideoAdsEvent = "VideoAds";
    static constexpr const char* kShow = "Show";
    static constexpr const char* kHide = "Hide";
    static constexpr const char* kRotate = "Rotate";

    RewardPopupHandler();

    void OnEnterPopup(const std::any& param) override;
    void OnClickWatch();
    void OnClickNoThanks();
    void OnEscape();

private:
    void Decline();
};

}  // namespace Vantrel
