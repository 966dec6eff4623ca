/*
 * Collects the buttons below a container, sorts them into rows by height and pops the rows up in
 * turn. Init prepares the list at Awake, and each enable starts the AnimateChainPop routine, which
 * builds one sequence with a start time per button. Each button's pop ends by starting its wobble.
 * The list must stay sorted by height, because rows are recognised by comparing neighbours.
 */
#include "shell/ChainPopBuilder.h"

#include <algorithm>

#include "engine/routine/Routines.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "shell/UIItem.h"

namespace Vantrel {
namespace {

float Height(const engine::Handle<engine::SceneObject>& item) { return item ? item->transform().position().y : 0; }

}  // namespace

void ChainPopBuilder::Awake() { Init(); }

void ChainPopBuilder::OnEnable() { engine::Routines::Start(this, AnimateChainPop()); }

bool ChainPopBuilder::IsIgnored(const engine::SceneObject& item) const {
    // Names decide, not identity, so one entry leaves out every button of that name; entries whose
    // object is gone are passed over.
    return std::any_of(ignoreList.begin(), ignoreList.end(),
                       [&item](const auto& ignored) { return ignored && ignored->name() == item.name(); });
}

void ChainPopBuilder::Collect(engine::SceneObject& at) {
    // Buttons already listed are not added again, so Init can be repeated and entries placed in
    // `items` beforehand survive. The walk includes the container itself.
    const bool listed = std::any_of(items.begin(), items.end(), [&at](const auto& item) { return item.get() == &at; });
    if (at.GetComponent<UIItem>() && !listed) items.emplace_back(&at);
    for (engine::Transform* child : at.transform().children()) Collect(*child->sceneObject());
}

void ChainPopBuilder::Init() {
    Collect(*sceneObject());
    std::erase_if(items, [this](const auto& item) { return !item || IsIgnored(*item); });
    const bool ascending = IsAscending();
    // The stable sort keeps buttons of equal height in the order they were collected.
    std::stable_sort(items.begin(), items.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? Height(a) < Height(b) : Height(a) > Height(b);
    });
}

bool ChainPopBuilder::IsSamePositionWithPrevItem(std::size_t index) const {
    // Heights are compared exactly, so even a tiny offset starts a new row.
    return index > 0 && index < items.size() && Height(items[index]) == Height(items[index - 1]);
}

void ChainPopBuilder::AnimateLikePudding(engine::SceneObject& item, engine::Vec3 ownScale) {
    // The pop's end scale is put back first, since the wobble runs from 0.95 to whatever scale the
    // button has now.
    item.transform().SetLocalScale(ownScale);
    engine::Tween::Scale(item, engine::Vec3::One() * kPuddingScale, kPopSeconds)
        .SetEase(engine::Ease::InOutBack)
        .From();
}

void ChainPopBuilder::MakeTweener(engine::SceneObject& item, float at, engine::Sequence& sequence) {
    // Read before the tween is made, because a From tween may put the button at its zero starting
    // scale.
    const engine::Vec3 ownScale = item.transform().localScale();
    engine::Handle<engine::SceneObject> handle(&item);
    engine::Tween pop = engine::Tween::Scale(item, engine::Vec3::Zero(), kPopSeconds)
                            .SetEase(engine::Ease::InQuad)
                            .From()
                            .OnStart([handle] {
                                // Buttons that start out inactive are switched on only when their
                                // own pop begins.
                                if (handle && !handle->activeSelf()) handle->SetActive(true);
                            })
                            .OnComplete([handle, ownScale] {
                                if (handle) AnimateLikePudding(*handle, ownScale);
                            });
    sequence.Insert(at, pop);
}

engine::Routine ChainPopBuilder::AnimateChainPop() {
    const std::string id = sceneObject()->name();
    // An earlier run is finished first; otherwise MakeTweener could take a half-grown scale for
    // the button's own.
    engine::Tweens::Complete(id);
    if (items.empty()) {
        // The short wait gives buttons added just after the enable a chance to be found by the
        // second collection.
        co_await engine::WaitSeconds{kRecollectWait};
        Init();
    }
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.SetId(id);
    int row = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        const bool joinsPrevious = IsSamePositionWithPrevItem(i);
        // `row` is the number of rows begun so far, so a button joining the previous one uses row
        // - 1. With heights 3, 3, 1, no delay and an interval of 0.03 the start times are 0, 0 and
        // 0.03.
        const float at = delaySecOnStart + popIntervalSec * static_cast<float>(joinsPrevious ? row - 1 : row);
        if (!joinsPrevious) ++row;
        MakeTweener(*items[i], at, sequence);
    }
}

}  // namespace Vantrel
