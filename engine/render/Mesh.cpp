#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::Append(const Mesh& other) {
    const int base = static_cast<int>(vertices_.size());
    // Keep the optional channels in step with the vertices when only one side has them.
    if (!other.uv_.empty() || !uv_.empty()) {
        uv_.resize(vertices_.size());
        uv_.insert(uv_.end(), other.uv_.begin(), other.uv_.end());
        uv_.resize(vertices_.size() + other.vertices_.size());
    }
    if (!other.colors_.empty() || !colors_.empty()) {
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
    float x0 = vertices_[0].x, x1 = x0, y0 = vertices_[0].y, y1 = y0;
    for (const Vec3& v : vertices_) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    bounds_ = Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
