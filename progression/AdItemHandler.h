// The free-video row of the more-boosters popup. Filled from one AdGoodsItem when the popup
// builds it: the bundle one video gives, the videos left today (three a day for every booster
// together, recorded under "AdTodayCount" with the moment of the last video under
// "AdDateTime"), and while videos are left the countdown to the next one (600 s apart). Its
// video button follows the rewarded-video flow: the day's limit, the countdown, the network,
// the host's readiness; then the scene is locked until the video closes. An earned video
// grants the bundle through the booster bar, counts the video and closes the popup.
// The popup sends "UpdateContent" (with the AdGoodsItem) when it builds the row.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "gameplay/AdGoodsItem.h"
#include "gameplay/GameProps.h"
#include "gameplay/MorePropsPopupHandler.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace Vantrel {

class AdItemHandler : public engine::Component {
public:
    static constexpr int DayCount = 3;
    static constexpr int IntervalSecond = 600;
    static constexpr const char* AD_TODAY_COUNT_KEY = "AdTodayCount";
    static constexpr const char* AD_DATE_TIME_KEY = "AdDateTime";
    static constexpr const char* kPopupName = MorePropsPopupHandler::kPopupName;
    static constexpr const char* kClickEvent = "pay_ad_click";
    static constexpr const char* kEarnedEvent = "ad_props_reward_earned";
    static constexpr const char* kRunOutToast = "Ads run out today,please try it tomorrow";
    static constexpr const char* kCountDownToast = "Next ad is coming after the countdown";
    static constexpr const char* kLoadingToast = "AD is loading...please try it later";
    static constexpr int kLoopFrameCount = 16;
    static constexpr float kLoopFramesPerSecond = 16.0f;

    // Set on the row's template.
    engine::Handle<engine::TextRenderer> singleCountObject;
    engine::Handle<engine::TextRenderer> adCountObject;
    engine::Handle<engine::TextRenderer> adCountDownObject;
    engine::Handle<engine::SpriteRenderer> loopImageObject;
    engine::Handle<engine::SpriteRenderer> iconObject;

    AdGoodsItem adGoodsItem;
    int adCurrentCount = DayCount;
    int second = 0;

    AdItemHandler();

    void Update() override;

    void UpdateContent(const AdGoodsItem& item);
    void OnClickAd();
    void UpdateCountDown(int count);
    // The day's videos left after the one just watched, stamped now and saved at once.
    static void UpdateTodayCount(int count);
    // The once-a-second tick of the countdown.
    void Timer();

    // "Shop/train/huoche_214_" and the like; empty for a type that is no booster.
    static std::string LoopFramePrefix(GameProps::PropsType propsType);
    // The built-in icon of the booster.
    static std::string IconSprite(GameProps::PropsType propsType);
    // Minutes and seconds, two digits each: "09:59".
    static std::string CountDownText(int seconds);

private:
    void ReadTodayRecord();
    void ShowCountDown(bool on);
    void StartLoopImage();
    engine::Routine CoTimer();
    void ShowRewardedVideo();
    // Main thread, after an earned video; needs no row.
    static void GrantBundle(const AdGoodsBundle& bundle, int countLeft);

    engine::RoutineId timer_ = 0;
    std::vector<std::string> loopFrames_;
    float loopClock_ = 0;
};

}  // namespace Vantrel
