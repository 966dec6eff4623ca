/*
 * Connects the puzzle board to the shell through callbacks that forward to Scene and
 * VTSoundHelper. Scene is asked at each call, not at installation, so the camera follows scene
 * changes.
 */
#include "shell/BoardShellHooks.h"

#include "puzzle/board/BlockServices.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

void BoardShellHooks::Install()
{
    puzzle::BlockServices::SceneHooks hooks;
    hooks.sceneCamera = [] { return Scene::SceneCamera(); };
    hooks.bounds = [](const engine::SceneObject& object) { return Scene::GetBound(object); };
    hooks.playSound = [](std::string_view clip, bool loop, float pitch) { VTSoundHelper::Play(clip, loop, pitch); };
    puzzle::BlockServices::InstallScene(std::move(hooks));
}

} // namespace Vantrel
