/*
 * Builds the nodes behind the non-template factories. The transform factories choose a matching
 * getter and setter of Transform, and the helpers wrap the pair in lambdas, name the object as the
 * node's target and return the node. Start then registers it with Tweens and wraps it in a handle,
 * so everything a helper configures is in place before the node can be stepped. The colour
 * factories go through To instead and set no target.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

constexpr float kHalfTurn = 180.0f;
constexpr float kFullTurn = 360.0f;

// The same angle within (-180, 180].
float ShortestTurn(float degrees) {
    // fmod keeps the sign of its input and stays below a full turn either way, so one correction
    // is enough: 350 becomes -10, -270 becomes 90, and -180 becomes 180 because the lower bound is
    // excluded.
    float wrapped = std::fmod(degrees, kFullTurn);
    if (wrapped > kHalfTurn) wrapped -= kFullTurn;
    if (wrapped <= -kHalfTurn) wrapped += kFullTurn;
    return wrapped;
}

using Vec3Get = Vec3 (Transform::*)() const;
using Vec3Set = void (Transform::*)(Vec3);

// The object pointer is only used after the node has checked that its target,
// this same object, is still alive.
std::shared_ptr<Tweener<Vec3>> TransformTweener(SceneObject& object, Vec3Get get, Vec3Set set, const Vec3& to,
                                                float duration) {
    SceneObject* raw = &object;
    // The lambdas fetch transform() anew on each call and keep no Transform pointer. The getter
    // and setter must work in the same space, or a start read in one would be written back in the
    // other.
    auto node = std::make_shared<Tweener<Vec3>>([raw, get] { return (raw->transform().*get)(); },
                                                [raw, set](const Vec3& v) { (raw->transform().*set)(v); }, to,
                                                duration);
    // Advance checks this target before it drives the node and kills the node once the object is
    // gone, which keeps the lambdas from using a dangling pointer.
    node->target = TweenTarget(object);
    return node;
}

std::shared_ptr<Tweener<Vec3>> RotationTweener(SceneObject& object, Vec3Get get, Vec3Set set, const Vec3& to,
                                               float duration, RotateMode mode) {
    auto node = TransformTweener(object, get, set, to, duration);
    // The hook rewrites the end from the start it is given, each axis on its own. From 350 to 10
    // the difference of -340 wraps to 20, so the end becomes 370 and may leave the usual range. In
    // the other mode the end stays as given, so 0 to 720 makes two turns.
    if (mode == RotateMode::Fast) {
        node->SetPrepare([](const Vec3& start, Vec3& end) {
            end = Vec3{start.x + ShortestTurn(end.x - start.x), start.y + ShortestTurn(end.y - start.y),
                       start.z + ShortestTurn(end.z - start.z)};
        });
    }
    return node;
}

std::shared_ptr<PathTweener> PathAlong(SceneObject& object, Vec3Get get, Vec3Set set,
                                       std::vector<Vec3> waypoints, float duration, PathType type,
                                       int resolution) {
    SceneObject* raw = &object;
    auto node = std::make_shared<PathTweener>([raw, get] { return (raw->transform().*get)(); },
                                              [raw, set](const Vec3& p) { (raw->transform().*set)(p); },
                                              std::move(waypoints), duration, type, resolution);
    node->target = TweenTarget(object);
    return node;
}

}  // namespace

Tween Tween::ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                     const Color& end, float duration) {
    return To<Color>(std::move(getter), std::move(setter), end, duration);
}

Tween Tween::Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                  float duration) {
    // Both lambdas need the getter, so each holds its own copy, while the setter is moved into the
    // only one that uses it. Writing starts from the colour as it is then, so changes made
    // elsewhere to red, green or blue during the fade survive.
    auto read = [getter] { return getter().a; };
    auto write = [getter, setter = std::move(setter)](const float& a) { setter(getter().WithAlpha(a)); };
    return To<float>(std::move(read), std::move(write), alpha, duration);
}

Tween Tween::Move(SceneObject& object, const Vec3& to, float duration) {
    return Start(TransformTweener(object, &Transform::position, &Transform::SetPosition, to, duration));
}

Tween Tween::LocalMove(SceneObject& object, const Vec3& to, float duration) {
    return Start(
        TransformTweener(object, &Transform::localPosition, &Transform::SetLocalPosition, to, duration));
}

Tween Tween::Scale(SceneObject& object, const Vec3& to, float duration) {
    return Start(TransformTweener(object, &Transform::localScale, &Transform::SetLocalScale, to, duration));
}

Tween Tween::Scale(SceneObject& object, float uniform, float duration) {
    // Every axis ends at the same value, whatever the proportions were at the start.
    return Scale(object, Vec3{uniform, uniform, uniform}, duration);
}

Tween Tween::Rotate(SceneObject& object, const Vec3& to, float duration, RotateMode mode) {
    return Start(
        RotationTweener(object, &Transform::eulerAngles, &Transform::SetEulerAngles, to, duration, mode));
}

Tween Tween::LocalRotate(SceneObject& object, const Vec3& to, float duration, RotateMode mode) {
    return Start(RotationTweener(object, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, to,
                                 duration, mode));
}

Tween Tween::Path(SceneObject& object, std::vector<Vec3> waypoints, float duration, PathType type,
                  int resolution) {
    return Start(PathAlong(object, &Transform::position, &Transform::SetPosition, std::move(waypoints),
                           duration, type, resolution));
}

Tween Tween::LocalPath(SceneObject& object, std::vector<Vec3> waypoints, float duration, PathType type,
                       int resolution) {
    return Start(PathAlong(object, &Transform::localPosition, &Transform::SetLocalPosition,
                           std::move(waypoints), duration, type, resolution));
}

}  // namespace engine
