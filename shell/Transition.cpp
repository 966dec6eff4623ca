/*
 * Wraps each effect in the same order of scene calls; with needLock set, the closing scene call
 * still runs under the lock.
 */
#include "shell/Transition.h"

#include <utility>

#include "shell/Scene.h"

namespace Vantrel {

engine::Routine Transition::TranslateOut(float duration, engine::Handle<engine::SceneObject> nextScene) {
    if (needLock) Scene::Lock();
    Scene::OnWillLeaveScene();
    co_await CoTransitionOut(duration);
    // The handle is resolved after the wait, because the next scene's object may change state
    // during the effect.
    Scene::OnDidLeaveScene(nextScene.get());
    if (needLock) Scene::Unlock();
}

engine::Routine Transition::TranslateIn(float duration, std::any param) {
    if (needLock) Scene::Lock();
    Scene::OnWillEnterScene(std::move(param));
    co_await CoTransitionIn(duration);
    Scene::OnDidEnterScene();
    if (needLock) Scene::Unlock();
}

}  // namespace Vantrel
