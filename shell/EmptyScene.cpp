/*
 * Loads the play scene from inside the consent callback, which captures nothing and so does not
 * need this component alive.
 */
#include "shell/EmptyScene.h"

#include "engine/core/EngineScenes.h"
#include "shell/AdsShellServices.h"
#include "shell/NativeActivityIndicator.h"

namespace Vantrel {

void EmptyScene::Start() {
    AdsShellServices::ConsentBegin([] {
        engine::EngineScenes::Load(kPlayEngineScene);
        NativeActivityIndicator::Start();
    });
}

}  // namespace Vantrel
