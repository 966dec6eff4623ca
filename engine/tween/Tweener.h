// A tween of one value through a getter and a setter: captures the start when it
// starts (after its delay), then writes the eased blend towards the end value on
// every step. Relative ends are added to the start; a "from" tween swaps the two
// and shows its start at once. Made by the Tween factories, stepped by Tweens or
// by the sequence that holds it.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenValue.h"

namespace engine {

template <class T>
class Tweener final : public TweenNode {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Adjusts the end once the start is known (the shortest way round for rotations).
    using Prepare = std::function<void(const T& start, T& end)>;

    Tweener(Getter getter, Setter setter, const T& end, float duration)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end),
          duration_(duration > 0.0f ? duration : 0.0f) {}

    // A tween between two given values; the getter is never read.
    void FixStart(const T& start) {
        start_ = start;
        startFixed_ = true;
    }
    void SetPrepare(Prepare prepare) { prepare_ = std::move(prepare); }

    void SetRelative(bool relative) override {
        if (!IsStarted() && !isFrom_) relative_ = relative;
    }

    void MakeFrom(bool relative) override {
        if (IsStarted() || isFrom_ || !getter_ || !TargetAlive()) return;
        const T current = getter_();
        const T from = relative ? TweenValue<T>::Add(current, end_) : end_;
        isFrom_ = true;
        relative_ = false;
        end_ = current;
        FixStart(from);
        setter_(from);
    }

    double Duration() const override { return duration_; }

protected:
    bool Startup() override {
        if (!TargetAlive()) return false;
        if (!startFixed_) start_ = getter_ ? getter_() : end_;
        if (relative_) end_ = TweenValue<T>::Add(start_, end_);
        if (prepare_) prepare_(start_, end_);
        return true;
    }

    void Apply(double localTime, bool) override {
        if (!setter_ || !TargetAlive()) return;
        const float progress = duration_ > 0.0
                                   ? EaseValue(ease, static_cast<float>(localTime / duration_),
                                               static_cast<float>(duration_), overshootOrAmplitude, period)
                                   : 1.0f;
        setter_(TweenValue<T>::Lerp(start_, end_, progress));
    }

    void ReleaseResources() override {
        getter_ = nullptr;
        setter_ = nullptr;
        prepare_ = nullptr;
        TweenNode::ReleaseResources();
    }

private:
    Getter getter_;
    Setter setter_;
    Prepare prepare_;
    T start_{};
    T end_;
    double duration_;
    bool startFixed_ = false;
    bool relative_ = false;
    bool isFrom_ = false;
};

}  // namespace engine
