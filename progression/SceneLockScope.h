// Locks the scene for as long as it lives. A frame-stepped routine that holds one releases
// the lock however it ends: finished, stopped, or cut off with its owner (a scene change, a
// closed popup), since the routine's frame and its locals are destroyed then.
#pragma once

namespace Vantrel {

class SceneLockScope {
public:
    SceneLockScope();
    ~SceneLockScope();
    SceneLockScope(const SceneLockScope&) = delete;
    SceneLockScope& operator=(const SceneLockScope&) = delete;
};

}  // namespace Vantrel
