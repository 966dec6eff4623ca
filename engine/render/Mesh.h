// Mesh: triangles for a MeshRenderer: vertex positions in the object's local units, optional
// texture coordinates (u right, v up; repeating beyond 0..1) and vertex colours, and index
// triples. Outline strips, spotlight fans and procedural planes are built as meshes.
#pragma once

#include <vector>

#include "engine/core/SceneChanges.h"
#include "engine/core/Math.h"

namespace engine {

class Mesh {
public:
    static constexpr size_t kMaxVertices = 1 << 20;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    // Also recalculates the bounds.
    void SetVertices(std::vector<Vec3> vertices) {
        SceneChanges::Assign(vertices_, std::move(vertices));
        RecalculateBounds();
    }
    const std::vector<Vec2>& uv() const { return uv_; }
    void SetUv(std::vector<Vec2> uv) { SceneChanges::Assign(uv_, std::move(uv)); }
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors) { SceneChanges::Assign(colors_, std::move(colors)); }
    const std::vector<int>& triangles() const { return triangles_; }
    void SetTriangles(std::vector<int> triangles) { SceneChanges::Assign(triangles_, std::move(triangles)); }

    // Appends other's vertices, texture coordinates, colours and triangles (indices moved up).
    void Append(const Mesh& other);
    void Clear();

    // The local rectangle around the vertices (x and y).
    Rect bounds() const { return bounds_; }
    void RecalculateBounds();

private:
    std::vector<Vec3> vertices_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Rect bounds_;
};

}  // namespace engine
