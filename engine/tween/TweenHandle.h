// The settings and queries shared by Tween and Sequence handles. A handle is a
// weak reference to a running node: every setter returns the handle for chaining,
// and a handle whose tween has ended reads as inactive and ignores its setters,
// so game code may keep one around ("the running page tween") without care.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenNode.h"

namespace engine {

template <class Self>
class TweenHandle {
public:
    Self& SetEase(Ease ease) {
        return Set([&](TweenNode& n) { n.ease = ease; });
    }
    // Back eases: overshoot; elastic eases: amplitude.
    Self& SetEase(Ease ease, float overshootOrAmplitude) {
        return Set([&](TweenNode& n) {
            n.ease = ease;
            n.overshootOrAmplitude = overshootOrAmplitude;
        });
    }
    // Elastic eases: amplitude and period (seconds; 0 = three tenths of the duration).
    Self& SetEase(Ease ease, float amplitude, float period) {
        return Set([&](TweenNode& n) {
            n.ease = ease;
            n.overshootOrAmplitude = amplitude;
            n.period = period;
        });
    }
    Self& SetId(TweenId id) {
        return Set([&](TweenNode& n) { n.id = std::move(id); });
    }
    // The object the tween works on: it is killed when the object is gone, and
    // Tweens::Complete(object) / Kill(object) find it.
    Self& SetTarget(Object& object) {
        return Set([&](TweenNode& n) { n.target = TweenTarget(object); });
    }
    Self& SetDelay(float seconds) {
        return Set([&](TweenNode& n) { n.SetDelay(seconds); });
    }
    // `count` runs (-1: without end), each restarting or going back and forth.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Set([&](TweenNode& n) { n.SetLoops(count, type); });
    }
    // The end value is an offset from the start.
    Self& SetRelative(bool relative = true) {
        return Set([&](TweenNode& n) { n.SetRelative(relative); });
    }
    // Plays from the given value (or the current one plus it, when relative) back to
    // the current value; the target shows the given value at once.
    Self& From(bool relative = false) {
        return Set([&](TweenNode& n) { n.MakeFrom(relative); });
    }
    // Plays on real time, also while the time scale is 0.
    Self& SetIgnoreTimeScale(bool ignore = true) {
        return Set([&](TweenNode& n) { n.ignoreTimeScale = ignore; });
    }

    Self& OnStart(std::function<void()> f) {
        return Set([&](TweenNode& n) { n.onStart = std::move(f); });
    }
    Self& OnUpdate(std::function<void()> f) {
        return Set([&](TweenNode& n) { n.onUpdate = std::move(f); });
    }
    Self& OnComplete(std::function<void()> f) {
        return Set([&](TweenNode& n) { n.onComplete = std::move(f); });
    }
    Self& OnKill(std::function<void()> f) {
        return Set([&](TweenNode& n) { n.onKill = std::move(f); });
    }

    // Holds the tween where it stands (it stays active) until Play.
    Self& Pause() {
        return Set([](TweenNode& n) { n.paused = true; });
    }
    Self& Play() {
        return Set([](TweenNode& n) { n.paused = false; });
    }
    bool IsPlaying() const {
        const auto n = Node();
        return n && n->IsAlive() && !n->paused;
    }

    // Running (or waiting for its delay, or held by a running sequence).
    bool IsActive() const {
        const auto n = Node();
        return n && n->IsAlive();
    }
    bool IsComplete() const {
        const auto n = Node();
        return n && n->IsComplete();
    }
    // One run, or all runs with `includeLoops` (negative for endless loops).
    float Duration(bool includeLoops = true) const {
        const auto n = Node();
        if (!n) return 0.0f;
        return static_cast<float>(includeLoops ? n->FullDuration() : n->Duration());
    }
    // Time played since the end of the delay.
    float Elapsed() const {
        const auto n = Node();
        return n ? static_cast<float>(n->Position()) : 0.0f;
    }

    // Jumps to the end (see Tweens::Complete). Returns whether it completed.
    bool Complete(bool withCallbacks = false) {
        const auto n = Node();
        return n && !n->IsNested() && n->Complete(withCallbacks);
    }
    // Ends the tween, first completing it when `complete`.
    void Kill(bool complete = false) {
        const auto n = Node();
        if (!n || n->IsNested()) return;
        if (complete) n->Complete(false);
        n->Kill();
    }

    // The node behind the handle; empty once it has ended. For the engine's own use.
    std::shared_ptr<TweenNode> Node() const { return node_.lock(); }

protected:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<TweenNode>& node) : node_(node) {}

private:
    template <class F>
    Self& Set(F&& change) {
        if (const auto n = Node(); n && n->IsAlive()) change(*n);
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<TweenNode> node_;
};

}  // namespace engine
