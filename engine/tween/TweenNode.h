// The running state shared by every kind of tween: delay, loops, play position,
// callbacks, id and target. Value tweens (Tweener) and sequences (SequenceNode)
// derive from it and only say how to capture their start and how to show one
// point of a run. Tweens owns the top-level nodes and steps them once a frame;
// a sequence owns and drives its children. Game code never sees this class: it
// holds Tween or Sequence handles.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class TweenNode {
public:
    using Callback = std::function<void()>;

    virtual ~TweenNode() = default;

    // --- settings (read when the node starts; callbacks may change at any time) ---
    TweenId id;
    TweenTarget target;
    Ease ease = Ease::OutQuad;
    float overshootOrAmplitude = kDefaultOvershoot;
    float period = kDefaultPeriod;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool paused = false;  // a paused top-level node is not stepped
    Callback onStart, onUpdate, onComplete, onKill;

    void SetDelay(float seconds);
    float Delay() const { return static_cast<float>(delay_); }
    // `count` runs; -1 (or any negative count) runs without end, 0 counts as 1.
    void SetLoops(int count, LoopType type);
    int Loops() const { return loops_; }
    // Hands the node to a sequence: returns the delay, which the sequence turns
    // into an offset; an endless child runs once.
    float AdoptIntoSequence();

    // --- kind-specific settings; a kind that has no use for one ignores it ---
    virtual void SetRelative(bool relative) { (void)relative; }
    virtual void MakeFrom(bool relative) { (void)relative; }

    // --- state ---
    bool IsNested() const { return nested_; }
    bool IsStarted() const { return started_; }
    bool IsComplete() const { return completed_; }
    bool IsKilled() const { return killed_; }
    bool IsAlive() const { return !killed_ && !completed_; }
    // Length of one run, without delay or loops.
    virtual double Duration() const = 0;
    // Length of all runs; negative for endless loops.
    double FullDuration() const;
    // Time played since the end of the delay (within the current run's loop count).
    double Position() const;

    // --- driving ---
    // One frame of a top-level node: consumes the delay, then plays on by dt.
    void Advance(double dt);
    // Moves the play position (time since the end of the delay) to `position`,
    // showing on the way every point where something starts, ends or fires.
    // `stepCallbacks` false drops the callback steps of sequences crossed.
    void Goto(double position, bool stepCallbacks);
    // Jumps to the end; endless loops have none and ignore it. Returns whether
    // the node completed (or will, when asked from inside its own callback).
    bool Complete(bool stepCallbacks);
    // Ends the node where it stands; OnKill fires once.
    void Kill();
    // Ends the node without any callback (the world it works on is being torn down).
    void Discard();

protected:
    // First show of the node: capture start values. Returns false when the
    // target is gone.
    virtual bool Startup() = 0;
    // Shows the point `localTime` (0..Duration()) of a run, which may lie before
    // or after the point shown last (yoyo runs and rewinds go backwards).
    virtual void Apply(double localTime, bool stepCallbacks) = 0;
    // A restart loop begins: a sequence puts its children back to their start.
    virtual void OnRestartLoop() {}
    // Drops what the node holds (functions, captured objects) once it is dead.
    virtual void ReleaseResources();

    static void Fire(const Callback& callback);
    bool TargetAlive() const { return !target.IsSet() || target.IsAlive(); }

private:
    template <class Move>
    void Drive(Move&& move);
    void PlayForward(double dt, bool stepCallbacks);
    void Rewind(double position, bool stepCallbacks);
    void ShowLoopPoint(double timeInLoop, bool stepCallbacks);
    bool InLastLoop() const;
    void FinishIfAtEnd();
    void EndBusy();

    double delay_ = 0.0;
    double delayLeft_ = 0.0;
    int loops_ = 1;
    std::int64_t loopIndex_ = 0;
    double timeInLoop_ = 0.0;
    bool nested_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool reachedEnd_ = false;
    int busy_ = 0;
    bool completeRequested_ = false;
    bool completeRequestCallbacks_ = false;
};

}  // namespace engine
