/*
 * Fills the quest popup with rows and keeps its counter and scroll length in step with them. Each
 * opening goes through OnEnterPopup to BuildList, which takes the sequence from ListOrder, sets up
 * rows left from the last opening, and lets AddRow build the rest. AddRow also advances currentY,
 * totalLength and achievedCount, so BuildList zeroes them first and reads the totals only after
 * the last row.
 */
#include "progression/QuestPopupHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "progression/QuestItem.h"
#include "progression/QuestManager.h"
#include "progression/QuestPopupLayout.h"
#include "shell/AdsShellServices.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

using STATE = Quest::Quest::STATE;

// Joins group and index into one sort key: group 2, index 5 gives 205. Groups stay apart only
// while indexes are below 100.
constexpr int kGroupWeight = 100;
constexpr float kRowZ = -1.0f;

int StateRank(STATE state) {
    switch (state) {
        case STATE::ACHIEVED: return 1;
        case STATE::REWARDED: return 2;
        case STATE::TRACKING: return 3;
    }
    // Reached only by a value outside the enum, which then ranks with the tracking quests.
    return 3;
}

// An experience quest counts in any state, a watch quest only until it is achieved. ListOrder
// picks achieved quests out first, so those stay at the top either way.
bool IsVideoRow(const TLQuest& quest) {
    return quest.IsExperienceReward() || (quest.IsWatchReward() && quest.State() == STATE::TRACKING);
}

// Listeners are process-wide: each test starts without them.
[[maybe_unused]] const bool kResets = engine::ProcessState::Register(&QuestPopupHandler::ResetEvents);

}  // namespace

QuestPopupHandler::QuestPopupHandler() {
    Answer("OnClickClose", [this] { OnClickClose(); });
    // Escape closes the popup without the button sound that OnClickClose plays.
    Answer("OnEscape", [] { Scene::ClosePopup(kPopupName); });
}

std::vector<TLQuest*> QuestPopupHandler::ListOrder() {
    std::vector<TLQuest*> sorted;
    for (Quest::Quest* quest : Quest::QuestManager::Quests()) {
        if (auto* game = dynamic_cast<TLQuest*>(quest)) sorted.push_back(game);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const TLQuest* a, const TLQuest* b) {
        return a->GroupIndex() * kGroupWeight + a->Index() < b->GroupIndex() * kGroupWeight + b->Index();
    });
    // Being stable, this second sort keeps the group and index order among quests of equal rank.
    // Keys 205 tracking, 101 rewarded and 102 achieved come out as 102, 101, 205.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TLQuest* a, const TLQuest* b) { return StateRank(a->State()) < StateRank(b->State()); });
    std::vector<TLQuest*> order;
    for (TLQuest* quest : sorted) {
        if (quest->State() == STATE::ACHIEVED) order.push_back(quest);
    }
    for (TLQuest* quest : sorted) {
        if (quest->State() != STATE::ACHIEVED && IsVideoRow(*quest)) order.push_back(quest);
    }
    std::vector<TLQuest*> shapesOn;
    for (TLQuest* quest : sorted) {
        // Skips what the two passes above already placed, so that no quest is listed twice.
        if (quest->State() == STATE::ACHIEVED || IsVideoRow(*quest)) continue;
        (quest->IsOnReward() ? shapesOn : order).push_back(quest);
    }
    order.insert(order.end(), shapesOn.begin(), shapesOn.end());
    return order;
}

void QuestPopupHandler::OnEnterPopup(const std::any&) {
    if (scrollArea) scrollArea->SetValue(0);
    BuildList();
    engine::Preferences::SetInt(IS_FIRST_QUEST_KEY, 0);
    OnEnteredQuestEvent.Invoke();
    AdsShellServices::LogEvent("Quest", {kPopupName});
}

void QuestPopupHandler::OnClickClose() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName);
}

void QuestPopupHandler::BuildList() {
    if (!questRoot) return;
    // The rows of an earlier open are set up again rather than made anew: a list of a
    // thousand objects destroyed and built again holds up the frame it opens in.
    const std::vector<QuestItem*> kept = Rows();
    const std::vector<TLQuest*> order = ListOrder();
    // With five rows kept and three quests, the first three rows are set up again and the other
    // two destroyed; with more quests than rows, AddRow builds the difference.
    const std::size_t reused = std::min(kept.size(), order.size());
    const auto isReused = [&](const engine::SceneObject* child) {
        return std::any_of(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(reused),
                           [child](const QuestItem* row) { return row->sceneObject() == child; });
    };
    // Runs backwards so that a child leaving the list does not shift those still to be visited.
    // Any child that is not a reused row goes, so questRoot must hold nothing but rows.
    for (int i = questRoot->transform().childCount() - 1; i >= 0; --i) {
        engine::SceneObject* child = questRoot->transform().GetChild(i)->sceneObject();
        if (isReused(child)) continue;
        child->SetActive(false);
        engine::World::Destroy(child);
    }
    rows_.clear();
    currentY = 0.0f;
    totalLength = 0.0f;
    achievedCount = 0;
    for (std::size_t i = 0; i < order.size(); ++i) AddRow(i < reused ? kept[i] : nullptr, *order[i]);
    if (scrollArea) {
        scrollArea->visibleAreaLength = kVisibleLength;
        // Ten rows take 28 units, and the extra unit leaves a little room under the last one.
        scrollArea->SetContentLength(totalLength + 1);
    }
    if (textAchievedCount) {
        textAchievedCount->SetText(std::to_string(achievedCount) + "/" + std::to_string(order.size()));
    }
}

void QuestPopupHandler::AddRow(QuestItem* reused, TLQuest& quest) {
    QuestItem* row = reused ? reused : QuestPopupLayout::BuildRow(*questRoot);
    // Rows hang downwards from zero: the third sits at -5.6.
    row->sceneObject()->transform().SetLocalPosition({0, currentY, kRowZ});
    row->SetUp(quest);
    rows_.emplace_back(row);
    currentY -= ITEM_GAP_Y;
    totalLength += ITEM_GAP_Y;
    // Counts collected quests as well as those waiting for collection.
    if (quest.State() != STATE::TRACKING) ++achievedCount;
}

std::vector<QuestItem*> QuestPopupHandler::Rows() const {
    std::vector<QuestItem*> rows;
    for (const engine::Handle<QuestItem>& row : rows_) {
        // Rows destroyed since they were built are left out, so positions here may differ from
        // those in rows_.
        if (row) rows.push_back(row.get());
    }
    return rows;
}

}  // namespace Vantrel
