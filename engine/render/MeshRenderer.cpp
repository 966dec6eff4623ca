/*
 * Draws the mesh through the DrawContext, fetching its texture by name only when a draw needs it.
 * A mesh that is missing, has no vertices or is tinted with zero alpha draws nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneChanges.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprites.h"

namespace engine {

void MeshRenderer::SetTexture(std::string spriteName) {
    if (spriteName == textureName_) return;
    textureName_ = std::move(spriteName);
    texture_.reset();
    if (isActiveAndEnabled()) SceneChanges::Mark();
}

Rect MeshRenderer::worldBounds() const {
    if (!mesh_ || mesh_->vertices().empty()) return {};
    return WorldBoundsOf(mesh_->bounds());
}

void MeshRenderer::Draw(const DrawContext& context) {
    if (!mesh_ || mesh_->vertices().empty() || color_.a <= 0) return;
    const Image* image = nullptr;
    if (!textureName_.empty()) {
        // The sprite is held between draws and fetched again after SetTexture drops it or when the
        // Sprites generation has moved on.
        if (!texture_ || textureGeneration_ != Sprites::Generation()) {
            texture_ = Sprites::Get(textureName_);
            textureGeneration_ = Sprites::Generation();
        }
        image = &texture_->image();
    }
    context.DrawMesh(mesh_->vertices(), mesh_->uv(), mesh_->colors(), mesh_->triangles(), context.MappingOf(transform()),
                     color_, image, offset_, scale_, wrap_);
}

}  // namespace engine
