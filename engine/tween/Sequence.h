// Builds and holds a tween sequence: a timeline of tweens, gaps and callbacks
// that plays as one tween (ids, loops, callbacks and Complete/Kill apply to the
// whole). Build it in the frame it is created; it starts with the next step.
//   auto seq = Sequence::Create();
//   seq.Append(Tween::Scale(obj, 1.2f, 0.1f)).AppendInterval(0.2f).AppendCallback([] { ... });
// A tween given to a sequence belongs to it: ids and kills of its own no longer
// apply, and it must not have started yet.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    // After everything placed so far.
    template <class S>
    Sequence& Append(const TweenHandle<S>& child) {
        return Edit([&](SequenceNode& s) { return s.Append(child.Node()); });
    }
    // At the same time as the tween placed last.
    template <class S>
    Sequence& Join(const TweenHandle<S>& child) {
        return Edit([&](SequenceNode& s) { return s.Join(child.Node()); });
    }
    // At `time` seconds from the sequence's start.
    template <class S>
    Sequence& Insert(float time, const TweenHandle<S>& child) {
        return Edit([&](SequenceNode& s) { return s.Insert(time, child.Node()); });
    }
    Sequence& AppendInterval(float seconds);
    // Shifts everything placed so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    explicit Sequence(const std::shared_ptr<SequenceNode>& node) : TweenHandle(node) {}
    // Logs a warning when the sequence refuses the change.
    template <class F>
    Sequence& Edit(F&& change) {
        const auto node = std::static_pointer_cast<SequenceNode>(Node());
        if (!node || !change(*node)) WarnRefused();
        return *this;
    }
    static void WarnRefused();
};

}  // namespace engine
