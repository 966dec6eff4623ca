/*
 * Turns presses on a UI item into two separate animations: the knob's size, run by the
 * ScaleHandler routine, and its slide to one side, run by tweens. Awake measures knob and track,
 * and the later steps use those sizes and positions. ButtonDown and ButtonUp bracket a press; in
 * between, Update polls the drag and may change the state through SetIsOn. SetIsOn and Switch both
 * end in AnimateTo, whose completion anchors the knob at its resting place.
 */
#include "shell/IOSSwitch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"

namespace Vantrel {

namespace {

constexpr engine::Vec2 kMiddleLeft{0, 0.5f};
constexpr engine::Vec2 kMiddleRight{1, 0.5f};

IOSSwitch::CameraSource& Source() {
    static IOSSwitch::CameraSource source;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] { Source() = nullptr; });
    return source;
}

// Without the scene manager's cameras (a switch outside the screens) the main camera reads
// the pointer and an overlay switch has none.
engine::Camera* DefaultCamera(bool useOnOverlay) { return useOnOverlay ? nullptr : engine::Camera::main(); }

// The world box around the object's position and every active renderer in its hierarchy.
engine::Rect RenderBound(const engine::SceneObject& object) {
    // Starting from the object's own position gives an object without enabled renderers a box of
    // zero width instead of an undefined one.
    const engine::Vec3 p = object.transform().position();
    float x0 = p.x, y0 = p.y, x1 = p.x, y1 = p.y;
    for (const engine::Renderer* r : object.GetComponentsInChildren<engine::Renderer>()) {
        if (!r->enabled()) continue;
        const engine::Rect b = r->worldBounds();
        x0 = std::min(x0, b.xMin());
        y0 = std::min(y0, b.yMin());
        x1 = std::max(x1, b.xMax());
        y1 = std::max(y1, b.yMax());
    }
    return engine::Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

void IOSSwitch::SetCameraSource(CameraSource source) { Source() = std::move(source); }

void IOSSwitch::Awake() {
    if (!uiItem) uiItem = sceneObject()->GetComponent<UIItem>();
    engine::SpriteRenderer* knob = handler.get();
    const engine::SpriteRenderer* track = bgBack.get();
    if (!knob || !track) {
        engine::Log::Error("IOSSwitch on " + sceneObject()->name() + " needs a knob and a track");
        return;
    }
    const float a = RenderBound(*knob->sceneObject()).width;
    const float b = RenderBound(*track->sceneObject()).width;
    handlerPos_ = knob->transform().localPosition();
    // The x the knob slides to, while the next line gives the x it rests at after its pivot
    // changes. A knob 1 wide on a track 3 wide with offset 0.1 gives 0.8 and 1.9.
    handlerWidePosX_ = b - 2 * a - 2 * std::fabs(handlerOffsetX);
    handlerSmallPosX_ = b - a - handlerOffsetX;
    if (engine::SpriteRenderer* front = bgFront.get()) front->sceneObject()->SetActive(showOffScaleTween);
    handlerSmallSize_ = knob->size();
    handlerWideSize_ = {kWideKnobFactor * handlerSmallSize_.x, handlerSmallSize_.y};
    tweenStartingScale_ = tweenTargetScale_ = handlerSmallSize_;
}

void IOSSwitch::Start() { ChooseCamera(); }

void IOSSwitch::ChooseCamera() {
    const CameraSource& source = Source();
    cam_ = source ? source(useOnOverlay) : DefaultCamera(useOnOverlay);
}

void IOSSwitch::OnEnable() {
    if (UIItem* item = uiItem.get()) {
        downSubscription_ = item->Subscribe(UIItemEvent::Down, [this](UIItem&) { ButtonDown(); });
        if (canButtonBeHeldDown) {
            const UIItemEvent end = useOnReleaseInsteadOfOnUp_ ? UIItemEvent::Release : UIItemEvent::Up;
            upSubscription_ = item->Subscribe(end, [this](UIItem&) { ButtonUp(); });
        }
    }
    // A size routine cut short would leave this flag set, and AimSizeTween would then never start
    // another.
    internalTweenInProgress_ = false;
    tweenTimeElapsed_ = 0;
    if (engine::SpriteRenderer* knob = handler.get()) knob->SetSize(handlerSmallSize_);
}

void IOSSwitch::OnDisable() {
    if (UIItem* item = uiItem.get()) {
        item->Unsubscribe(downSubscription_);
        item->Unsubscribe(upSubscription_);
    }
    downSubscription_ = upSubscription_ = 0;
}

// SetIsOn refuses while the knob slides, but the state then still differs from the drag's side, so
// the next frames ask again until it is accepted or the pointer no longer calls for it.
void IOSSwitch::Update() {
    if (!isPressed_) return;
    const SWITCH_STATE state = GetSwitchState();
    if (isOn_ && state == SWITCH_STATE::OFF) {
        SetIsOn(false);
    } else if (!isOn_ && state == SWITCH_STATE::ON) {
        SetIsOn(true);
    }
}

UIItem* IOSSwitch::HandlerItem() const {
    const engine::SpriteRenderer* knob = handler.get();
    return knob ? knob->sceneObject()->GetComponent<UIItem>() : nullptr;
}

// Only the side of the centre counts, not the drag's direction: with the centre at 1, a drag from
// 2.0 to 1.6 still says ON. NOTHING means no camera, too short a drag or a pointer exactly on the
// centre.
IOSSwitch::SWITCH_STATE IOSSwitch::GetSwitchState() {
    if (!cam_) ChooseCamera();
    const engine::Camera* camera = cam_.get();
    if (!camera) return SWITCH_STATE::NOTHING;
    const engine::Vec2 screen = engine::Input::pointerPosition();
    const engine::Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The first poll of a press fixes the start; ButtonUp puts the marker back for the next one.
    if (startTouchPos_ == OUTOFSCREEN_POS) startTouchPos_ = p;
    if (std::fabs(p.x - startTouchPos_.x) <= kDragDecisionDistance) return SWITCH_STATE::NOTHING;
    const float centre = transform().position().x;
    if (p.x == centre) return SWITCH_STATE::NOTHING;
    // A drag decides the state, so the touch's end must not also count as a tap on the knob.
    if (UIItem* knobItem = HandlerItem()) knobItem->SetMessageTarget(nullptr);
    return p.x > centre ? SWITCH_STATE::ON : SWITCH_STATE::OFF;
}

void IOSSwitch::ButtonDown() {
    isPressed_ = true;
    handlerScaleTweenSecNow_ = handlerScaleTweenSec;
    if (engine::SpriteRenderer* knob = handler.get()) {
        if (handlerScaleTweenSecNow_ <= 0) {
            knob->SetSize(handlerWideSize_);
        } else {
            // AimSizeTween starts from the current size, so this makes a press widen from the
            // small size even when an earlier shrink was unfinished.
            knob->SetSize(handlerSmallSize_);
            AimSizeTween(handlerWideSize_);
        }
    }
    ShowFront(false);
}

void IOSSwitch::ButtonUp() {
    isPressed_ = false;
    startTouchPos_ = OUTOFSCREEN_POS;
    FixHandlerColliderBounds();
    // Undoes the muting done by GetSwitchState, so that the next press can count as a tap again.
    if (UIItem* knobItem = HandlerItem()) knobItem->SetMessageTarget(sceneObject());
    handlerScaleTweenSecNow_ = handlerScaleTweenSec * SCALE_UP_TWEEN_MULTIPLE;
    if (engine::SpriteRenderer* knob = handler.get()) {
        if (handlerScaleTweenSecNow_ <= 0) {
            knob->SetSize(handlerSmallSize_);
            knob->SetPivot(isOn_ ? kMiddleRight : kMiddleLeft);
            knob->transform().SetLocalPosition(
                {isOn_ ? handlerSmallPosX_ : -handlerSmallPosX_, handlerPos_.y, handlerPos_.z});
        } else {
            AimSizeTween(handlerSmallSize_);
        }
    }
    if (!isOn_) ShowFront(true);
}

// A running routine keeps its elapsed time but takes the new duration. Released 0.03 s into the
// widening, with the default times, it goes on at 0.03 of 0.4 s, from the size reached so far.
void IOSSwitch::AimSizeTween(engine::Vec2 target) {
    tweenStartingScale_ = handler ? handler->size() : target;
    tweenTargetScale_ = target;
    // A size change under way takes the new aim without starting over.
    if (!internalTweenInProgress_) engine::Routines::Start(this, ScaleHandler());
}

// Reads aim and duration from the members on every pass, which lets AimSizeTween redirect it
// midway. It checks the knob again after each wait and runs on unscaled time, so a changed time
// scale does not affect it.
engine::Routine IOSSwitch::ScaleHandler() {
    internalTweenInProgress_ = true;
    tweenTimeElapsed_ = 0;
    while (tweenTimeElapsed_ < handlerScaleTweenSecNow_) {
        if (handler) {
            const float t = tweenTimeElapsed_ / handlerScaleTweenSecNow_;
            handler->SetSize(engine::Vec2::Lerp(tweenStartingScale_, tweenTargetScale_, t));
        }
        co_await engine::NextFrame{};
        tweenTimeElapsed_ += engine::Time::unscaledDeltaTime();
    }
    if (handler) handler->SetSize(tweenTargetScale_);
    // Must be cleared before the AimSizeTween call below, which starts a routine only while it is
    // false.
    internalTweenInProgress_ = false;
    // A knob that cannot be held hears no release: it shrinks back by itself.
    if (!canButtonBeHeldDown && handler) {
        if (handlerScaleTweenSecNow_ <= 0) {
            handler->SetSize(handlerSmallSize_);
        } else {
            AimSizeTween(handlerSmallSize_);
        }
    }
}

void IOSSwitch::ShowFront(bool show) {
    engine::SpriteRenderer* front = bgFront.get();
    if (!showOffScaleTween || !front) return;
    const float scale = show ? 1.0f : 0.0f;
    engine::Tween::Scale(*front->sceneObject(), {scale, scale, scale}, kFrontTweenSec).SetEase(engine::Ease::OutQuad);
}

void IOSSwitch::SetIsOn(bool value) {
    if (tweener_.IsActive() || value == isOn_) return;
    isOn_ = value;
    AnimateTo(isOn_);
}

void IOSSwitch::Switch() {
    isOn_ = !isOn_;
    AnimateTo(isOn_);
}

void IOSSwitch::InitWithOnState(bool enable) {
    // SetIsOn ignores the value already held, so the opposite is stored first to make it animate.
    isOn_ = !enable;
    SetIsOn(enable);
    ShowFront(!enable);
    // Finishes the knob slides, which carry this id; the track's colour and the front's scale have
    // no such id and still play out.
    engine::Tweens::Complete(kTweenId);
}

void IOSSwitch::AnimateTo(bool on) {
    engine::SpriteRenderer* knob = handler.get();
    if (!knob) return;
    // The callbacks hold a handle instead of this, as the switch may be destroyed before the slide
    // ends.
    const engine::Handle<IOSSwitch> self(this);
    const engine::Vec3 to{on ? handlerWidePosX_ : -handlerWidePosX_, handlerPos_.y, handlerPos_.z};
    tweener_ = engine::Tween::LocalMove(*knob->sceneObject(), to, handlerMovingTweenSec)
                   .SetEase(engine::Ease::InOutQuad)
                   .SetId(kTweenId)
                   .OnStart([self] {
                       if (self) self->FixHandlerColliderBounds();
                   })
                   .OnComplete([self, on] {
                       if (!self) return;
                       self->PlaceHandlerAtRest(on);
                       self->FixHandlerColliderBounds();
                   });
    if (engine::SpriteRenderer* track = bgBack.get()) {
        const engine::Handle<engine::SpriteRenderer> trackHandle(track);
        engine::Tween::ColorTo([trackHandle] { return trackHandle ? trackHandle->color() : engine::Color::White(); },
                               [trackHandle](const engine::Color& c) {
                                   if (trackHandle) trackHandle->SetColor(c);
                               },
                               on ? bgBackOnColor : bgBackOffColor, ANIMATION_SEC)
            .SetEase(engine::Ease::InOutQuad)
            .SetTarget(*track->sceneObject());
    }
}

// Going on, the knob slides by its left edge and is then anchored by its right. In the example
// from Awake these are 0.8 and 1.9, a gap of 1.1 between the small width 1 and the wide 1.2, so
// the change of pivot hardly shifts what is drawn.
void IOSSwitch::PlaceHandlerAtRest(bool on) {
    engine::SpriteRenderer* knob = handler.get();
    if (!knob) return;
    knob->SetPivot(on ? kMiddleRight : kMiddleLeft);
    const engine::Vec3 p = knob->transform().localPosition();
    knob->transform().SetLocalPosition({on ? handlerSmallPosX_ : -handlerSmallPosX_, p.y, p.z});
}

// The pivot sits at an edge, so the drawn centre is off the object's position: for a right pivot
// and width 1, by -0.5 in x. The collider needs this offset again after each pivot change.
void IOSSwitch::FixHandlerColliderBounds() {
    const engine::SpriteRenderer* knob = handler.get();
    if (!knob) return;
    auto* box = knob->sceneObject()->GetComponent<engine::BoxCollider>();
    if (!box) return;
    const engine::Vec2 centre = knob->worldBounds().center();
    const engine::Vec3 at = knob->transform().position();
    box->SetCenter({centre.x - at.x, centre.y - at.y, box->center().z});
}

}  // namespace Vantrel
