// What the level editor asks of the subsystems above it: the box of its grid, the running game
// read back for the test game, and the change to the play scene. The shell installs the hooks
// when it registers the editor's scene; until then bounds are empty, no running game is read
// (the level data keeps the record it has) and the test game does not start (said in the log).
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "puzzle/Data/InstantSave.h"

namespace engine {
class SceneObject;
} // namespace engine

namespace puzzle {

class EditorServices {
public:
    struct Hooks {
        // The box of an object's renderers and colliders, relative to the object's position.
        std::function<engine::Rect(const engine::SceneObject&)> bounds;
        // The one-time migration of the running-game record.
        std::function<void()> instantSaveMigration;
        // The stored running game; null when none is read.
        std::function<std::shared_ptr<Data::InstantSave>()> deserializeGame;
        // Changes to a scene with a parameter; false when the change is refused.
        std::function<bool(const std::string& scene, std::any param)> changeScene;
    };

    // Installs the hooks that are set; the others keep what is installed.
    static void Install(Hooks hooks);
    // Back to no hooks at all (tests).
    static void Reset();

    static engine::Rect Bounds(const engine::SceneObject& object);
    static void InstantSaveMigration();
    static std::shared_ptr<Data::InstantSave> DeserializeGame();
    static bool ChangeScene(const std::string& scene, std::any param);
};

} // namespace puzzle
