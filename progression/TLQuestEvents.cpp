/*
 * Forwards the game controller's three counter callbacks to events that many quests can follow at
 * once. The two video events get no source here; Reset clears them with the rest.
 */
#include "progression/TLQuestEvents.h"

#include "engine/core/ProcessState.h"
#include "gameplay/Tavlor.h"

namespace Vantrel {
namespace {

[[maybe_unused]] const bool resets = engine::ProcessState::Register(&TLQuestEvents::Reset);

} // namespace

void TLQuestEvents::Connect()
{
    // Plain assignment, so a second Connect replaces the forwarder instead of doubling the event.
    Tavlor::OnGetPoints = [](int points) { OnGetPoints.Invoke(points); };
    Tavlor::OnCollectStars = [](int stars) { OnCollectStars.Invoke(stars); };
    Tavlor::OnUseRotates = [](int rotates) { OnUseRotates.Invoke(rotates); };
}

void TLQuestEvents::Reset()
{
    OnGetPoints.Clear();
    OnCollectStars.Clear();
    OnUseRotates.Clear();
    OnWatchVideo.Clear();
    OnWatchVideoToTry.Clear();
    Tavlor::OnGetPoints = nullptr;
    Tavlor::OnCollectStars = nullptr;
    Tavlor::OnUseRotates = nullptr;
}

} // namespace Vantrel
