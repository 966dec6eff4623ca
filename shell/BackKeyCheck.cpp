/*
 * Turns back-key releases into Scene::Escape calls at a limited rate. Subscribe adds one
 * input-phase hook, which runs OnInputUpdate each frame, and Unsubscribe removes it. The hook id
 * and the elapsed time live in a single function-local static shared by all the methods.
 */
#include "shell/BackKeyCheck.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "shell/Scene.h"

namespace Vantrel {
namespace {

struct CheckState {
    std::optional<engine::FrameLoop::HookId> hook;
    float passTime = 0;
};

CheckState& State() {
    static CheckState state;
    return state;
}

}  // namespace

void BackKeyCheck::Subscribe() {
    // Dropping the old hook first keeps a repeated call from running the check twice per frame;
    // passTime carries over.
    Unsubscribe();
    // Input installs its own input-phase hook first, so this one reads the keys of this frame.
    engine::Input::Install();
    State().hook = engine::FrameLoop::AddHook(engine::FramePhase::Input, [] { OnInputUpdate(); });
}

void BackKeyCheck::Unsubscribe() {
    CheckState& state = State();
    if (!state.hook) return;
    engine::FrameLoop::RemoveHook(*state.hook);
    state.hook.reset();
}

bool BackKeyCheck::subscribed() { return State().hook.has_value(); }

float BackKeyCheck::passTime() { return State().passTime; }

void BackKeyCheck::OnInputUpdate() {
    CheckState& state = State();
    state.passTime += engine::Time::deltaTime();
    if (Scene::IsLocked() || !engine::Input::BackReleased()) return;
    // A release that comes too early is dropped without restarting the count. As passTime starts
    // at 0, the first release has to wait out the interval too.
    if (state.passTime < Scene::ESCAPE_TIME_INTERVAL) return;
    // The count restarts before Escape runs, so code called from there already sees the new value.
    state.passTime = 0;
    Scene::Escape();
}

}  // namespace Vantrel
