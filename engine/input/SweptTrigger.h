// SweptTrigger: trigger contacts of a fast mover decided from the path its box travelled, not
// from where the box happens to stand at each frame. A booster effect that crosses a whole
// cell between two frames (a slow frame, a long tween step) still meets that cell. It sits on
// an object with a BoxCollider that is not a moving body (so the per-frame contact finder
// leaves it alone); each Sweep() tests the box along the straight segment from its last swept
// position to its current one against every active trigger box and tells the ITriggerHandler
// components of both objects about each box first met (in the order met along the path) and
// each box left. LateUpdate sweeps once a frame; the mover's owner may sweep right after each
// move too, so the last step before the mover is destroyed is not lost.
#pragma once

#include <cstddef>
#include <optional>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BoxCollider;

class SweptTrigger : public Component {
public:
    // The path is tested in steps of at most this share of the box's smaller side, so no box
    // thicker than the rest of that side slips between two steps.
    static constexpr float kStepShare = 0.5f;
    static constexpr std::size_t kMaxSteps = 4096;

    void Sweep();
    // Forgets the last position: the next sweep starts where the box then stands.
    void Restart();
    bool IsTouching(const BoxCollider& other) const;

    void LateUpdate() override;
    void OnDisable() override;

private:
    static std::size_t StepCount(const Rect& from, const Rect& to);
    void Tell(BoxCollider& mine, BoxCollider& other, bool enter) const;

    std::optional<Rect> last_;
    std::set<int> touching_;
};

}  // namespace engine
