/*
 * Listens for try videos while tracked and switches on the lent shape when a video carries this
 * quest's id.
 */
#include "progression/TLTryQuest.h"

#include "progression/TLQuestEvents.h"

namespace Vantrel {

void TLTryQuest::BeginTracking()
{
    // Token 0 means not listening, so repeated calls add no second listener.
    if (token_ == 0)
        token_ = TLQuestEvents::OnWatchVideoToTry.Add([this](const std::string& id) { OnReward(id); });
}

void TLTryQuest::EndTracking()
{
    if (token_ != 0)
        TLQuestEvents::OnWatchVideoToTry.Remove(token_);
    token_ = 0;
}

void TLTryQuest::OnReward(const std::string& id)
{
    if (!IsOnReward() && id == ID())
        SetIsOnReward(true);
}

} // namespace Vantrel
