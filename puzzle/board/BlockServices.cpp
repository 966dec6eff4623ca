/*
 * Forwards each request to an installed callback, or gives a neutral answer when that callback is
 * empty. The callbacks live in one process-wide state; the two install calls merge into it and a
 * reset replaces it whole. A request looks its callback up at the moment of the call, so installs
 * may come in any order and count from the next request on.
 */
#include "puzzle/board/BlockServices.h"

#include <utility>

#include "engine/core/HookSet.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace puzzle {

namespace {

struct State {
    BlockServices::Hooks hooks;
    BlockServices::SceneHooks scene;
    bool boosterNoted = false;
};

State& Current()
{
    // Built on the first call, so a hook installed during static initialisation already finds it.
    static State state;
    // The static makes this registration happen once, on first use, however often the state is
    // read.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&BlockServices::Reset);
    return state;
}

void NoteOnce(bool& noted, const char* line)
{
    if (!noted) {
        noted = true;
        engine::Log::Info(line);
    }
}

} // namespace

void BlockServices::Install(Hooks hooks)
{
    State& state = Current();
    engine::ReplaceWhenSet(state.hooks.isBoosterArmed, hooks.isBoosterArmed);
    engine::ReplaceWhenSet(state.hooks.forEachQuest, hooks.forEachQuest);
}

void BlockServices::InstallScene(SceneHooks hooks)
{
    State& state = Current();
    engine::ReplaceWhenSet(state.scene.sceneCamera, hooks.sceneCamera);
    engine::ReplaceWhenSet(state.scene.bounds, hooks.bounds);
    engine::ReplaceWhenSet(state.scene.playSound, hooks.playSound);
}

void BlockServices::Reset()
{
    // This also clears boosterNoted, so the missing-hook line can be logged again after a reset.
    Current() = State{};
}

bool BlockServices::IsBoosterArmed()
{
    State& state = Current();
    if (!state.hooks.isBoosterArmed) {
        NoteOnce(state.boosterNoted, "BlockServices: no booster state installed, no booster is armed");
        return false;
    }
    return state.hooks.isBoosterArmed();
}

void BlockServices::ForEachQuest(const QuestVisitor& visit)
{
    State& state = Current();
    if (state.hooks.forEachQuest) {
        state.hooks.forEachQuest(visit);
    }
}

engine::Camera* BlockServices::SceneCamera()
{
    const auto& hook = Current().scene.sceneCamera;
    return hook ? hook() : nullptr;
}

engine::Rect BlockServices::Bounds(const engine::SceneObject& object)
{
    const auto& hook = Current().scene.bounds;
    return hook ? hook(object) : engine::Rect{};
}

void BlockServices::PlaySound(std::string_view clip, bool loop, float pitch)
{
    if (const auto& hook = Current().scene.playSound) {
        hook(clip, loop, pitch);
    }
}

} // namespace puzzle
