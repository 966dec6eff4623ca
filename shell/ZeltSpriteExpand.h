// Nine-slice stretching of a kit sprite's quad: Commit() rebuilds the object's mesh (its
// MeshRenderer's shared mesh, four corners lower-left, lower-right, upper-left, upper-right)
// as a 3 x 3 grid whose border cells keep their unscaled size when the object is scaled, the
// texture cropped to uvRate and cut at the same margins. marginRate gives the inner cell as
// fractions of the quad (left xMin, bottom yMin, right 1 - xMax, top 1 - yMax). Runs once when
// it starts; later changes of the fields need another Commit(), which always starts again from
// the quad copied at start.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"

namespace Vantrel {

class ZeltSpriteExpand : public engine::Component {
public:
    static constexpr int kGridVertices = 16;
    static constexpr int kGridIndices = 54;

    engine::Rect marginRate{0.1f, 0.1f, 0.8f, 0.8f};
    engine::Rect uvRate{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Handle<engine::SpriteRenderer> sprite;

    void Awake() override;
    void Start() override { Init(); }
    void Init();
    void Commit();

    // Whether the sprite's image lies with its axes swapped in its atlas; the engine's sprites
    // never do, so only a test sets it.
    bool flipTextureY() const { return flipTextureY_; }
    void SetFlipTextureY(bool flipped) { flipTextureY_ = flipped; }

private:
    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<engine::Vec3> vertices_;
    std::vector<engine::Vec2> uvs_;
    bool flipTextureY_ = false;
};

} // namespace Vantrel
