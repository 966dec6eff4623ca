/*
 * Stores a quest's state as one integer preference that SetState can raise but not lower, and
 * keeps the quest registered with the quest manager from enabling until it is destroyed.
 */
#include "progression/Quest.h"

#include "engine/storage/Preferences.h"
#include "progression/QuestManager.h"

namespace Vantrel::Quest {

Quest::STATE Quest::State() const
{
    const int stored = engine::Preferences::GetInt(Key(), 0);
    if (stored <= static_cast<int>(STATE::TRACKING))
        return STATE::TRACKING;
    return stored >= static_cast<int>(STATE::REWARDED) ? STATE::REWARDED : STATE::ACHIEVED;
}

void Quest::SetState(STATE value)
{
    if (State() >= value)
        return;
    engine::Preferences::SetInt(Key(), static_cast<int>(value));
    engine::Preferences::Save();
    OnChangeState.Invoke(*this, value);
}

void Quest::OnEnable()
{
    // Writes the preference directly, because SetState would also invoke OnChangeState and so
    // announce a goal that was already met.
    if (State() == STATE::TRACKING && IsAchieved()) {
        engine::Preferences::SetInt(Key(), static_cast<int>(STATE::ACHIEVED));
        engine::Preferences::Save();
    }
    QuestManager::Register(*this);
}

void Quest::OnDestroy() { QuestManager::Unregister(*this); }

} // namespace Vantrel::Quest
