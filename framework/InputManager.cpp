/*
 * Polls the pointer and the back key on each Update and hands the results to static event lists,
 * so listeners need no reference to the component. UpdateTouch is a small state machine on
 * buttonDown: a press has to come first, and hold, drag and release are reported only while it is
 * set.
 */
#include "framework/InputManager.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Vantrel {
namespace {
constexpr float kDefaultEscapeInterval = 0.6f;

engine::Vec3 Pointer()
{
    const engine::Vec2 p = engine::Input::pointerPosition();
    return {p.x, p.y, 0.0f};
}
} // namespace

InputEvent<engine::Vec3> InputManager::onMouseDown;
InputEvent<engine::Vec3> InputManager::onMouseUp;
InputEvent<engine::Vec3> InputManager::onMousePress;
InputEvent<engine::Vec3> InputManager::onMouseDrag;
InputEvent<> InputManager::onEscape;
float InputManager::timeEscapeInterval = kDefaultEscapeInterval;

namespace {
[[maybe_unused]] const bool kResets = engine::ProcessState::Register(&InputManager::ResetEvents);
} // namespace

void InputManager::Update()
{
    if (engine::Time::timeScale() <= 0.0f) return;
    if (engine::Input::touchCount() > 0) UpdateTouch();
    UpdateEscape();
}

void InputManager::UpdateTouch()
{
    const engine::Vec3 now = Pointer();
    if (engine::Input::pointerPressedThisFrame() && !buttonDown) {
        buttonDown = true;
        mousePosition = now;
        onMouseDown.Invoke(mousePosition);
    } else if (engine::Input::pointerReleasedThisFrame() && buttonDown) {
        buttonDown = false;
        mousePosition = now;
        onMouseUp.Invoke(mousePosition);
    } else if (engine::Input::pointerHeld() && buttonDown) {
        // This event still carries the position of the previous step, because mousePosition moves
        // on afterwards; the drag event then carries the new one.
        onMousePress.Invoke(mousePosition);
        const engine::Vec3 before = mousePosition;
        mousePosition = now;
        if (before != now) onMouseDrag.Invoke(mousePosition);
    }
}

void InputManager::UpdateEscape()
{
    if (!engine::Input::BackReleased()) return;
    const double now = engine::Time::time();
    // With an interval of 0.6, after an escape at 10.0 a back key at 10.5 is dropped and one at
    // 10.7 passes. A dropped key leaves timeEscape alone, so repeated keys do not lengthen the
    // wait.
    if (now - timeEscape <= timeEscapeInterval) return;
    timeEscape = now;
    onEscape.Invoke();
}

void InputManager::ResetAndroidEscapeKeyState() { timeEscape = engine::Time::time(); }

void InputManager::ResetEvents()
{
    onMouseDown.Clear();
    onMouseUp.Clear();
    onMousePress.Clear();
    onMouseDrag.Clear();
    onEscape.Clear();
    timeEscapeInterval = kDefaultEscapeInterval;
}

} // namespace Vantrel
