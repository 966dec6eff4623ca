// A dashed outline around a set of board cells or a rectangle, drawn by the mesh renderer on
// the same object (its texture is the dash pattern). The hint hand's template carries one; it
// outlines its `points` whenever it is enabled. The component owns its one outline mesh and
// drops it before making the next.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/routine/Routine.h"
#include "puzzle/Point.h"

namespace engine {
class MeshRenderer;
}

namespace Vantrel {

class DashBound : public engine::Component {
public:
    static constexpr const char* kDashTexture = "dash_line";
    static constexpr float kPercent = 0.01f;
    static constexpr float kUVScale = 3.0f;

    float blockScale = 1.0f;
    float round = 7.0f;
    float lineWidth = 15.0f;
    float lineUVScale = 3.0f;
    float border = 0.0f;
    std::vector<VTCommon::Point> points;

    void OnEnable() override;

    void SetBlockPositions(const std::vector<VTCommon::Point>& blks);
    void SetRect(const engine::Rect& rc);
    // Scrolls the dashes one texture width a second to the left for as long as the component lives.
    void AnimateTex();

    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

private:
    engine::MeshRenderer* Renderer();
    void Replace(engine::Mesh made);
    engine::Routine CoScrollTexture();

    std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace Vantrel
