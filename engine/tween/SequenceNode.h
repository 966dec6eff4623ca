// A timeline of tweens and callbacks: children placed at times (appended one
// after another, inserted at a time, joined to the last one), gaps and callback
// steps. Showing a point of the timeline moves every child that has begun to its
// own local time, passing through each start, end and callback time on the way
// so that events fire in time order even across a long frame. Built through the
// Sequence handle; stepped like any node.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class SequenceNode final : public TweenNode {
public:
    // Each returns false (and changes nothing) once the sequence has started or is
    // nested, or when the child cannot be taken (already started, nested, dead).
    bool Append(const std::shared_ptr<TweenNode>& child);
    bool Join(const std::shared_ptr<TweenNode>& child);
    bool Insert(double time, const std::shared_ptr<TweenNode>& child);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(Callback callback);
    bool InsertCallback(double time, Callback callback);

    double Duration() const override { return duration_; }

protected:
    bool Startup() override;
    void Apply(double localTime, bool stepCallbacks) override;
    void OnRestartLoop() override;
    void ReleaseResources() override;

private:
    // A child tween, or a callback step (no node; start and end are its time).
    // Entries that meet at one time act in the order they were placed.
    struct Entry {
        std::shared_ptr<TweenNode> node;
        Callback callback;
        double start;
        double end;
    };

    bool CanEdit() const;
    bool Take(const std::shared_ptr<TweenNode>& child, double at);
    void ShowPoint(double time, bool forwards, bool stepCallbacks);
    void ShowEntry(const Entry& entry, double from, double time, bool forwards, bool firstShow,
                   bool stepCallbacks);

    std::vector<Entry> entries_;
    std::vector<double> boundaries_;  // every time where something starts, ends or fires
    double duration_ = 0.0;
    double lastChildStart_ = 0.0;
    double shown_ = 0.0;
    bool shownAny_ = false;  // nothing shown yet in this run: steps at 0 are still ahead
};

}  // namespace engine
