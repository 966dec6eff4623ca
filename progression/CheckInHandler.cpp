/*
 * Works from the stored record, loading it again at each step instead of relying on what the view
 * last showed. Enabling or entering loads it, adapts it to today and redraws. A touch is matched
 * to its day or box object, checked against a new load and turned into a reward popup whose
 * onGranted callback writes the claim; when that popup closes, the record is loaded and drawn once
 * more. checkInData is therefore a copy for display, and changing it stores nothing.
 */
#include "progression/CheckInHandler.h"

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "progression/CheckInHelper.h"
#include "progression/CheckInPopupLayout.h"
#include "progression/CheckInProgressHandler.h"
#include "shell/AdsShellServices.h"
#include "shell/PopupMotionTable.h"
#include "shell/Scene.h"
#include "shell/UIItem.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

constexpr const char* kDayPrefix = "Form/Days/Day";
constexpr const char* kDay7Path = "Form/Day7";
constexpr const char* kBoxPrefix = "Form/Total/Hor/Box";
constexpr const char* kProgressPath = "Form/Total/Progress";
constexpr const char* kTotalTextPath = "Form/Total/Start/TextNum";

// Null for a null parent or a path that finds nothing, so lookups can be nested and a missing
// object just leaves its part of the view out.
engine::SceneObject* Child(engine::SceneObject* parent, const std::string& path) {
    if (!parent) return nullptr;
    engine::Transform* found = parent->transform().Find(path);
    return found ? found->sceneObject() : nullptr;
}

void ShowChild(engine::SceneObject* parent, const char* name, bool on) {
    if (engine::SceneObject* child = Child(parent, name)) child->SetActive(on);
}

void SetText(engine::SceneObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponent<engine::TextRenderer>()) label->SetText(text);
}

// A null reward, or one of an unknown kind, clears the text but leaves the sprite as it was.
void ShowReward(engine::SceneObject* image, engine::SceneObject* text, const CheckInReward* reward) {
    if (image) {
        if (auto* sprite = image->GetComponent<engine::SpriteRenderer>(); sprite && reward && !reward->getRewardImg().empty()) {
            sprite->SetSprite(reward->getRewardImg());
        }
    }
    SetText(text, reward ? reward->getFormattedNum() : "");
}

// The touched object itself, from the item's message.
engine::SceneObject* Touched(const std::any& arg) {
    // The pointer form of any_cast gives null instead of throwing when the argument holds another
    // type.
    if (const auto* item = std::any_cast<UIItem*>(&arg); item && *item) return (*item)->sceneObject();
    if (const auto* object = std::any_cast<engine::SceneObject*>(&arg)) return *object;
    return nullptr;
}

}  // namespace

// These names are the messages that the layout's cells and close button send to the popup's root,
// so a rename must be made in both places.
CheckInHandler::CheckInHandler() {
    Answer("OnDayClick", [this](const std::any& arg) { OnDayClick(Touched(arg)); });
    Answer("OnBoxClick", [this](const std::any& arg) { OnBoxClick(Touched(arg)); });
    Answer("OnClickClose", [this] { OnClickClose(); });
    Answer("OnEscape", [this] { OnClickClose(); });
}

CheckInData CheckInHandler::LoadForToday() {
    CheckInData data = CheckInData::Load();
    // Day 7 stays ticked for the rest of its day; once a new claim is allowed, 7 becomes 0 and day
    // 1 is next. The reset lives in this copy and reaches the store with the next day claim.
    if (data.dayOfSeven == CheckInData::DAYS_OF_RUN && data.canCheckInToday()) data.dayOfSeven = 0;
    return data;
}

CheckInData CheckInHandler::WithDayClaimed(CheckInData data) {
    // Expects a record from LoadForToday, where a finished run is already back at 0 when a claim
    // is due: that claim gives 1, and claiming day 7 gives 7, which is kept.
    data.dayOfSeven += 1;
    if (data.dayOfSeven > CheckInData::DAYS_OF_RUN) data.dayOfSeven = 0;
    data.totalDays += 1;
    data.lastCheckInTime = CheckInHelper::getCurTimeStr();
    return data;
}

