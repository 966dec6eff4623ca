/*
 * Keeps the list of quests, reacts to their state changes and answers queries about them. Register
 * subscribes to a quest's OnChangeState; from then on a change to ACHIEVED queues a banner and a
 * change to REWARDED pays into the wallet. Unregister and the static queries go through
 * LiveManager, which finds the manager Register noted and does not create one. The registrations
 * vector is the source, and the plain quests vector is a copy refilled when a quest comes or goes.
 */
#include "progression/QuestManager.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"
#include "progression/Wallet.h"

namespace Vantrel::Quest {
namespace {

// The manager in charge, without making one.
engine::Handle<QuestManager>& Managing()
{
    static engine::Handle<QuestManager> manager;
    return manager;
}

QuestManager* LiveManager()
{
    // A manager already marked for destruction counts as gone, so late queries in a teardown get
    // the empty answers.
    QuestManager* manager = Managing().get();
    return manager && !manager->IsDestroyPending() ? manager : nullptr;
}

const std::vector<Quest*>& NoQuests()
{
    static const std::vector<Quest*> none;
    return none;
}

[[maybe_unused]] const bool resets = engine::ProcessState::Register(&QuestManager::Reset);

} // namespace

// The reference is to the manager's own vector, which registering or unregistering refills, so do
// neither while looping over it.
const std::vector<Quest*>& QuestManager::Quests()
{
    const QuestManager* manager = LiveManager();
    return manager ? manager->quests : NoQuests();
}

void QuestManager::Register(Quest& quest)
{
    QuestManager* manager = Instance();
    if (!manager)
        return;
    Managing() = manager;
    auto& list = manager->registrations;
    // A second entry would subscribe twice and pay each reward twice, so a quest already listed is
    // turned away.
    if (std::any_of(list.begin(), list.end(), [&quest](const Registration& r) { return r.quest == &quest; }))
        return;
    // Subscribed before tracking begins, so that a state change raised inside BeginTracking is
    // heard. Remove needs the token later.
    const int token = quest.OnChangeState.Add(
        [manager](Quest& changed, Quest::STATE state) { manager->OnChangeState(changed, state); });
    if (quest.State() == Quest::STATE::TRACKING)
        quest.BeginTracking();
    list.push_back({ &quest, engine::Handle<Quest>(&quest), token });
    manager->RefreshList();
}

void QuestManager::Unregister(Quest& quest)
{
    QuestManager* manager = LiveManager();
    if (!manager)
        return;
    auto& list = manager->registrations;
    const auto found = std::find_if(list.begin(), list.end(), [&quest](const Registration& r) { return r.quest == &quest; });
    if (found == list.end())
        return;
    quest.OnChangeState.Remove(found->token);
    if (quest.State() == Quest::STATE::TRACKING)
        quest.EndTracking();
    list.erase(found);
    manager->RefreshList();
}

Quest* QuestManager::GetQuestWithID(const std::string& id)
{
    for (Quest* quest : Quests()) {
        if (quest->ID() == id)
            return quest;
    }
    return nullptr;
}

int QuestManager::CountInState(Quest::STATE state) const
{
    return static_cast<int>(std::count_if(quests.begin(), quests.end(), [state](const Quest* q) { return q->State() == state; }));
}

int QuestManager::AchievedCount()
{
    const QuestManager* manager = LiveManager();
    return manager ? manager->CountInState(Quest::STATE::ACHIEVED) : 0;
}

int QuestManager::RewardedCount()
{
    const QuestManager* manager = LiveManager();
    return manager ? manager->CountInState(Quest::STATE::REWARDED) : 0;
}

void QuestManager::RefreshList()
{
    quests.clear();
    for (const Registration& registration : registrations)
        quests.push_back(registration.quest);
}

void QuestManager::ResetQuest()
{
    if (engine::SceneObject* old = questObj.get())
        engine::World::Destroy(old);
    questObj = engine::World::Create(QUEST_HOLDER_NAME, sceneObject());
}

void QuestManager::OnDestroy()
{
    // Every quest that outlives the manager stops calling it.
    while (!registrations.empty()) {
        // Copied and taken off the list before the quest is touched. The raw pointer may dangle by
        // now, so only the handle is asked.
        Registration registration = registrations.back();
        registrations.pop_back();
        if (Quest* quest = registration.alive.get()) {
            quest->OnChangeState.Remove(registration.token);
            if (quest->State() == Quest::STATE::TRACKING)
                quest->EndTracking();
        }
    }
    quests.clear();
    displayQueue.clear();
    // Leaves the slot alone if another manager has taken it since.
    if (Managing().get() == this)
        Managing().reset();
}

void QuestManager::OnChangeState(Quest& quest, Quest::STATE state)
{
    switch (state) {
    case Quest::STATE::REWARDED:
        GainRewardItem(quest);
        break;
    case Quest::STATE::ACHIEVED:
        quest.EndTracking();
        ShowNotifiactionBanner(quest);
        break;
    case Quest::STATE::TRACKING:
        break;
    }
}

void QuestManager::ShowNotifiactionBanner(Quest& quest)
{
    displayQueue.emplace_back(&quest);
    // A running routine finds the new entry in its own loop; a second routine would show two
    // banners at once.
    if (!isDisplayingBanner)
        engine::Routines::Start(this, CoShowBanners());
}

engine::Routine QuestManager::CoShowBanners()
{
    isDisplayingBanner = true;
    while (!displayQueue.empty()) {
        // The quest may be destroyed while it waits its turn; its handle is then null and the
        // entry is skipped.
        engine::Handle<Quest> next = displayQueue.front();
        displayQueue.pop_front();
        Quest* quest = next.get();
        if (quest && OnAchievedQuest)
            co_await OnAchievedQuest(*quest);
    }
    isDisplayingBanner = false;
}

void QuestManager::GainRewardItem(const Quest& quest) { Wallet::Gain(quest.RewardItemName(), quest.RewardCount()); }

} // namespace Vantrel::Quest
