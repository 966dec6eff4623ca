/*
 * Runs a row that offers a rewarded video and limits how often it may be watched. UpdateContent
 * loads the day's record into adCurrentCount and second, and these two decide the labels, the
 * countdown and how OnClickAd answers. After an earned video GrantBundle writes a new record to
 * the preferences, which the next UpdateContent reads. The countdown runs as a routine, while
 * Update advances the looping picture.
 */
#include "progression/AdItemHandler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Preferences.h"
#include "framework/DateText.h"
#include "framework/ToastBridge.h"
#include "gameplay/PropsBarBehaviourScript.h"
#include "gameplay/TavlorServices.h"
#include "shell/AdsShellServices.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/Scene.h"

namespace Vantrel {

namespace {

constexpr int kSecondsPerMinute = 60;

bool SameDate(const CivilTime& a, const CivilTime& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

void SetText(const engine::Handle<engine::TextRenderer>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

AdItemHandler::AdItemHandler() {
    // The pointer form of any_cast gives null for another type, so a message without an
    // AdGoodsItem is ignored instead of throwing.
    Answer(MorePropsPopupHandler::kFillRowMessage, [this](const std::any& arg) {
        if (const auto* item = std::any_cast<AdGoodsItem>(&arg)) UpdateContent(*item);
    });
    Answer("OnClickAd", [this] { OnClickAd(); });
}

std::string AdItemHandler::LoopFramePrefix(GameProps::PropsType propsType) {
    switch (propsType) {
        case GameProps::PropsType::Train: return "Shop/train/huoche_214_";
        case GameProps::PropsType::Barrel: return "Shop/barrel/dapao_214_";
        case GameProps::PropsType::Color: return "Shop/color/huaibiao_214_";
        case GameProps::PropsType::Refresh: return "Shop/refresh/hua_214_";
        case GameProps::PropsType::None: break;
    }
    return {};
}

std::string AdItemHandler::IconSprite(GameProps::PropsType propsType) {
    switch (propsType) {
        case GameProps::PropsType::Train: return "icon_train";
        case GameProps::PropsType::Barrel: return "icon_barrel";
        case GameProps::PropsType::Color: return "icon_color";
        case GameProps::PropsType::Refresh: return "icon_flower";
        case GameProps::PropsType::None: break;
    }
    return {};
}

// Minutes are not turned into hours, and negative input counts as 0: 600 gives "10:00", 75 gives
// "01:15", -3 gives "00:00".
std::string AdItemHandler::CountDownText(int seconds) {
    const int shown = std::max(0, seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", shown / kSecondsPerMinute, shown % kSecondsPerMinute);
    return text;
}

void AdItemHandler::UpdateContent(const AdGoodsItem& item) {
    adGoodsItem = item;
    const auto& stacks = item.single.propsList;
    SetText(singleCountObject, "X" + std::to_string(stacks.empty() ? 0 : stacks.front().count));
    ReadTodayRecord();
    UpdateCountDown(adCurrentCount);
    SetText(adCountObject, std::to_string(adCurrentCount));
    StartLoopImage();
}

// Without a readable date, or with one from another local day, the row gets the full count and no
// wait. Nothing is written here; UpdateTodayCount replaces the old record after an earned video.
void AdItemHandler::ReadTodayRecord() {
    const auto last = DateText::Parse(engine::Preferences::GetString(AD_DATE_TIME_KEY), DateForm::DateTime);
    const DateText::Instant now = DateText::Now();
    if (!last || !SameDate(*last, DateText::ToLocal(now))) {
        adCurrentCount = DayCount;
        second = 0;
        return;
    }
    // A damaged count shows no more than a day's videos, nor fewer than none.
    adCurrentCount = std::clamp(engine::Preferences::GetInt(AD_TODAY_COUNT_KEY, 0), 0, DayCount);
    // In whole seconds, as stored; without sign, so a clock set back still counts as past.
    const auto nowSeconds = std::chrono::floor<std::chrono::seconds>(now);
    // A video watched 240 s ago leaves 600 - 240 = 360 s to wait. After 900 s the result is -300,
    // which max raises to 0.
    const long long elapsed = std::llabs(
        std::chrono::duration_cast<std::chrono::seconds>(nowSeconds - DateText::FromLocal(*last)).count());
    second = static_cast<int>(std::max(0LL, IntervalSecond - elapsed));
}

void AdItemHandler::UpdateCountDown(int count) {
    // UpdateContent can run again on the same row; stopping the earlier routine keeps two of them
    // from both counting second down.
    if (timer_ != 0) engine::Routines::Stop(timer_);
    timer_ = 0;
    // The label stays hidden before the day's first video and after its last. With 3 or 0 videos
    // left nothing counts; with 2 left and 360 s to wait it does.
    const bool counting = count > 0 && count < DayCount && second > 0;
    ShowCountDown(counting);
    if (counting) timer_ = engine::Routines::Start(this, CoTimer());
}

// Ticks before the first wait, so the label is set in the routine's first step and starts one
// below the loaded value: 360 shows "05:59" first.
engine::Routine AdItemHandler::CoTimer() {
    for (;;) {
        Timer();
        if (second <= 0) co_return;
        co_await engine::WaitSeconds{1.0};
    }
}

void AdItemHandler::Timer() {
    --second;
    if (second <= 0) {
        second = 0;
        ShowCountDown(false);
    }
    SetText(adCountDownObject, CountDownText(second));
}

void AdItemHandler::ShowCountDown(bool on) {
    if (adCountDownObject) adCountDownObject->sceneObject()->SetActive(on);
}

void AdItemHandler::StartLoopImage() {
    loopFrames_.clear();
    loopClock_ = 0;
    const std::string prefix = LoopFramePrefix(adGoodsItem.propsType);
    if (!prefix.empty()) {
        for (int frame = 0; frame < kLoopFrameCount; ++frame) loopFrames_.push_back(prefix + std::to_string(frame));
    }
    if (loopImageObject && !loopFrames_.empty()) loopImageObject->SetSprite(loopFrames_.front());
    if (iconObject) iconObject->SetSprite(IconSprite(adGoodsItem.propsType));
}

void AdItemHandler::Update() {
    if (loopFrames_.empty() || !loopImageObject) return;
    loopClock_ += engine::Time::deltaTime();
    // With 16 frames at 16 a second a turn lasts one second: a clock of 1.25 s gives step 20, and
    // 20 % 16 is frame 4.
    const auto frame = static_cast<std::size_t>(loopClock_ * kLoopFramesPerSecond) % loopFrames_.size();
    if (loopImageObject->spriteName() != loopFrames_[frame]) loopImageObject->SetSprite(loopFrames_[frame]);
}

// Count and date belong together: the date tells whether the count still applies and from when the
// wait runs, so both are written before the one save.
void AdItemHandler::UpdateTodayCount(int count) {
    engine::Preferences::SetInt(AD_TODAY_COUNT_KEY, count);
    engine::Preferences::SetString(AD_DATE_TIME_KEY,
                                   DateText::Format(DateText::ToLocal(DateText::Now()), DateForm::DateTime));
    engine::Preferences::Save();
}

// The first check that fails answers the tap. The count is tested before the countdown because
// second can still be above 0 after the day's last video, when waiting for it would not help.
void AdItemHandler::OnClickAd() {
    AdsShellServices::ReportEvent(kClickEvent);
    if (adCurrentCount <= 0) {
        ToastBridge::showToast(kRunOutToast);
        return;
    }
    if (second > 0) {
        ToastBridge::showToast(kCountDownToast);
        return;
    }
    if (!engine::Network::IsReachable()) {
        NetworkAlertPopHandler::mode = NetworkAlertPopHandler::kVideoNeedsNetworkMode;
        Scene::ShowPopup(NetworkAlertPopHandler::kPopupName);
        return;
    }
    if (!TavlorServices::CanShowRewardAd()) {
        ToastBridge::showToast(kLoadingToast);
        return;
    }
    ShowRewardedVideo();
}

void AdItemHandler::ShowRewardedVideo() {
    Scene::Lock();
    // The outcome arrives on the main thread, the grant before the close. A host that never
    // calls back is closed by the ad bridge's own time-out, which ends the lock.
    const AdGoodsBundle bundle = adGoodsItem.single;
    // Worked out before the video and captured by value with the bundle, so the grant needs
    // nothing from the row, which may be gone by then. A count of 3 is stored as 2.
    const int countLeft = adCurrentCount - 1;
    TavlorServices::ShowRewardAd([bundle, countLeft] { GrantBundle(bundle, countLeft); }, [] { Scene::Unlock(); },
                                 kEarnedEvent);
}

void AdItemHandler::GrantBundle(const AdGoodsBundle& bundle, int countLeft) {
    Scene::Unlock();
    PropsBarBehaviourScript* bar = PropsBarBehaviourScript::Find();
    if (!bar) engine::Log::Warning("AdItemHandler: no booster bar; the video's boosters are not granted");
    for (const GameProps& stack : bundle.propsList) {
        if (bar) bar->achieveProps(stack.type, stack.count);
    }
    UpdateTodayCount(countLeft);
    Scene::ClosePopup(kPopupName);
}

}  // namespace Vantrel
