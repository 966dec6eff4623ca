/*
 * Joins, empties and measures meshes, keeping the bounds in line with the vertices and marking the
 * scene changed after an append or a clear.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::Append(const Mesh& other) {
    // Taken before the vertices grow: with 4 vertices here, the other mesh's index 2 becomes 6.
    const int base = static_cast<int>(vertices_.size());
    // Keep the optional channels in step with the vertices when only one side has them.
    if (!other.uv_.empty() || !uv_.empty()) {
        uv_.resize(vertices_.size());
        uv_.insert(uv_.end(), other.uv_.begin(), other.uv_.end());
        uv_.resize(vertices_.size() + other.vertices_.size());
    }
    if (!other.colors_.empty() || !colors_.empty()) {
        // The first resize fills in for this mesh's uncoloured vertices so that the other's
        // colours start at its first vertex; the last one fills in for the other's.
        colors_.resize(vertices_.size(), Color::White());
        colors_.insert(colors_.end(), other.colors_.begin(), other.colors_.end());
        colors_.resize(vertices_.size() + other.vertices_.size(), Color::White());
    }
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (int index : other.triangles_) triangles_.push_back(index + base);
    RecalculateBounds();
    SceneChanges::Mark();
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Rect();
    SceneChanges::Mark();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Rect();
        return;
    }
    bounds_ = Rect::Around(std::span<const Vec3>(vertices_));
}

}  // namespace engine
