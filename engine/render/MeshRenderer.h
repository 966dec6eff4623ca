// MeshRenderer: draws a Mesh on its object's plane, tinted by a colour and textured by a
// sprite's image (by name) whose texture coordinates can be offset and scaled every frame
// (a scrolling dashed outline), repeating or clamped. Without a texture the vertex colours
// alone fill the triangles.
#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneChanges.h"
#include "engine/render/Mesh.h"
#include "engine/render/Raster.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { SceneChanges::Assign(mesh_, std::move(mesh), isActiveAndEnabled()); }

    const std::string& textureName() const { return textureName_; }
    // The sprite whose whole image textures the mesh; empty for none.
    void SetTexture(std::string spriteName);
    Vec2 textureOffset() const { return offset_; }
    void SetTextureOffset(Vec2 offset) { SceneChanges::Assign(offset_, offset, isActiveAndEnabled()); }
    Vec2 textureScale() const { return scale_; }
    void SetTextureScale(Vec2 scale) { SceneChanges::Assign(scale_, scale, isActiveAndEnabled()); }
    Raster::Wrap wrap() const { return wrap_; }
    void SetWrap(Raster::Wrap wrap) { SceneChanges::Assign(wrap_, wrap, isActiveAndEnabled()); }
    Color color() const { return color_; }
    void SetColor(Color colour) { SceneChanges::Assign(color_, colour, isActiveAndEnabled()); }

    Rect worldBounds() const override;
    void Draw(const DrawContext& context) override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::string textureName_;
    mutable std::shared_ptr<const Sprite> texture_;
    mutable uint64_t textureGeneration_ = 0;
    Vec2 offset_;
    Vec2 scale_{1, 1};
    Raster::Wrap wrap_ = Raster::Wrap::Repeat;
    Color color_ = Color::White();
};

}  // namespace engine
