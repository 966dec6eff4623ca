// A light value naming one loaded engine scene (a set of root objects built by a registered
// scene builder). It reads as invalid once that scene is unloaded. Obtain one from
// EngineScenes (GetActive, GetByName) or SceneObject::scene().
#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

class EngineScene {
public:
    EngineScene() = default;
    explicit EngineScene(int handle) : handle_(handle) {}

    // Loaded now (or the keep-across-loads scene).
    bool IsValid() const;
    // Empty for an invalid scene.
    std::string name() const;
    // Root objects in sibling order; empty for an invalid scene.
    std::vector<SceneObject*> GetRootObjects() const;
    int rootCount() const;
    int handle() const { return handle_; }

    bool operator==(const EngineScene&) const = default;

private:
    int handle_ = 0;
};

}  // namespace engine
