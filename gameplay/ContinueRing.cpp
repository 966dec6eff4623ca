/*
 * Turns the angle float on the object's renderer into an arc mesh each time it changes, borrowing
 * the geometry from GaugeRing::ArcMesh. Awake has to fetch the renderer before LateUpdate runs.
 */
#include "gameplay/ContinueRing.h"

#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GaugeRing.h"
#include "shell/AngleAnimation.h"

namespace Vantrel {

namespace {

constexpr float kEpsilon = 0.001f;

}  // namespace

void ContinueRing::Awake() {
    renderer_ = engine::GetOrAddComponent<engine::MeshRenderer>(*sceneObject());
}

void ContinueRing::LateUpdate() {
    if (renderer_->floatsVersion() == readVersion_) return;
    readVersion_ = renderer_->floatsVersion();
    const float angle = renderer_->GetFloat(AngleAnimation::kAngleName);
    // drawn_ starts at -1, so a first angle of 0 still gets through.
    if (std::fabs(angle - drawn_) < kEpsilon) return;
    drawn_ = angle;
    renderer_->SetMesh(
        std::make_shared<engine::Mesh>(GaugeRing::ArcMesh(angle / GaugeRing::kFullFill, radius, width)));
}

}  // namespace Vantrel