CheckInData CheckInHandler::WithBoxClaimed(CheckInData data, int box) {
    data.setBoxReceiveStatus(box, true);
    return data;
}

void CheckInHandler::OnEnable() {
    checkInData = LoadForToday();
    Refresh();
}

void CheckInHandler::OnEnterPopup(const std::any&) {
    checkInData = LoadForToday();
    Refresh();
    AdsShellServices::ReportEvent(kShowEvent);
}

engine::SceneObject* CheckInHandler::DayObject(int day) const {
    // Day 7 lies directly under Form, not in Days with the six single cells.
    if (day == kDay7) return Child(PopupMotionTable::Contents(sceneObject()), kDay7Path);
    if (day < 1 || day > kSingleDays) return nullptr;
    return Child(PopupMotionTable::Contents(sceneObject()), kDayPrefix + std::to_string(day));
}

engine::SceneObject* CheckInHandler::BoxObject(int box) const {
    if (box < 1 || box > BOX_COUNT) return nullptr;
    return Child(PopupMotionTable::Contents(sceneObject()), kBoxPrefix + std::to_string(box));
}

void CheckInHandler::Refresh() {
    RefreshTotal();
    RefreshBoxes();
    RefreshDays();
}

void CheckInHandler::RefreshTotal() {
    if (engine::SceneObject* strip = Child(PopupMotionTable::Contents(sceneObject()), kProgressPath)) {
        if (auto* progress = strip->GetComponent<CheckInProgressHandler>()) {
            // A total of 43 gives 3, three tenths of the strip; below 40 the number is negative
            // and the strip shows it as empty.
            progress->setProgress(checkInData.totalDays - BOX_START_DAY);
        }
    }
    SetText(Child(PopupMotionTable::Contents(sceneObject()), kTotalTextPath), std::to_string(checkInData.totalDays));
}

void CheckInHandler::RefreshBoxes() {
    for (int box = 1; box <= BOX_COUNT; ++box) {
        // At a total of 45, boxes 1 (42) and 2 (44) are lit until claimed, and box 3 (46) stays
        // dark.
        ShowChild(BoxObject(box), "Light", checkInData.isBoxAchieved(box) && !checkInData.isBoxReceived(box));
    }
}

void CheckInHandler::RefreshDays() {
    for (int day = 1; day <= kDay7; ++day) {
        engine::SceneObject* dayObject = DayObject(day);
        if (!dayObject) continue;
        ShowDayState(dayObject, day);
        ShowDayRewards(dayObject, day);
    }
}

void CheckInHandler::ShowDayState(engine::SceneObject* dayObject, int day) {
    // With dayOfSeven at 3, days 1 to 3 are checked and day 4 is next: it shows Cancheck if a
    // claim is allowed today, otherwise Uncheck like days 5 to 7. Exactly one of the three
    // children is on.
    const bool checked = day <= checkInData.dayOfSeven;
    const bool next = day == checkInData.dayOfSeven + 1;
    const bool claimable = next && checkInData.canCheckInToday();
    ShowChild(dayObject, "Checked", checked);
    ShowChild(dayObject, "Cancheck", claimable);
    ShowChild(dayObject, "Uncheck", !checked && !claimable);
    using Look = CheckInPopupLayout::DayLook;
    CheckInPopupLayout::ShowDayLook(*dayObject, checked ? Look::Claimed : claimable ? Look::Today : Look::Waiting);
}

