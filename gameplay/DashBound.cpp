/*
 * Builds an outline mesh from cells or a rectangle through VTTool and hands it to the MeshRenderer
 * on the same object. Both setters go through Replace, which swaps the mesh, and Renderer, which
 * finds or creates the component, so neither needs earlier set-up. The scroll routine moves only
 * the texture offset.
 */
#include "gameplay/DashBound.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routines.h"
#include "puzzle/VTTool.h"

namespace Vantrel {

void DashBound::OnEnable() { SetBlockPositions(points); }

engine::MeshRenderer* DashBound::Renderer() {
    engine::MeshRenderer* renderer = sceneObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        renderer = sceneObject()->AddComponent<engine::MeshRenderer>();
        renderer->SetTexture(kDashTexture);
    }
    return renderer;
}

void DashBound::Replace(engine::Mesh made) {
    engine::MeshRenderer* renderer = Renderer();
    // The old outline goes first, so the component never holds two.
    renderer->SetMesh(nullptr);
    mesh_.reset();
    mesh_ = std::make_shared<engine::Mesh>(std::move(made));
    renderer->SetMesh(mesh_);
}

void DashBound::SetBlockPositions(const std::vector<VTCommon::Point>& blks) {
    // Border, rounding and line width are percentages of the cell size: with blockScale 2 and
    // lineWidth 15 the line is 0.3 wide.
    Replace(VTCommon::VTTool::CreateBoundMeshFromBlocks(
        blks, blockScale, blockScale * border * kPercent, blockScale * round * kPercent,
        blockScale * lineWidth * kPercent, kUVScale, VTCommon::LineOffset::Centered, VTCommon::LineOffset::Centered));
}

void DashBound::SetRect(const engine::Rect& rc) {
    Replace(VTCommon::VTTool::CreateBoundMeshFromRect(rc, blockScale * lineWidth * kPercent, rc.width * round * kPercent,
                                                    kUVScale, VTCommon::LineOffset::Centered));
}

void DashBound::AnimateTex() { engine::Routines::Start(this, CoScrollTexture()); }

engine::Routine DashBound::CoScrollTexture() {
    for (;;) {
        // The remainder is taken in double before narrowing, so the scroll stays smooth at large
        // times; 2.25 seconds gives an offset of -0.25.
        const double seconds = engine::Time::time();
        Renderer()->SetTextureOffset({-static_cast<float>(std::fmod(seconds, 1.0)), 0});
        co_await engine::NextFrame{};
    }
}

}  // namespace Vantrel
