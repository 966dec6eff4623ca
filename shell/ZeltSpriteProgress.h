// A kit sprite as a gauge or progress bar: Commit() cuts every quad of the object's mesh short
// from one side by the fill (value - min) / (max - min), clamped to 0..1: from the left in
// landscape, from the bottom in portrait. Texture coordinates move with the corners, so the
// image is cropped, not squeezed. It works on its own copy of the MeshRenderer's mesh, taken
// when it starts; set value and call Commit() again to refill.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Vantrel {

class ZeltSpriteProgress : public engine::Component {
public:
    enum class eSTYLE { eLANDSCAPE = 0, ePORTRATE = 1 };

    eSTYLE eStyle = eSTYLE::eLANDSCAPE;
    float min = 0.0f;
    float max = 10.0f;
    float value = 10.0f;

    void Start() override;
    void Commit();

    // See ZeltSpriteExpand::flipTextureY.
    bool flipTextureY() const { return flipTextureY_; }
    void SetFlipTextureY(bool flipped) { flipTextureY_ = flipped; }

private:
    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<engine::Vec3> vertices_;
    std::vector<engine::Vec2> uvs_;
    bool flipTextureY_ = false;
};

} // namespace Vantrel
