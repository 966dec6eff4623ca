// The tween manager: owns every running top-level tween and sequence, steps them
// once a frame in the frame loop's Tweens phase (the hook is added when the first
// tween is made), and finds them again by id for completing and killing. Tweens
// made while it steps start with the next frame. Game code uses it as a static
// facade: Tweens::Complete("BGM_Fade_0"), Tweens::Kill(obj), Tweens::CompleteAll().
// Main thread only, like the objects tweens work on.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/tween/TweenId.h"

namespace engine {

class TweenNode;

class Tweens {
public:
    // Plays every tween on by one frame: scaled time, or unscaled time for tweens
    // that ignore the time scale. The frame loop calls it; tests may call it.
    static void Step(float scaledDeltaTime, float unscaledDeltaTime);

    // Jumps the running tweens of `id` to their end; OnComplete fires. Callback
    // steps of sequences that are still ahead run only `withCallbacks`. Endless
    // loops have no end and are left alone. Returns how many completed.
    static int Complete(const TweenId& id, bool withCallbacks = false);
    // Ends the running tweens of `id` where they stand (first completing them when
    // `complete`); OnKill fires. Returns how many were killed.
    static int Kill(const TweenId& id, bool complete = false);
    static int CompleteAll(bool withCallbacks = false);
    static int KillAll(bool complete = false);
    // Whether any tween of `id` is running (delays included).
    static bool IsTweening(const TweenId& id);
    // Running top-level tweens and sequences.
    static std::size_t ActiveCount();

    // Takes a new node into the manager (the Tween and Sequence factories do).
    static void Add(const std::shared_ptr<TweenNode>& node);
};

}  // namespace engine
