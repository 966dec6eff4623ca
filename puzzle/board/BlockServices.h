// What pieces, the board and the hand ask of the subsystems above them: whether a booster is
// armed (a piece then ignores presses), the registered quests whose reward shapes join the
// draw, and from the shell the play scene's camera, an object's bounds and the sound player.
// The shell, gameplay and progression install their hooks at start-up; until then no booster
// is armed (said once in the log), no quest is registered, there is no camera, bounds are
// empty and sounds are silent.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Math.h"

#include "puzzle/board/IRewardQuest.h"

namespace engine {
class Camera;
class SceneObject;
} // namespace engine

namespace puzzle {

class BlockServices {
public:
    // Called for each quest in registration order until it returns false.
    using QuestVisitor = std::function<bool(IRewardQuest&)>;

    struct Hooks {
        std::function<bool()> isBoosterArmed;
        std::function<void(const QuestVisitor&)> forEachQuest;
    };

    // What the board asks of the shell.
    struct SceneHooks {
        // The current scene's camera, through which a cell's position is seen on the screen.
        std::function<engine::Camera*()> sceneCamera;
        // The box of an object's renderers and colliders, relative to the object's position.
        std::function<engine::Rect(const engine::SceneObject&)> bounds;
        // Plays a sound effect as the player's sound settings allow.
        std::function<void(std::string_view clip, bool loop, float pitch)> playSound;
    };

    // Installs the hooks that are set; the others keep their defaults.
    static void Install(Hooks hooks);
    static void InstallScene(SceneHooks hooks);
    // Back to the defaults (tests).
    static void Reset();

    static bool IsBoosterArmed();
    static void ForEachQuest(const QuestVisitor& visit);
    static engine::Camera* SceneCamera();
    static engine::Rect Bounds(const engine::SceneObject& object);
    static void PlaySound(std::string_view clip, bool loop = false, float pitch = 1.0f);
};

} // namespace puzzle
