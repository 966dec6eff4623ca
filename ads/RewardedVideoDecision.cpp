/*
 * Carries the two ad callbacks from the thread they arrive on to one settled outcome. The Note
 * methods run on the calling thread and queue the matching Apply method; the Apply methods go
 * through Settle, which alone changes the outcome. The atomic earnedSeen_ lets a close step know
 * of a reward whose own step is still waiting.
 */
#include "ads/RewardedVideoDecision.h"

#include "ads/StatsManager.h"
#include "engine/routine/MainThreadDispatcher.h"
#include "framework/LogAndroidGridge.h"

namespace Vantrel {
namespace {

constexpr const char* kTag = "RewardedVideoDecision";

void Invoke(const std::function<void()>& handler)
{
    if (handler)
        handler();
}

} // namespace

RewardedVideoDecision::RewardedVideoDecision(Handlers handlers, std::string earnedEvent)
    : handlers_(std::move(handlers))
    , earnedEvent_(std::move(earnedEvent))
{
}

std::shared_ptr<RewardedVideoDecision> RewardedVideoDecision::Create(Handlers handlers, std::string earnedEvent)
{
    // make_shared cannot reach the private constructor. A shared_ptr must own the object before
    // shared_from_this works.
    return std::shared_ptr<RewardedVideoDecision>(
        new RewardedVideoDecision(std::move(handlers), std::move(earnedEvent)));
}

std::shared_ptr<RewardedVideoDecision> RewardedVideoDecision::Show(Handlers handlers, std::string earnedEvent)
{
    auto decision = Create(std::move(handlers), std::move(earnedEvent));
    AdBridge::showRewardAd(decision->EarnedCallback(), decision->ClosedCallback(), nullptr);
    return decision;
}

AdBridge::OnEarnedCallback RewardedVideoDecision::EarnedCallback()
{
    // The callback shares ownership, so the decision outlives a caller that drops its pointer.
    return [self = shared_from_this()] { self->NoteEarned(); };
}

AdBridge::OnAdClosedCallback RewardedVideoDecision::ClosedCallback()
{
    return [self = shared_from_this()] { self->NoteClosed(); };
}

void RewardedVideoDecision::NoteEarned()
{
    if (outcome_ != Outcome::PENDING) {
        LogAndroidGridge::d(true, kTag, "reward after the outcome was settled; dropped");
        return;
    }
    StatsManager::ReportEvent(earnedEvent_);
    // Set before queueing: if the close step was queued first but runs after this, it grants, and
    // the earned step then finds EARNED and does nothing.
    earnedSeen_ = true;
    engine::MainThreadDispatcher::Enqueue([self = shared_from_this()] { self->ApplyEarned(); });
}

void RewardedVideoDecision::NoteClosed()
{
    engine::MainThreadDispatcher::Enqueue([self = shared_from_this()] { self->ApplyClosed(); });
}

void RewardedVideoDecision::ApplyEarned()
{
    if (outcome_ == Outcome::PENDING)
        Settle(Outcome::EARNED);
    else if (outcome_ == Outcome::NOT_EARNED)
        LogAndroidGridge::d(true, kTag, "reward after the close; dropped");
}

void RewardedVideoDecision::ApplyClosed()
{
    // A repeated close ends here, so onFinished cannot run twice.
    if (finished_)
        return;
    if (outcome_ == Outcome::PENDING)
        Settle(earnedSeen_ ? Outcome::EARNED : Outcome::NOT_EARNED);
    finished_ = true;
    Invoke(handlers_.onFinished);
}

void RewardedVideoDecision::Settle(Outcome outcome)
{
    // Stored before the handler runs, so a handler that reads outcome() sees the settled value.
    outcome_ = outcome;
    Invoke(outcome == Outcome::EARNED ? handlers_.onGrant : handlers_.onNotEarned);
}

} // namespace Vantrel
