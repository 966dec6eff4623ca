/*
 * Passes edits of a sequence on to its SequenceNode, which decides whether to accept them. Create
 * registers the new node with Tweens, and a refused edit logs a warning while the call chain goes
 * on.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

Sequence Sequence::Create() {
    auto node = std::make_shared<SequenceNode>();
    Tweens::Add(node);
    return Sequence(node);
}

Sequence& Sequence::AppendInterval(float seconds) {
    return Edit([&](SequenceNode& s) { return s.AppendInterval(seconds); });
}

Sequence& Sequence::PrependInterval(float seconds) {
    return Edit([&](SequenceNode& s) { return s.PrependInterval(seconds); });
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Moving the callback out is sound because Edit runs the change at most once.
    return Edit([&](SequenceNode& s) { return s.AppendCallback(std::move(callback)); });
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    return Edit([&](SequenceNode& s) { return s.InsertCallback(time, std::move(callback)); });
}

// Edit also comes here when the handle has no node.
void Sequence::WarnRefused() {
    Log::Warning(
        "Sequence: change refused (the sequence or the tween has already started, ended or is nested)");
}

}  // namespace engine
