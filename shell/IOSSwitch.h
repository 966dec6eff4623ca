// A sliding on/off switch of the sprite kit: a track that turns green when on, a front that
// covers it while off, and a knob that widens while pressed and slides to its side. A tap is
// passed on by the knob's UI item (to the switch's object); a drag decides by itself: once the
// pointer is more than 0.3 world units (in x) from where the drag began, the switch turns on
// right of its centre and off left of it, during the drag. While the knob slides, writes to
// IsOn are refused. Settings popups carry it; their code reads and writes IsOn.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "shell/UIItem.h"

namespace engine {
class Camera;
}

namespace Vantrel {

class IOSSwitch : public engine::Component {
public:
    enum class SWITCH_STATE { NOTHING = 0, ON = 1, OFF = 2 };
    // The camera that reads the pointer: the top overlay's with `useOnOverlay`, else the open
    // popup's, else the current scene's (none when there is no such camera).
    using CameraSource = std::function<engine::Camera*(bool useOnOverlay)>;

    static constexpr int SCALE_UP_TWEEN_MULTIPLE = 8;
    static constexpr float ANIMATION_SEC = 0.15f;
    static constexpr engine::Vec3 OUTOFSCREEN_POS{-9999, -9999, -9999};
    static constexpr const char* kTweenId = "iOSSwitch";
    // How far (world x) a drag goes before it decides.
    static constexpr float kDragDecisionDistance = 0.3f;
    static constexpr float kWideKnobFactor = 1.2f;
    static constexpr float kFrontTweenSec = 0.3f;

    // The item whose presses are followed; the object's own item when empty at creation.
    engine::Handle<UIItem> uiItem;
    bool canButtonBeHeldDown = true;
    // Drawn over the track while off.
    engine::Handle<engine::SpriteRenderer> bgFront;
    // The track.
    engine::Handle<engine::SpriteRenderer> bgBack;
    // The knob: a sliced sprite with a box collider and its own UI item.
    engine::Handle<engine::SpriteRenderer> handler;
    engine::Color frontBgColor = engine::Color::White();
    engine::Color bgBackOffColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color bgBackOnColor{0.29803923f, 0.84313726f, 0.39215687f, 1};
    bool showOffScaleTween = true;
    bool useOnOverlay = false;
    float handlerMovingTweenSec = 0.2f;
    float handlerOffsetX = 0.1f;
    float handlerScaleTweenSec = 0.05f;

    // The scene manager's cameras, installed at the boot; without them the main camera reads
    // the pointer and an overlay switch has none.
    static void SetCameraSource(CameraSource source);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool UseOnReleaseInsteadOfOnUp() const { return useOnReleaseInsteadOfOnUp_; }
    // Taken up at the next enable.
    void InternalSetUseOnReleaseInsteadOfOnUp(bool state) { useOnReleaseInsteadOfOnUp_ = state; }

    bool IsOn() const { return isOn_; }
    // Refused while the knob slides or when the value is the current one; otherwise animates.
    void SetIsOn(bool value);
    // Puts the switch in `enable`'s state with every switch's knob in its final place.
    void InitWithOnState(bool enable);
    // Flips the state and animates, without the checks of SetIsOn.
    void Switch();
    // What the drag of the current press says (see the header paragraph).
    SWITCH_STATE GetSwitchState();
    // Centres the knob's collider on what the knob draws.
    void FixHandlerColliderBounds();

    bool isPressed() const { return isPressed_; }
    bool internalTweenInProgress() const { return internalTweenInProgress_; }
    engine::Camera* camera() const { return cam_.get(); }
    float handlerWidePosX() const { return handlerWidePosX_; }
    float handlerSmallPosX() const { return handlerSmallPosX_; }
    engine::Vec2 handlerSmallSize() const { return handlerSmallSize_; }
    engine::Vec2 handlerWideSize() const { return handlerWideSize_; }

    void ButtonDown();
    void ButtonUp();

private:
    void ChooseCamera();
    void AimSizeTween(engine::Vec2 target);
    engine::Routine ScaleHandler();
    void ShowFront(bool show);
    void AnimateTo(bool on);
    // Rests the knob on its side: anchored at its outer edge, at the resting x.
    void PlaceHandlerAtRest(bool on);
    UIItem* HandlerItem() const;

    bool useOnReleaseInsteadOfOnUp_ = true;
    bool internalTweenInProgress_ = false;
    float tweenTimeElapsed_ = 0;
    engine::Handle<engine::Camera> cam_;
    engine::Vec2 handlerSmallSize_;
    engine::Vec2 handlerWideSize_;
    engine::Vec2 tweenTargetScale_;
    engine::Vec2 tweenStartingScale_;
    engine::Vec3 handlerPos_;
    engine::Vec3 startTouchPos_ = OUTOFSCREEN_POS;
    engine::Tween tweener_;
    bool isOn_ = false;
    bool isPressed_ = false;
    float handlerWidePosX_ = 0;
    float handlerSmallPosX_ = 0;
    float handlerScaleTweenSecNow_ = 0.05f;
    UIItem::SubscriptionId downSubscription_ = 0;
    UIItem::SubscriptionId upSubscription_ = 0;
};

}  // namespace Vantrel
