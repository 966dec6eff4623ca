// Short tweened effects on scene objects: an endless spin, a bounce along a small path and a
// settling shake. Each first completes whatever tween is moving the object, so the new
// effect starts from where the old one would have ended. The fades are kept for their
// callers but do nothing and never complete.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

namespace VTCommon {

class SceneNodeExt2 {
public:
    // Turns the object about z by 360 × count degrees (the other way when clockwise) every
    // |dur| seconds, linearly; endless for dur ≥ 0, else dur's integer part as loop count.
    static engine::Tween Round(engine::SceneObject& go, int count, float dur, bool clockwise);
    // Up by offsetY and back along a path of world positions, period seconds a run, count
    // runs, with an out-bounce ease under tweenId; action when it completes.
    static engine::Tween Bounce(engine::SceneObject& go, float offsetY, int count, float period,
                                const std::string& tweenId, std::function<void()> action);
    // Jumps to the local position (offset.x, offset.y, 0) and settles back to where the object
    // stands over dur seconds with an out-elastic ease.
    static engine::Tween Shake(engine::SceneObject& go, float dur, engine::Vec2 offset);

    static engine::Tween FadeIn(engine::SceneObject& go, float duration, float targetAlpha,
                                std::function<void()> onComplete);
    static engine::Tween FadeOut(engine::SceneObject& go, float duration, bool deActivate,
                                 std::function<void()> onComplete);
};

} // namespace VTCommon
