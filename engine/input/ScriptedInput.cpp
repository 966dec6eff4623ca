/*
 * Replays queued input steps through Input's Feed calls. The public calls only append steps; a
 * source registered with Input hands over the due ones when asked, counting down the wait of the
 * front step. The queue and the pending wait are shared by the whole program, so scripts added
 * from different places play one after another.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <deque>

#include "engine/input/Input.h"

namespace engine {

namespace {

struct Step {
    enum class Kind { Press, Move, Release, KeyDown, KeyUp };
    Kind kind;
    Vec2 position;
    int key = 0;
    int wait = 0;  // frames after the step before it
};

std::deque<Step> steps;
int pendingWait = 0;

// For a press followed by a release with wait 2, the first call feeds the press and lowers the
// wait to 1, the second lowers it to 0 and returns, and the third feeds the release, two frames
// after the press.
void ApplyDueSteps() {
    if (!steps.empty() && steps.front().wait > 0) {
        --steps.front().wait;
        return;
    }
    while (!steps.empty() && steps.front().wait == 0) {
        // Copied and popped before it is fed, so the step stays valid even if the queue changes
        // during the call.
        const Step step = steps.front();
        steps.pop_front();
        switch (step.kind) {
            case Step::Kind::Press: Input::FeedPointerDown(step.position); break;
            case Step::Kind::Move: Input::FeedPointerMove(step.position); break;
            case Step::Kind::Release: Input::FeedPointerUp(step.position); break;
            case Step::Kind::KeyDown: Input::FeedKeyDown(step.key); break;
            case Step::Kind::KeyUp: Input::FeedKeyUp(step.key); break;
        }
    }
    if (!steps.empty()) --steps.front().wait;
}

// Input asks this source for the due steps each frame; it joins Input with the first step.
class ScriptSource final : public InputSource {
public:
    void FeedDueEvents() override { ApplyDueSteps(); }
    void Clear() override { ScriptedInput::Clear(); }
};

ScriptSource source;

void Add(Step step) {
    static const bool joined = (Input::AddSource(source), true);
    (void)joined;
    // The wait goes to this step alone. A Wait with no step after it stays pending until the next
    // Add or Clear, and idle() does not count it.
    step.wait = pendingWait;
    pendingWait = 0;
    steps.push_back(step);
}

}  // namespace

void ScriptedInput::Press(Vec2 screen) { Add({Step::Kind::Press, screen}); }
void ScriptedInput::Move(Vec2 screen) { Add({Step::Kind::Move, screen}); }
void ScriptedInput::Release(Vec2 screen) { Add({Step::Kind::Release, screen}); }
void ScriptedInput::KeyDown(int keyCode) { Add({Step::Kind::KeyDown, {}, keyCode}); }
void ScriptedInput::KeyUp(int keyCode) { Add({Step::Kind::KeyUp, {}, keyCode}); }
void ScriptedInput::Wait(int frames) { pendingWait += std::max(0, frames); }

void ScriptedInput::Tap(Vec2 screen) {
    Press(screen);
    Wait(1);
    Release(screen);
}

void ScriptedInput::Drag(Vec2 from, Vec2 to, int frames) {
    // At least one frame, as the count divides below. From x 0 to 100 in 4 frames the moves land
    // on 25, 50, 75 and 100.
    frames = std::max(1, frames);
    Press(from);
    for (int i = 1; i <= frames; ++i) {
        Wait(1);
        Move(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    }
    Wait(1);
    Release(to);
}

void ScriptedInput::Back() {
    KeyDown(Input::kKeyEscape);
    Wait(1);
    KeyUp(Input::kKeyEscape);
}

bool ScriptedInput::idle() { return steps.empty(); }

void ScriptedInput::Clear() {
    steps.clear();
    pendingWait = 0;
}

}  // namespace engine
