/*
 * Adds a badge to a quests button and decides when it shows. The decision rests on two things: the
 * number of ACHIEVED quests, kept in achievedCount, and the IS_FIRST_QUEST_KEY preference.
 * Enabling subscribes to the list's opening and to collections, then recounts; disabling drops
 * both subscriptions, so a disabled button reacts to neither and catches up when it is next
 * enabled.
 */
#include "progression/QuestBannerButton.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/Preferences.h"
#include "progression/QuestItem.h"
#include "progression/QuestManager.h"
#include "progression/QuestPopupHandler.h"
#include "shell/AppPopupLayout.h"

namespace Vantrel {

namespace {

using STATE = Quest::Quest::STATE;

// On the button's top right corner, in front of the button and its label.
constexpr engine::Vec3 kBadgeAt{1.0f, 0.32f, -0.05f};
constexpr float kBadgeScale = 0.42f;
constexpr float kMarkPixels = 26.0f;
constexpr int kBadgeSortingOrder = 2;
const engine::Color kBadgeColour{0.9f, 0.2f, 0.2f, 1};

}  // namespace

QuestBannerButton* QuestBannerButton::Dress(engine::SceneObject& button) {
    engine::SceneObject* badge = AppPopupLayout::AddSprite(button, "newBadge", "circle", kBadgeAt, kBadgeScale);
    auto* dot = badge->GetComponent<engine::SpriteRenderer>();
    dot->SetColor(kBadgeColour);
    dot->SetSortingOrder(kBadgeSortingOrder);
    // The label is a child of the badge and shrinks with its scale, so the size is divided by that
    // scale first: 26 / 0.42 is about 62 pixels, which appears as 26.
    engine::TextRenderer* mark =
        AppPopupLayout::AddLabel(*badge, "mark", "!", {0, 0, -0.01f}, kMarkPixels / kBadgeScale);
    mark->SetSortingOrder(kBadgeSortingOrder + 1);
    badge->SetActive(false);
    auto* component = button.AddComponent<QuestBannerButton>();
    component->newBadge = badge;
    return component;
}

QuestBannerButton::QuestBannerButton() {
    Answer("AnimateBanner", [this] { AnimateBanner(); });
}

void QuestBannerButton::OnEnable() {
    // A zero token means not subscribed, so a repeated enable does not add a second listener.
    if (enteredToken_ == 0) enteredToken_ = QuestPopupHandler::OnEnteredQuestEvent.Add([this] { OnEnteredQuest(); });
    if (collectedToken_ == 0) collectedToken_ = QuestItem::OnClickGetEvent.Add([this] { OnClickGet(); });
    if (auto* collider = sceneObject()->GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
    UpdateUI();
}

void QuestBannerButton::OnDisable() {
    if (enteredToken_ != 0) QuestPopupHandler::OnEnteredQuestEvent.Remove(enteredToken_);
    if (collectedToken_ != 0) QuestItem::OnClickGetEvent.Remove(collectedToken_);
    enteredToken_ = collectedToken_ = 0;
    bounceAnimation.Kill();
}

int QuestBannerButton::CountAchieved() {
    int count = 0;
    for (Quest::Quest* quest : Quest::QuestManager::Quests()) {
        if (quest->State() == STATE::ACHIEVED) ++count;
    }
    return count;
}

void QuestBannerButton::UpdateUI() {
    achievedCount = CountAchieved();
    ShowBadge();
}

void QuestBannerButton::OnEnteredQuest() { ShowBadge(); }

void QuestBannerButton::OnClickGet() {
    achievedCount = CountAchieved();
    // While another quest still waits the badge stays as it is: two achieved, one collected,
    // leaves 1.
    if (achievedCount > 0) return;
    if (newBadge) newBadge->SetActive(false);
    if (bounceAnimation.IsPlaying()) bounceAnimation.Kill();
}

void QuestBannerButton::ShowBadge() {
    // A preference that was never written reads as 1, so the list counts as not yet opened.
    const bool first = engine::Preferences::GetInt(QuestPopupHandler::IS_FIRST_QUEST_KEY, 1) == 1;
    if (newBadge) newBadge->SetActive(first && achievedCount > 0);
}

}  // namespace Vantrel
