#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A frame that spans more runs than this skips the extra whole runs silently
// instead of showing each one (a long hitch must not stall the frame).
constexpr int kMaxLoopCrossingsPerMove = 64;

}  // namespace

void TweenNode::SetDelay(float seconds) {
    delay_ = std::max(0.0, static_cast<double>(seconds));
    delayLeft_ = delay_;
}

void TweenNode::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType = type;
}

float TweenNode::AdoptIntoSequence() {
    const float delay = static_cast<float>(delay_);
    delay_ = delayLeft_ = 0.0;
    if (loops_ < 0) loops_ = 1;
    nested_ = true;
    return delay;
}

double TweenNode::FullDuration() const {
    if (loops_ < 0) return -1.0;
    return Duration() * loops_;
}

double TweenNode::Position() const { return static_cast<double>(loopIndex_) * Duration() + timeInLoop_; }

void TweenNode::Fire(const Callback& callback) {
    if (!callback) return;
    // A copy, so that a callback may replace or drop itself while it runs.
    Callback copy = callback;
    copy();
}

void TweenNode::ReleaseResources() {
    onStart = onUpdate = onComplete = onKill = nullptr;
    target = TweenTarget();
}

template <class Move>
void TweenNode::Drive(Move&& move) {
    // No self-reference is taken: whoever drives a node holds it (the manager's
    // list, a collected id match, a handle, or the busy sequence that owns it), and
    // a dead node keeps its functions until it is no longer busy.
    if (!IsAlive()) return;
    ++busy_;
    if (!started_) {
        started_ = true;
        if (!Startup()) {
            Kill();
            EndBusy();
            return;
        }
        Fire(onStart);
    }
    if (IsAlive() && !completeRequested_) {
        move();
        if (IsAlive()) Fire(onUpdate);
        if (IsAlive()) FinishIfAtEnd();
    }
    EndBusy();
}

void TweenNode::Advance(double dt) {
    if (!IsAlive()) return;
    if (!TargetAlive()) {
        Kill();
        return;
    }
    if (delayLeft_ > 0.0) {
        if (dt < delayLeft_) {
            delayLeft_ -= dt;
            return;
        }
        dt -= delayLeft_;
        delayLeft_ = 0.0;
    }
    Drive([&] { PlayForward(dt, true); });
}

void TweenNode::Goto(double position, bool stepCallbacks) {
    Drive([&] {
        const double current = Position();
        if (position >= current) {
            PlayForward(position - current, stepCallbacks);
        } else {
            Rewind(position, stepCallbacks);
        }
    });
}

bool TweenNode::Complete(bool stepCallbacks) {
    if (!IsAlive() || loops_ < 0) return false;
    if (busy_ > 0) {
        // Asked from inside one of its own callbacks: finish once that returns.
        completeRequested_ = true;
        completeRequestCallbacks_ = stepCallbacks;
        return true;
    }
    delayLeft_ = 0.0;
    Drive([&] { PlayForward(std::max(0.0, FullDuration() - Position()), stepCallbacks); });
    return true;
}

void TweenNode::Kill() {
    if (killed_) return;
    killed_ = true;
    Fire(onKill);
    if (busy_ == 0) ReleaseResources();
}

void TweenNode::Discard() {
    if (killed_) return;
    killed_ = true;
    if (busy_ == 0) ReleaseResources();
}

void TweenNode::EndBusy() {
    if (--busy_ > 0) return;
    if (completeRequested_ && IsAlive()) {
        completeRequested_ = false;
        Complete(completeRequestCallbacks_);
        return;
    }
    if (killed_) ReleaseResources();
}

bool TweenNode::InLastLoop() const { return loops_ >= 0 && loopIndex_ >= loops_ - 1; }

void TweenNode::ShowLoopPoint(double timeInLoop, bool stepCallbacks) {
    const bool backwards = loopType == LoopType::Yoyo && (loopIndex_ % 2) != 0;
    Apply(backwards ? Duration() - timeInLoop : timeInLoop, stepCallbacks);
}

void TweenNode::PlayForward(double dt, bool stepCallbacks) {
    const double duration = Duration();
    if (duration <= 0.0) {
        // Nothing to play: one show of the end, and every loop is done.
        loopIndex_ = loops_ < 0 ? 0 : loops_ - 1;
        loops_ = std::max(loops_, 1);
        timeInLoop_ = 0.0;
        ShowLoopPoint(0.0, stepCallbacks);
        return;
    }
    int crossings = 0;
    double remaining = dt;
    while (IsAlive() && !completeRequested_) {
        const double room = duration - timeInLoop_;
        if (remaining < room || InLastLoop()) {
            timeInLoop_ = std::min(duration, timeInLoop_ + remaining);
            ShowLoopPoint(timeInLoop_, stepCallbacks);
            return;
        }
        remaining -= room;
        timeInLoop_ = duration;
        ShowLoopPoint(duration, stepCallbacks);
        if (!IsAlive() || completeRequested_) return;
        if (++crossings >= kMaxLoopCrossingsPerMove) {
            // Skip whole runs, keeping the parity that decides a yoyo's direction.
            std::int64_t skip = static_cast<std::int64_t>(remaining / duration);
            if (loops_ >= 0) skip = std::min<std::int64_t>(skip, loops_ - 1 - loopIndex_ - 1);
            skip -= skip % 2;
            if (skip > 0) {
                loopIndex_ += skip;
                remaining -= static_cast<double>(skip) * duration;
            }
        }
        ++loopIndex_;
        if (loops_ < 0) loopIndex_ %= 2;
        timeInLoop_ = 0.0;
        reachedEnd_ = false;
        if (loopType == LoopType::Restart) OnRestartLoop();
    }
}

void TweenNode::Rewind(double position, bool stepCallbacks) {
    const double duration = Duration();
    std::int64_t index = 0;
    if (duration > 0.0) {
        index = static_cast<std::int64_t>(std::floor(position / duration));
        if (loops_ >= 0) index = std::min<std::int64_t>(index, loops_ - 1);
        index = std::max<std::int64_t>(index, 0);
    }
    loopIndex_ = index;
    timeInLoop_ = std::clamp(position - static_cast<double>(index) * duration, 0.0, std::max(duration, 0.0));
    reachedEnd_ = false;
    ShowLoopPoint(timeInLoop_, stepCallbacks);
}

void TweenNode::FinishIfAtEnd() {
    if (!InLastLoop() || timeInLoop_ < Duration()) return;
    if (nested_) {
        // A child can be rewound and replayed by its sequence: it completes each
        // time it reaches its end anew and stays alive.
        if (!reachedEnd_) {
            reachedEnd_ = true;
            Fire(onComplete);
        }
        return;
    }
    completed_ = true;
    Fire(onComplete);
    Kill();
}

}  // namespace engine
