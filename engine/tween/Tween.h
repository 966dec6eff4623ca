// Starts tweens and holds them: the factories below make a running tween (it
// plays from the next Tweens step on) and return a handle to set it up fluently:
//   Tween::Move(obj, {1, 2, 0}, 0.3f).SetEase(Ease::OutBack).SetId("x").OnComplete([] { ... });
//   Tween::To([&] { return num; }, [&](int v) { num = v; }, target, 1.5f);
// Transform shortcuts target the scene object (killed with it, found by
// Tweens::Kill(obj)); getter/setter tweens may name a target with SetTarget.
// Default ease: OutQuad. A default-constructed Tween is an empty, inactive handle.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"

namespace engine {

class SceneObject;

// How a rotation tween reaches its end angles: the short way round on each axis
// (never more than half a turn), or exactly as given, turns beyond 360 included.
enum class RotateMode { Fast, FastBeyond360 };

class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenNode>& node) : TweenHandle(node) {}

    // A value of type T (float, int, Vec2, Vec3, Color) from its current value to `end`.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, const T& end,
                    float duration) {
        return Start(std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration));
    }
    // A value from `from` to `to`, handed to `onValue` on every step.
    template <class T>
    static Tween Value(const T& from, const T& to, float duration,
                       std::type_identity_t<std::function<void(const T&)>> onValue) {
        auto node = std::make_shared<Tweener<T>>(nullptr, std::move(onValue), to, duration);
        node->FixStart(from);
        return Start(node);
    }
    // A colour to `end`, all four channels.
    static Tween ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                         const Color& end, float duration);
    // Only the alpha of a colour to `alpha`; the other channels are read anew each step.
    static Tween Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                      float duration);

    // World position.
    static Tween Move(SceneObject& object, const Vec3& to, float duration);
    static Tween LocalMove(SceneObject& object, const Vec3& to, float duration);
    // Local scale.
    static Tween Scale(SceneObject& object, const Vec3& to, float duration);
    static Tween Scale(SceneObject& object, float uniform, float duration);
    // World / local euler angles in degrees.
    static Tween Rotate(SceneObject& object, const Vec3& to, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(SceneObject& object, const Vec3& to, float duration,
                             RotateMode mode = RotateMode::Fast);
    // World position from where the object stands through `waypoints`, at even speed.
    static Tween Path(SceneObject& object, std::vector<Vec3> waypoints, float duration,
                      PathType type = PathType::Linear, int resolution = 10);
    // The same in the parent's space.
    static Tween LocalPath(SceneObject& object, std::vector<Vec3> waypoints, float duration,
                           PathType type = PathType::Linear, int resolution = 10);

private:
    static Tween Start(const std::shared_ptr<TweenNode>& node) {
        Tweens::Add(node);
        return Tween(node);
    }
};

}  // namespace engine
