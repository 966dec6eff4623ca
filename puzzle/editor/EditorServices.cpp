/*
 * Forwards the editor's requests to hooks kept in one function-local store, which Install fills
 * piece by piece and Reset empties. Each request looks its hook up afresh, and when the hook is
 * unset it falls back to an empty rectangle, a null pointer, no action or false.
 */
#include "puzzle/editor/EditorServices.h"

#include <utility>

#include "engine/core/HookSet.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace puzzle {

namespace {

EditorServices::Hooks& Installed()
{
    static EditorServices::Hooks hooks;
    // The initialiser of a local static runs once, so Reset is registered a single time, at the
    // first use of the store.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&EditorServices::Reset);
    return hooks;
}

} // namespace

void EditorServices::Install(Hooks hooks)
{
    Hooks& installed = Installed();
    // Each hook is merged by its own line; a field added to Hooks needs one here too, or Install
    // drops it.
    engine::ReplaceWhenSet(installed.bounds, hooks.bounds);
    engine::ReplaceWhenSet(installed.instantSaveMigration, hooks.instantSaveMigration);
    engine::ReplaceWhenSet(installed.deserializeGame, hooks.deserializeGame);
    engine::ReplaceWhenSet(installed.changeScene, hooks.changeScene);
}

void EditorServices::Reset()
{
    Installed() = Hooks{};
}

engine::Rect EditorServices::Bounds(const engine::SceneObject& object)
{
    const auto& hook = Installed().bounds;
    return hook ? hook(object) : engine::Rect{};
}

void EditorServices::InstantSaveMigration()
{
    if (const auto& hook = Installed().instantSaveMigration) {
        hook();
    }
}

std::shared_ptr<Data::InstantSave> EditorServices::DeserializeGame()
{
    const auto& hook = Installed().deserializeGame;
    return hook ? hook() : nullptr;
}

bool EditorServices::ChangeScene(const std::string& scene, std::any param)
{
    const auto& hook = Installed().changeScene;
    if (!hook) {
        engine::Log::Error("EditorServices: no scene manager installed; " + scene + " is not entered");
        return false;
    }
    return hook(scene, std::move(param));
}

} // namespace puzzle
