// Gives an object the mesh the kit builds for a sprite: one quad of the given size centred on
// the object (corners lower-left, lower-right, upper-left, upper-right; texture coordinates
// 0..1), drawn by a MeshRenderer textured with the sprite. ZeltSpriteExpand and
// ZeltSpriteProgress rewrite that mesh, so a screen makes a panel or a gauge with
//   KitSpriteMesh::Attach(*bar, "gauge_fill", {4, 0.5f});
//   bar->AddComponent<ZeltSpriteProgress>()->value = 3;
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace Vantrel {

class KitSpriteMesh {
public:
    static engine::MeshRenderer* Attach(engine::SceneObject& object, const std::string& spriteName, engine::Vec2 size);
};

} // namespace Vantrel
