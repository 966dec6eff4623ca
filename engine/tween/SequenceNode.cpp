#include "engine/tween/SequenceNode.h"

#include <algorithm>
#include <utility>

namespace engine {

// A sequence inside another is complete: that also rules out cycles of sequences.
bool SequenceNode::CanEdit() const { return !IsStarted() && IsAlive() && !IsNested(); }

bool SequenceNode::Take(const std::shared_ptr<TweenNode>& child, double at) {
    if (!CanEdit() || !child || child.get() == this || child->IsNested() || child->IsStarted() ||
        !child->IsAlive()) {
        return false;
    }
    const double start = std::max(0.0, at) + child->AdoptIntoSequence();
    const double end = start + child->FullDuration();
    entries_.push_back({child, nullptr, start, end});
    lastChildStart_ = std::max(0.0, at);
    duration_ = std::max(duration_, end);
    return true;
}

bool SequenceNode::Append(const std::shared_ptr<TweenNode>& child) { return Take(child, duration_); }

bool SequenceNode::Join(const std::shared_ptr<TweenNode>& child) { return Take(child, lastChildStart_); }

bool SequenceNode::Insert(double time, const std::shared_ptr<TweenNode>& child) { return Take(child, time); }

bool SequenceNode::AppendInterval(double seconds) {
    if (!CanEdit()) return false;
    duration_ += std::max(0.0, seconds);
    return true;
}

bool SequenceNode::PrependInterval(double seconds) {
    if (!CanEdit()) return false;
    const double shift = std::max(0.0, seconds);
    for (Entry& entry : entries_) {
        entry.start += shift;
        entry.end += shift;
    }
    lastChildStart_ += shift;
    duration_ += shift;
    return true;
}

bool SequenceNode::AppendCallback(Callback callback) {
    return InsertCallback(duration_, std::move(callback));
}

bool SequenceNode::InsertCallback(double time, Callback callback) {
    if (!CanEdit()) return false;
    time = std::max(0.0, time);
    entries_.push_back({nullptr, std::move(callback), time, time});
    duration_ = std::max(duration_, time);
    return true;
}

bool SequenceNode::Startup() {
    if (!TargetAlive()) return false;
    boundaries_.clear();
    for (const Entry& entry : entries_) {
        boundaries_.push_back(entry.start);
        boundaries_.push_back(entry.end);
    }
    std::sort(boundaries_.begin(), boundaries_.end());
    boundaries_.erase(std::unique(boundaries_.begin(), boundaries_.end()), boundaries_.end());
    return true;
}

void SequenceNode::Apply(double localTime, bool stepCallbacks) {
    const bool forwards = !shownAny_ || localTime >= shown_;
    if (forwards) {
        // Every boundary after the point shown last, up to the new point.
        auto it = shownAny_ ? std::upper_bound(boundaries_.begin(), boundaries_.end(), shown_)
                            : boundaries_.begin();
        for (; it != boundaries_.end() && *it < localTime && IsAlive(); ++it)
            ShowPoint(*it, true, stepCallbacks);
    } else {
        auto it = std::lower_bound(boundaries_.begin(), boundaries_.end(), shown_);
        while (it != boundaries_.begin() && IsAlive()) {
            --it;
            if (*it <= localTime) break;
            ShowPoint(*it, false, stepCallbacks);
        }
    }
    if (IsAlive()) ShowPoint(localTime, forwards, stepCallbacks);
}

void SequenceNode::ShowPoint(double time, bool forwards, bool stepCallbacks) {
    const double from = shown_;
    const bool firstShow = !shownAny_;
    shown_ = time;
    shownAny_ = true;
    if (forwards) {
        for (std::size_t i = 0; i < entries_.size() && IsAlive(); ++i) {
            ShowEntry(entries_[i], from, time, true, firstShow, stepCallbacks);
        }
    } else {
        // Backwards the later entries go first, so that where two children drive
        // the same value the earlier one has the last word, as it had going forwards.
        for (std::size_t i = entries_.size(); i-- > 0 && IsAlive();) {
            ShowEntry(entries_[i], from, time, false, firstShow, stepCallbacks);
        }
    }
}

void SequenceNode::ShowEntry(const Entry& entry, double from, double time, bool forwards, bool firstShow,
                             bool stepCallbacks) {
    if (!entry.node) {
        // A step fires when the point moves onto or past it: forwards in (from, time]
        // (its very first show includes 0), backwards in [time, from).
        const bool crossed = forwards ? (entry.start <= time && (firstShow || entry.start > from))
                                      : (entry.start >= time && entry.start < from);
        if (crossed && stepCallbacks) Fire(entry.callback);
        return;
    }
    // Entries stay put while the sequence plays (it is busy, so nothing is released).
    TweenNode* child = entry.node.get();
    if (!child->IsAlive()) return;
    if (forwards) {
        if (time < entry.start) return;
        const double local = std::min(time, entry.end) - entry.start;
        if (child->IsStarted() && child->Position() >= local) return;
        child->Goto(local, stepCallbacks);
    } else {
        if (!child->IsStarted()) return;
        const double local = std::clamp(time - entry.start, 0.0, entry.end - entry.start);
        if (child->Position() <= local) return;
        child->Goto(local, stepCallbacks);
    }
}

void SequenceNode::OnRestartLoop() {
    // Back to the start without firing anything; the new run replays from 0.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        const std::shared_ptr<TweenNode> child = entries_[i].node;
        if (child && child->IsStarted() && child->IsAlive()) child->Goto(0.0, false);
    }
    shown_ = 0.0;
    shownAny_ = false;
}

void SequenceNode::ReleaseResources() {
    entries_.clear();
    boundaries_.clear();
    TweenNode::ReleaseResources();
}

}  // namespace engine
