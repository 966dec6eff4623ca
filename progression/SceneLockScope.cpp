/*
 * Takes the scene lock on construction and gives it back on destruction.
 */
#include "progression/SceneLockScope.h"

#include "shell/Scene.h"

namespace Vantrel {

SceneLockScope::SceneLockScope() { Scene::Lock(); }

SceneLockScope::~SceneLockScope() { Scene::Unlock(); }

}  // namespace Vantrel
