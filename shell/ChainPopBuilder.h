// Makes a container's buttons pop up one row after another each time the container is
// enabled: every collected button (a kit item) grows from nothing over 0.2 s, then wobbles
// from 0.95 back to its size; rows start popIntervalSec apart, the highest row first by
// default. Buttons on the same height form one row. The buttons are collected at creation
// (and again at an enable that finds none).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace engine {
class Sequence;
}

namespace Vantrel {

class ChainPopBuilder : public engine::Component {
public:
    // UP: the lowest row pops first; DOWN: the highest row first.
    enum class Y_DIRECTION { UP = 0, DOWN = 1 };

    static constexpr float kDefaultPopInterval = 0.03f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kPuddingScale = 0.95f;
    static constexpr float kRecollectWait = 0.01f;

    Y_DIRECTION direction = Y_DIRECTION::DOWN;
    float delaySecOnStart = 0;
    float popIntervalSec = kDefaultPopInterval;
    // Buttons left out, matched by name.
    std::vector<engine::Handle<engine::SceneObject>> ignoreList;
    // The collected buttons in pop order.
    std::vector<engine::Handle<engine::SceneObject>> items;

    void Awake() override;
    void OnEnable() override;

    void Init();
    engine::Routine AnimateChainPop();
    void MakeTweener(engine::SceneObject& item, float at, engine::Sequence& sequence);
    static void AnimateLikePudding(engine::SceneObject& item, engine::Vec3 ownScale);
    bool IsAscending() const { return direction != Y_DIRECTION::DOWN; }
    bool IsSamePositionWithPrevItem(std::size_t index) const;

private:
    void Collect(engine::SceneObject& at);
    bool IsIgnored(const engine::SceneObject& item) const;
};

}  // namespace Vantrel
