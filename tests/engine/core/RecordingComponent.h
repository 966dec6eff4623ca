// Test helper: a component that writes each hook it receives into a shared journal, as
// "name:Hook", so tests can compare whole sequences.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class RecordingComponent : public Component {
public:
    explicit RecordingComponent(Journal& journal) : journal_(journal) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { journal_.push_back(sceneObject()->name() + ":" + hook); }
    Journal& journal_;
};

}  // namespace engine::testing
