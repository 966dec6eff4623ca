/*
 * Turns a CheckInClickParams into a filled popup and a grant. OnEnterPopup copies the params,
 * finds the two layouts, shows one of them and fills its slots; GrantAll then runs at once, or in
 * ClosePopup for the floating box's reward. The stored clickParams is the state shared by both
 * steps: while it is empty, closing grants nothing.
 */
#include "progression/CheckInRewardHandler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/AdsShellServices.h"
#include "shell/PopupMotionTable.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

engine::SceneObject* Child(engine::SceneObject* parent, std::string_view path) {
    // A null parent gives null, so lookups can be chained and a missing layout or slot is simply
    // left unfilled.
    if (!parent) return nullptr;
    engine::Transform* found = parent->transform().Find(path);
    return found ? found->sceneObject() : nullptr;
}

}  // namespace

CheckInRewardHandler::CheckInRewardHandler() {
    Answer("ClosePopup", [this] { ClosePopup(); });
    // Escape takes the same path as the button, so a waiting box reward is granted either way.
    Answer("OnEscape", [this] { ClosePopup(); });
}

void CheckInRewardHandler::FindLayouts() {
    if (!singleReward) singleReward = Child(PopupMotionTable::Contents(sceneObject()), "Form/SingleReward");
    if (!day7Reward) day7Reward = Child(PopupMotionTable::Contents(sceneObject()), "Form/Day7Rewards");
}

void CheckInRewardHandler::FillSlot(engine::SceneObject* slot, const CheckInReward* reward) {
    if (engine::SceneObject* img = Child(slot, "Img")) {
        img->SetActive(reward && !reward->getRewardImg().empty());
        // The image is active only for a known kind, so an empty sprite name never reaches
        // SetSprite.
        if (auto* sprite = img->GetComponent<engine::SpriteRenderer>(); sprite && reward && img->activeSelf()) {
            sprite->SetSprite(reward->getRewardImg());
        }
    }
    if (engine::SceneObject* num = Child(slot, "Num")) {
        if (auto* text = num->GetComponent<engine::TextRenderer>()) text->SetText(reward ? reward->getFormattedNum() : "");
    }
}

void CheckInRewardHandler::OnEnterPopup(const std::any& param) {
    // The pointer form of any_cast yields null for another type instead of throwing.
    const auto* params = std::any_cast<CheckInClickParams>(&param);
    if (!params) {
        engine::Log::Warning("CheckInRewardHandler >>> param error!!");
        clickParams.reset();
        return;
    }
    clickParams = *params;
    FindLayouts();
    const std::vector<CheckInReward>& rs = clickParams->rs;
    const bool day7 = clickParams->showType == CheckInClickParams::SHOW_TYPE_5;
    engine::SetShown(singleReward, !day7);
    engine::SetShown(day7Reward, day7);
    if (day7) {
        for (std::size_t i = 0; i < std::size(kDay7Slots); ++i) {
            engine::SceneObject* slot = Child(day7Reward.get(), kDay7Slots[i]);
            if (slot) slot->SetActive(i < rs.size());
            FillSlot(slot, i < rs.size() ? &rs[i] : nullptr);
        }
    } else {
        // Only the first reward is shown here, yet GrantAll grants the whole list.
        FillSlot(singleReward.get(), rs.empty() ? nullptr : &rs.front());
    }
    if (!clickParams->isFromBoxReward()) GrantAll(*clickParams);
    AdsShellServices::ReportEvent(kShowEvent);
}

void CheckInRewardHandler::GrantAll(const CheckInClickParams& params) {
    for (const CheckInReward& reward : params.rs) reward.syncData(params);
    if (params.onGranted) params.onGranted();
}

void CheckInRewardHandler::ClosePopup() {
    VTSoundHelper::Play("button");
    // Taken first: a second tap during the close grants nothing more.
    const std::optional<CheckInClickParams> params = std::move(clickParams);
    // Moving from an optional leaves it engaged; the reset is what empties it.
    clickParams.reset();
    Scene::ClosePopup(kPopupName);
    if (params && params->isFromBoxReward()) GrantAll(*params);
}

}  // namespace Vantrel
