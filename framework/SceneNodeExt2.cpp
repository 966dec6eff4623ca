/*
 * Builds tweens on a scene object and returns them to the caller. Round, Bounce and Shake complete
 * the object's running tweens before they set up their own, so that a new effect does not take a
 * half-moved pose as its base. The fades return a default-constructed tween, and FindColoredObject
 * stands apart from the tweens.
 */
#include "framework/SceneNodeExt2.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace VTCommon {

namespace {

constexpr float kFullTurn = 360.0f;
constexpr int kPathResolution = 10;
constexpr float kBounceOvershoot = 10.0f;
constexpr float kShakeAmplitude = 0.1f;
constexpr float kShakePeriod = 0.15f;
constexpr int kEndless = -1;

void CompleteRunningTweens(engine::SceneObject& go)
{
    engine::Tweens::Complete(engine::TweenId(go));
}

} // namespace

engine::Tween SceneNodeExt2::Round(engine::SceneObject& go, int count, float dur, bool clockwise)
{
    CompleteRunningTweens(go);
    // A count of 2 gives 720 degrees, or -720 when clockwise; SetRelative adds this to the
    // rotation the object already has.
    const float turn = (clockwise ? -kFullTurn : kFullTurn) * static_cast<float>(count);
    const int loops = dur >= 0.0f ? kEndless : static_cast<int>(dur);
    return engine::Tween::LocalRotate(go, engine::Vec3{0.0f, 0.0f, turn}, std::fabs(dur),
                                      engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(loops);
}

engine::Tween SceneNodeExt2::Bounce(engine::SceneObject& go, float offsetY, int count, float period,
                                    const std::string& tweenId, std::function<void()> action)
{
    CompleteRunningTweens(go);
    // Read after the completion above, or a bounce begun in mid-flight would return to a raised
    // point. From (2, 1, 0) with offsetY 3 the path rises to (2, 4, 0) and comes back.
    const engine::Vec3 start = go.transform().position();
    const engine::Vec3 raised{start.x, start.y + offsetY, start.z};
    engine::Tween bounce = engine::Tween::Path(go, {start, raised, start}, period, engine::PathType::Linear,
                                               kPathResolution)
                               .SetEase(engine::Ease::OutBounce, kBounceOvershoot)
                               .SetLoops(count)
                               .SetId(tweenId);
    if (action) {
        bounce.OnComplete(std::move(action));
    }
    return bounce;
}

engine::Tween SceneNodeExt2::Shake(engine::SceneObject& go, float dur, engine::Vec2 offset)
{
    CompleteRunningTweens(go);
    // From makes the offset the start and the present position the end: an object at local (1, 1,
    // 0) with offset (0.2, 0) jumps to (0.2, 0, 0), not to (1.2, 1, 0).
    return engine::Tween::LocalMove(go, engine::Vec3{offset.x, offset.y, 0.0f}, dur)
        .From()
        .SetEase(engine::Ease::OutElastic, kShakeAmplitude, kShakePeriod);
}

engine::Tween SceneNodeExt2::FadeIn(engine::SceneObject&, float, float, std::function<void()>)
{
    return engine::Tween();
}

// The object stays active whatever deActivate says, and the callback is dropped.
engine::Tween SceneNodeExt2::FadeOut(engine::SceneObject&, float, bool, std::function<void()>)
{
    return engine::Tween();
}

engine::Renderer* SceneNodeExt2::FindColoredObject(engine::SceneObject& go)
{
    // The order decides when there are several: an object with both a sprite and a text gives the
    // sprite.
    if (auto* sprite = go.GetComponent<engine::SpriteRenderer>()) return sprite;
    if (auto* text = go.GetComponent<engine::TextRenderer>()) return text;
    if (auto* mesh = go.GetComponent<engine::MeshRenderer>()) return mesh;
    // Having no renderer is an ordinary answer and is not logged; only an unlisted kind reaches
    // the error below.
    if (!go.GetComponent<engine::Renderer>()) return nullptr;
    engine::Log::Error("FindColoredObject Fail : " + go.name());
    return nullptr;
}

} // namespace VTCommon
