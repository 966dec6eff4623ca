// The progress of one additive engine-scene load. Reading the scene reaches 0.9; with
// allowSceneActivation the scene is then built (at the end of a frame) and the load is done
// with progress 1. Returned by EngineScenes::LoadAdditive and polled by routines.
#pragma once

#include <string>

namespace engine {

class SceneLoadOperation {
public:
    static constexpr float kReadProgress = 0.9f;

    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class EngineScenes;

    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
};

}  // namespace engine
