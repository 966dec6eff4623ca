// The outcome of one rewarded video, decided once and on the main thread. The ad host's
// callbacks arrive on its own thread in either order (earned then closed, or closed then
// earned); they only note what they saw and queue a step to the main-thread dispatcher.
// There the first step that can decide does: an earned step grants; a close step grants when
// the reward was seen by then and otherwise settles "not earned". Once settled the outcome
// never changes, so a reward that turns up after the close was handled (the game already
// ended behind the result popup) is dropped. The finishing work (an unlock, say) always runs
// after the outcome. Made and read on the main thread; its callbacks are safe on any thread.
#pragma once

#include "ads/AdBridge.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace Vantrel {

class RewardedVideoDecision : public std::enable_shared_from_this<RewardedVideoDecision> {
public:
    enum class Outcome { PENDING, EARNED, NOT_EARNED };

    // Each runs on the main thread, at most once; any may be empty.
    struct Handlers {
        std::function<void()> onGrant;     // the reward counts
        std::function<void()> onNotEarned; // the video closed without a reward
        std::function<void()> onFinished;  // after either, when the request has closed
    };

    // `earnedEvent`, when given, is reported to the statistics channel as the reward arrives.
    static std::shared_ptr<RewardedVideoDecision> Create(Handlers handlers, std::string earnedEvent = {});
    // Create, then AdBridge::showRewardAd with this decision's callbacks.
    static std::shared_ptr<RewardedVideoDecision> Show(Handlers handlers, std::string earnedEvent = {});

    // For callers that show the video themselves.
    AdBridge::OnEarnedCallback EarnedCallback();
    AdBridge::OnAdClosedCallback ClosedCallback();

    Outcome outcome() const { return outcome_; }
    bool finished() const { return finished_; }

private:
    RewardedVideoDecision(Handlers handlers, std::string earnedEvent);

    void NoteEarned(); // any thread
    void NoteClosed(); // any thread
    void ApplyEarned();
    void ApplyClosed();
    void Settle(Outcome outcome);

    Handlers handlers_;
    std::string earnedEvent_;
    std::atomic<bool> earnedSeen_{ false };
    std::atomic<Outcome> outcome_{ Outcome::PENDING };
    bool finished_ = false;
};

} // namespace Vantrel
