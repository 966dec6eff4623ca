// The pointing hand of the magic-block lesson: a hand that drags, without end, from a piece
// to a target cell, over a backdrop, a mask and a dashed outline of the target. The game
// controller lends it from the pool, starts and stops the drag; while it is enabled the
// finger hides while a piece is held and shows again on release.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "framework/VTRecycler.h"

namespace Vantrel {

class DashBound;

class HandManager : public VTRecycler {
public:
    static constexpr const char* kTemplateName = "handManager";
    static constexpr engine::Vec3 kFingerRest{0.5f, -0.5f, -1.0f};
    static constexpr engine::Vec3 kFingerReturn{0.5f, -0.5f, 0.0f};

    engine::Handle<engine::SceneObject> hand;
    engine::Handle<engine::SceneObject> handImage;
    engine::Handle<engine::SceneObject> bg;
    engine::Handle<engine::SceneObject> mask;
    engine::Handle<DashBound> dashBound;

    void OnEnable() override;
    void OnDisable() override;

    void StartAnimation(engine::Vec3 startPos, engine::Vec3 endPos);
    void StopAnimation();
    bool IsAnimating() const;

    void SetPositionBG(engine::Vec3 position);
    void SetPositionMask(engine::Vec3 position);
    void SetPositionDashBound(engine::Vec3 position);

private:
    void SetFingerShown(bool shown);

    engine::Sequence seq;
    int pressToken_ = 0;
    int releaseToken_ = 0;
};

}  // namespace Vantrel
