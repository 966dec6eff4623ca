/*
 * Keeps the player's stock of the four boosters and shows it on the buttons of the booster bar.
 * Start loads the stacks from the preferences and draws them; after that a grant or a use goes
 * through ChangeProps, which saves the new count, and then through refreshPropsView, which picks
 * what the button shows. Buttons and their parts are looked up by child name at each use, so a
 * missing one is skipped rather than stored as a pointer. The count and the ad badge can bounce,
 * each under its own tween id, and a refresh completes both before it changes the button.
 */
#include "gameplay/PropsBarBehaviourScript.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "framework/LogAndroidGridge.h"
#include "framework/SceneNodeExt2.h"
#include "framework/TransformExt.h"
#include "gameplay/PropsRewardServices.h"

namespace Vantrel {

namespace {

using PropsType = GameProps::PropsType;

// The order the bar loads, refreshes and bounces its buttons in.
constexpr std::array<PropsType, GameProps::kBoosterCount> kBarOrder{PropsType::Barrel, PropsType::Train,
                                                                    PropsType::Color, PropsType::Refresh};
constexpr float kHighlightZ = -4.5f;

// std::to_string prints a float with six decimals, so 1.5 is logged as "1.500000".
std::string Format(float value) { return std::to_string(value); }

std::string Format(engine::Vec3 p) { return "(" + Format(p.x) + ", " + Format(p.y) + ", " + Format(p.z) + ")"; }

}  // namespace

// Searches the world on each call and returns null when the bar's object or its component is not
// there, so callers must check the result.
PropsBarBehaviourScript* PropsBarBehaviourScript::Find() {
    engine::SceneObject* holder = engine::World::Find(kObjectName, true);
    return holder ? holder->GetComponent<PropsBarBehaviourScript>() : nullptr;
}

// Returns null for None, which has no stack to store. LoadProps passes only the types in
// kBarOrder, so it gets a real key each time.
const char* PropsBarBehaviourScript::KeyOf(PropsType type) {
    switch (type) {
        case PropsType::Train: return KEY_PROPS_TRAIN;
        case PropsType::Barrel: return KEY_PROPS_BARREL;
        case PropsType::Color: return KEY_PROPS_COLOR;
        case PropsType::Refresh: return KEY_PROPS_REFRESH;
        case PropsType::None: break;
    }
    return nullptr;
}

const char* PropsBarBehaviourScript::ButtonNameOf(PropsType type) {
    switch (type) {
        case PropsType::Train: return NAME_PROPS_BAR_TRAIN;
        case PropsType::Barrel: return NAME_PROPS_BAR_BARREL;
        case PropsType::Color: return NAME_PROPS_BAR_COLOR;
        case PropsType::Refresh: return NAME_PROPS_BAR_REFRESH;
        case PropsType::None: break;
    }
    return nullptr;
}

// ---- stacks ----

GameProps* PropsBarBehaviourScript::Stack(PropsType type) {
    // Reuses the switch in GetPropsData so that the mapping exists once. Casting const away is
    // legitimate because Stack is itself a non-const method, and the pointer leads to one of this
    // object's own members.
    return const_cast<GameProps*>(std::as_const(*this).GetPropsData(type));
}

// The pointer leads into this component, so it shows later changes and must not outlive the bar.
// None gives null.
const GameProps* PropsBarBehaviourScript::GetPropsData(PropsType type) const {
    switch (type) {
        case PropsType::Train: return &trainData;
        case PropsType::Barrel: return &barrelData;
        case PropsType::Color: return &colorData;
        case PropsType::Refresh: return &refreshData;
        case PropsType::None: break;
    }
    return nullptr;
}

void PropsBarBehaviourScript::LoadProps() {
    for (PropsType type : kBarOrder) {
        GameProps& stack = *Stack(type);
        const std::optional<GameProps> stored = GameProps::FromJson(engine::Preferences::GetString(KeyOf(type), ""));
        // A missing, empty or unreadable key starts the booster afresh; a stack stored under
        // another booster's key counts for this one.
        stack = GameProps(type, stored ? stored->count : PROPS_INIT_COUNT);
    }
}

// The key comes from the stack's own type, so LoadProps, which sets that type, has to run before a
// stack is stored.
void PropsBarBehaviourScript::StoreProps(const GameProps& stack) const {
    engine::Preferences::SetString(KeyOf(stack.type), stack.ToJson());
}

// Adds sign × num to the stock and saves it at once, leaving the view to the caller. The result is
// true even when the limits leave the count as it was; false means num was 0 or the type has no
// stack.
bool PropsBarBehaviourScript::ChangeProps(PropsType type, int num, int sign) {
    GameProps* stack = Stack(type);
    if (num == 0 || !stack) return false;
    // The sum is taken in 64 bits so that it cannot overflow before it is clamped. A count of 1
    // with num 3 and sign -1 gives -2, stored as 0; a count at the int maximum plus 1 stays at the
    // maximum.
    const long long next = static_cast<long long>(stack->count) + static_cast<long long>(sign) * num;
    stack->count = static_cast<int>(std::clamp<long long>(next, 0, std::numeric_limits<int>::max()));
    StoreProps(*stack);
    return true;
}

void PropsBarBehaviourScript::achieveProps(PropsType type, int num) {
    if (ChangeProps(type, num, 1)) refreshPropsView(type);
}

// The animated grant saves the new count at once but leaves the old number on the button until the
// bounce ends. From 0 with a grant of 3, the label appears as "0", bounces, and turns to "3" when
// the closing refresh runs.
void PropsBarBehaviourScript::achieveProps(PropsType type, int num, bool isNeedAnim) {
    if (!isNeedAnim) return achieveProps(type, num);
    engine::SceneObject* count = ButtonPart(type, NAME_PROPS_BAR_COUNT);
    // A button is found only for a real booster, so past this point GetPropsData cannot return
    // null.
    if (!GetPropsTransform(type)) return;
    if (count && !count->activeSelf()) {
        SetCountText(type, GetPropsData(type)->count);
        count->SetActive(true);
        SetPartShown(type, NAME_PROPS_BAR_PLUS, false);
        SetPartShown(type, NAME_PROPS_BAR_AD_ICON, false);
    }
    // Saved before the bounce starts, so the grant does not depend on the animation reaching its
    // end.
    ChangeProps(type, num, 1);
    if (!count) return refreshPropsView(type);
    // The bar may be destroyed while the count is still bouncing. The handle lets the callback
    // notice that, where a captured this would dangle.
    engine::Handle<PropsBarBehaviourScript> self(this);
    VTCommon::SceneNodeExt2::Bounce(*count, kBounceOffset, kGrantBounceLoops, kBouncePeriod, CountTweenId(type),
                                    [self, type] {
                                        if (self) self->refreshPropsView(type);
                                    });
}

// At a count of 0 the stock stays 0, so call isHaveProps first to learn whether there is a booster
// to spend.
void PropsBarBehaviourScript::consumeProps(PropsType type) {
    if (ChangeProps(type, 1, -1)) refreshPropsView(type);
}

bool PropsBarBehaviourScript::isHaveProps(PropsType type) const {
    const GameProps* stack = GetPropsData(type);
    return stack && stack->count > 0;
}

bool PropsBarBehaviourScript::isRemandAds(PropsType type) const {
    // The type is tested first, so the reward service is not asked about a value that is no
    // booster.
    return GameProps::IsBooster(type) && PropsRewardServices::HasRemainingRewardPropTimes(type);
}

// ---- buttons ----

engine::SceneObject* PropsBarBehaviourScript::GetPropsTransform(PropsType type) const {
    // Null covers both None and a bar without that child; the other button helpers rely on this
    // check and pass the null on.
    const char* name = ButtonNameOf(type);
    if (!name) return nullptr;
    engine::Transform* button = transform().Find(name);
    return button ? button->sceneObject() : nullptr;
}

engine::SceneObject* PropsBarBehaviourScript::ButtonPart(PropsType type, const char* part) const {
    engine::SceneObject* button = GetPropsTransform(type);
    engine::Transform* found = button ? button->transform().Find(part) : nullptr;
    return found ? found->sceneObject() : nullptr;
}

void PropsBarBehaviourScript::SetPartShown(PropsType type, const char* part, bool shown) const {
    if (engine::SceneObject* object = ButtonPart(type, part)) object->SetActive(shown);
}

bool PropsBarBehaviourScript::IsPartShown(PropsType type, const char* part) const {
    const engine::SceneObject* object = ButtonPart(type, part);
    return object && object->activeSelf();
}

bool PropsBarBehaviourScript::isAdImgShow(PropsType type) const { return IsPartShown(type, NAME_PROPS_BAR_AD_ICON); }

// The suffix keeps the count's bounce apart from the ad badge's, which runs under the plain type
// name, so one can be completed without the other.
std::string PropsBarBehaviourScript::CountTweenId(PropsType type) {
    return std::string(GameProps::TypeName(type)) + "_count";
}

engine::TextRenderer* PropsBarBehaviourScript::CountLabel(PropsType type) const {
    engine::SceneObject* label = ButtonPart(type, NAME_PROPS_BAR_COUNT);
    return label ? TransformExt::GetChildComponentNamed<engine::TextRenderer>(label->transform(), NAME_PROPS_BAR_COUNT_TEXT)
                 : nullptr;
}

// Only the text is capped, at kShownCountLimit; the stack keeps its full count. CountText reads
// the label back and so returns the capped number.
void PropsBarBehaviourScript::SetCountText(PropsType type, int count) const {
    if (engine::TextRenderer* renderer = CountLabel(type)) {
        renderer->SetText(std::to_string(std::min(count, kShownCountLimit)));
    }
}

std::string PropsBarBehaviourScript::CountText(PropsType type) const {
    const engine::TextRenderer* renderer = CountLabel(type);
    return renderer ? renderer->text() : std::string();
}

void PropsBarBehaviourScript::refreshAllPropsView() {
    for (PropsType type : kBarOrder) refreshPropsView(type);
}

// Puts the button in one of three states: the count when there is stock, the ad badge when there
// is none but a rewarded ad is left, and the plus when neither holds. Each state sets all three
// parts, so the result does not depend on what was shown before.
void PropsBarBehaviourScript::refreshPropsView(PropsType type) {
    if (!GetPropsTransform(type)) return;
    const int count = GetPropsData(type)->count;
    // A bounce under way would put the part back where it started: finish it first.
    engine::Tweens::Complete(CountTweenId(type));
    engine::Tweens::Complete(std::string(GameProps::TypeName(type)));
    if (count > 0) {
        SetPartShown(type, NAME_PROPS_BAR_PLUS, false);
        SetPartShown(type, NAME_PROPS_BAR_AD_ICON, false);
        SetPartShown(type, NAME_PROPS_BAR_COUNT, true);
        SetCountText(type, count);
        return;
    }
    const bool rewardLeft = isRemandAds(type);
    SetPartShown(type, NAME_PROPS_BAR_PLUS, !rewardLeft);
    SetPartShown(type, NAME_PROPS_BAR_AD_ICON, rewardLeft);
    SetPartShown(type, NAME_PROPS_BAR_COUNT, false);
}

// Lights the button and hides its count, plus and ad badge. refreshPropsView brings those three
// back as the stock requires, but touches neither the light nor the depth set here.
void PropsBarBehaviourScript::highlightPropsBtn(PropsType type) {
    engine::SceneObject* button = GetPropsTransform(type);
    if (!button) return;
    SetPartShown(type, NAME_PROPS_BAR_LIGHT, true);
    SetPartShown(type, NAME_PROPS_BAR_AD_ICON, false);
    SetPartShown(type, NAME_PROPS_BAR_PLUS, false);
    SetPartShown(type, NAME_PROPS_BAR_COUNT, false);
    engine::Vec3 at = button->transform().position();
    // Only the depth changes; the button keeps its x and y in the bar.
    at.z = kHighlightZ;
    button->transform().SetPosition(at);
}

// Bounces the ad badges that are switched on and reports whether there was at least one, so the
// caller can tell when nothing moved.
bool PropsBarBehaviourScript::toDoAdGiftsAnim() {
    bool bounced = false;
    for (PropsType type : kBarOrder) {
        engine::SceneObject* badge = ButtonPart(type, NAME_PROPS_BAR_AD_ICON);
        if (!badge || !badge->activeSelf()) continue;
        VTCommon::SceneNodeExt2::Bounce(*badge, kBounceOffset, kBadgeBounceLoops, kBouncePeriod,
                                        GameProps::TypeName(type), nullptr);
        bounced = true;
    }
    return bounced;
}

// ---- lifecycle ----

void PropsBarBehaviourScript::PlaceBetweenAnchors() {
    // Both anchors are needed for a midpoint. If either is unset or gone, the bar stays where it
    // is.
    const engine::SceneObject* top = topAnchor.get();
    const engine::SceneObject* bottom = bottomAnchor.get();
    if (!top || !bottom) return;
    const float topY = top->transform().position().y;
    const float bottomY = bottom->transform().position().y;
    const engine::Vec3 before = transform().position();
    engine::Vec3 after = before;
    // Halfway between the anchors in world height: with anchors at -9 and -12 the bar lands at
    // -10.5. Its x and z are kept.
    after.y = (topY + bottomY) * 0.5f;
    transform().SetPosition(after);
    LogAndroidGridge::e(true, kLogTag,
                        "topAnchor y: " + Format(topY) + ", bottomAnchor y: " + Format(bottomY) +
                            ", new y: " + Format(after.y) + ", before: " + Format(before) + ", after: " + Format(after));
}

void PropsBarBehaviourScript::OnEnable() { PlaceBetweenAnchors(); }

void PropsBarBehaviourScript::Start() {
    // Loading comes first because the refresh reads the stacks; the other way round the buttons
    // would not show the stored counts.
    LoadProps();
    refreshAllPropsView();
}

}  // namespace Vantrel
