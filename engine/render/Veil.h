// Veil: a flat colour over the whole screen, drawn between the cameras at its depth (after
// every camera of lower or equal depth, before those above): the fade of scene transitions.
// Nothing is drawn while its alpha is 0. It takes no input.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Veil : public Component {
public:
    // Above every camera the game uses, so a default veil covers everything.
    static constexpr float kTopDepth = 1000.0f;

    Veil();
    ~Veil() override;

    Color color() const { return color_; }
    void SetColor(Color colour) { color_ = colour; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    static const std::vector<Veil*>& registered();
    uint64_t sequence() const { return sequence_; }

private:
    Color color_ = Color::Clear();
    float depth_ = kTopDepth;
    uint64_t sequence_;
};

}  // namespace engine