void CheckInHandler::ShowDayRewards(engine::SceneObject* dayObject, int day) {
    const std::vector<CheckInReward> rewards = DailyRewards().getCheckInReward(day);
    if (day != kDay7) {
        ShowReward(Child(dayObject, "Image"), Child(dayObject, "Image/Text"), rewards.empty() ? nullptr : &rewards.front());
        return;
    }
    engine::SceneObject* imgs = Child(dayObject, "Imgs");
    if (!imgs) return;
    const int slots = imgs->transform().childCount();
    // The template sets the number of slots: a slot past the end of the list gets an empty text,
    // and a reward past the last slot is not shown.
    for (int i = 0; i < slots; ++i) {
        engine::SceneObject* slot = imgs->transform().GetChild(i)->sceneObject();
        const CheckInReward* reward = static_cast<std::size_t>(i) < rewards.size() ? &rewards[i] : nullptr;
        ShowReward(Child(slot, "Image"), Child(slot, "Text"), reward);
    }
}

bool CheckInHandler::OpenRewards(ClickParams params) {
    VTSoundHelper::Play("button");
    // The handle lets the callback notice that this popup is gone by the time the reward popup
    // closes; a captured this would dangle.
    engine::Handle<CheckInHandler> self(this);
    return Scene::ShowPopup(kRewardPopupName, std::move(params), [self](const std::any&) {
        if (!self) return;
        self->checkInData = LoadForToday();
        self->Refresh();
    });
}

void CheckInHandler::OnDayClick(engine::SceneObject* touched) {
    int day = 0;
    for (int d = 1; d <= kDay7 && day == 0; ++d) {
        if (touched && DayObject(d) == touched) day = d;
    }
    if (day == 0) return;
    // Loaded again because midnight may have passed since the view was drawn.
    checkInData = LoadForToday();
    if (day <= checkInData.dayOfSeven) {
        engine::Log::Info("CheckInHandler: day " + std::to_string(day) + " is already claimed");
        return;
    }
    // With day 3 claimed today, day 4 stops here; tomorrow it passes, while day 5 stops at the
    // check below.
    if (!checkInData.canCheckInToday()) {
        engine::Log::Info("CheckInHandler: a day was already claimed today or on a later date");
        return;
    }
    if (day != checkInData.dayOfSeven + 1) {
        engine::Log::Info("CheckInHandler: day " + std::to_string(day) + " is not next");
        return;
    }
    ClickParams params;
    params.showType = day == kDay7 ? ClickParams::SHOW_TYPE_5 : ClickParams::SHOW_TYPE_1;
    params.rs = DailyRewards().getCheckInReward(day);
    // Runs when the rewards are granted and loads the record at that moment. It captures nothing,
    // so it does not depend on this popup still existing.
    params.onGranted = [] { WithDayClaimed(LoadForToday()).Store(); };
    AdsShellServices::ReportEvent(kDayClickEventPrefix + std::to_string(day));
    OpenRewards(std::move(params));
}

void CheckInHandler::OnBoxClick(engine::SceneObject* touched) {
    int box = 0;
    for (int b = 1; b <= BOX_COUNT && box == 0; ++b) {
        if (touched && BoxObject(b) == touched) box = b;
    }
    if (box == 0) return;
    checkInData = LoadForToday();
    if (!checkInData.isBoxAchieved(box) || checkInData.isBoxReceived(box)) return;
    const std::optional<std::vector<CheckInReward>> rewards = BoxRewards().getBoxReward(box);
    if (!rewards) {
        engine::Log::Warning("CheckInHandler: box " + std::to_string(box) + " has no rewards");
        return;
    }
    ClickParams params;
    // The single layout shows the box's first reward; every reward of the list is granted.
    params.showType = ClickParams::SHOW_TYPE_1;
    params.rs = *rewards;
    // Load rather than LoadForToday, so that a box claim changes its own flag and does not also
    // store the reset of a finished run.
    params.onGranted = [box] { WithBoxClaimed(CheckInData::Load(), box).Store(); };
    // Reported by total, not by number: box 3 sends check_in_box_click_46.
    AdsShellServices::ReportEvent(kBoxClickEventPrefix + std::to_string(CheckInData::BoxTotal(box)));
    OpenRewards(std::move(params));
}

void CheckInHandler::OnClickClose() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName);
}

}  // namespace Vantrel
