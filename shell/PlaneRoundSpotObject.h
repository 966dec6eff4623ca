// A flat disc, or a ring when it has an inner radius, built as a fan of triangles for its
// object's mesh renderer: one colour at the centre (or the ring's inner edge), another at the
// rim, so a transparent rim gives a soft spot of light. It builds the mesh when it starts and
// whenever a colour setter changes its colours; colour buttons tint it like a sprite.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Mesh;
}

namespace Vantrel {

class PlaneRoundSpotObject : public engine::Component {
public:
    static constexpr int kDefaultDivideCount = 36;
    // Far more segments than a round edge can show; keeps a bad setting from exhausting memory.
    static constexpr int kMaxDivideCount = 4096;

    int divideCount = kDefaultDivideCount;
    // 0 or less: a disc; greater: a ring from this radius out.
    float innerRadius = 0;
    float outerRadius = 1;
    engine::Color innerColor = engine::Color::White();
    engine::Color outerColor = engine::Color::Black();

    void Start() override { BuildMesh(); }

    engine::Color color() const { return innerColor; }
    // One colour throughout.
    void SetColor(engine::Color value);
    engine::Color colorOuterBlur() const { return innerColor; }
    // The colour inside, fading to the same colour with no alpha at the rim.
    void SetColorOuterBlur(engine::Color value);

    bool isRing() const { return innerRadius > 0; }
    // The parts of the mesh (see the builders' comments).
    std::vector<engine::Vec3> BuildVertices() const;
    std::vector<engine::Vec2> BuildUvs() const;
    std::vector<int> BuildTriangles() const;
    std::vector<engine::Color> BuildColors() const;
    // Builds the disc or ring and hands it to the object's mesh renderer (added when missing).
    void BuildMesh();

    // The square around the whole disc, centred on the object: what layout and culling use.
    engine::Rect bounds() const;
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

private:
    int Segments() const;
    // Unit direction of segment i: half a segment clockwise of straight up, then on clockwise.
    engine::Vec3 Direction(int i) const;

    std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace Vantrel
