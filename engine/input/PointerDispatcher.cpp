#include "engine/input/PointerDispatcher.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/InputField.h"
#include "engine/input/Raycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

namespace engine {

namespace {

using Method = void (IPointerHandler::*)(const PointerEventData&);

struct DispatchState {
    Handle<SceneObject> pressed;
    Handle<SceneObject> hovered;
    Handle<Camera> camera;  // the camera that saw the press; none for UI or empty space
    Vec2 pressPosition;
    Vec2 lastPosition;
    Vec2 lastDragPosition;
    bool clickable = true;  // a press that scrolled a list ends without a click
};

DispatchState state;

bool HandlesPointer(const SceneObject& object) {
    for (int i = 0; i < object.componentCount(); ++i) {
        if (dynamic_cast<IPointerHandler*>(object.componentAt(i))) return true;
    }
    return false;
}

// The object that takes the pointer at a screen point: the first hit, or for a UI hit the
// nearest object upwards (up to its canvas) that handles pointers; a hit nobody handles still
// takes the pointer, so what lies below gets nothing.
SceneObject* TargetAt(Vec2 screen, RaycastHit* hitOut) {
    const std::optional<RaycastHit> hit = Raycaster::Raycast(screen);
    if (!hit) return nullptr;
    if (hitOut) *hitOut = *hit;
    if (!hit->graphic) return hit->object;
    const SceneObject* top = hit->canvas ? hit->canvas->sceneObject() : nullptr;
    for (Transform* t = &hit->object->transform(); t; t = t->parent()) {
        SceneObject* candidate = t->sceneObject();
        if (HandlesPointer(*candidate)) return candidate;
        if (candidate == top) break;
    }
    return hit->object;
}

PointerEventData MakeData(Vec2 position, Vec2 delta) {
    PointerEventData data;
    data.position = position;
    data.pressPosition = state.pressPosition;
    data.delta = delta;
    data.pressed = state.pressed;
    if (Camera* camera = state.camera.get()) {
        data.camera = camera;
        data.worldPosition = camera->ScreenToWorldPoint({position.x, position.y, 0});
    }
    return data;
}

// Calls method on every enabled handler of object. Destruction waits for the end of the frame,
// so components stay valid while a handler runs; one added by a handler is called too.
void Deliver(SceneObject* object, Method method, const PointerEventData& data) {
    if (!object || !object->activeInHierarchy()) return;
    for (int i = 0; i < object->componentCount(); ++i) {
        Component* c = object->componentAt(i);
        auto* handler = dynamic_cast<IPointerHandler*>(c);
        if (handler && c->enabled()) (handler->*method)(data);
    }
}

void UpdateHover(SceneObject* now, const PointerEventData& data) {
    SceneObject* before = state.hovered.get();
    if (now == before) return;
    Deliver(before, &IPointerHandler::OnPointerExit, data);
    state.hovered = now;
    Deliver(now, &IPointerHandler::OnPointerEnter, data);
}

}  // namespace

void PointerDispatcher::PointerDown(Vec2 screen) {
    RaycastHit hit;
    SceneObject* target = TargetAt(screen, &hit);
    InputField::PressedOn(target);
    state = DispatchState{};
    state.pressed = target;
    state.camera = target ? hit.camera : nullptr;
    state.pressPosition = screen;
    state.lastPosition = screen;
    state.lastDragPosition = screen;
    PointerEventData data = MakeData(screen, {});
    if (target && !hit.camera) data.worldPosition = hit.point;
    UpdateHover(target, data);
    Deliver(target, &IPointerHandler::OnPointerDown, data);
}

void PointerDispatcher::PointerMove(Vec2 screen) {
    const PointerEventData data = MakeData(screen, screen - state.lastPosition);
    state.lastPosition = screen;
    UpdateHover(TargetAt(screen, nullptr), data);
}

void PointerDispatcher::PointerUp(Vec2 screen) {
    SceneObject* top = TargetAt(screen, nullptr);
    const PointerEventData data = MakeData(screen, screen - state.lastPosition);
    UpdateHover(top, data);
    SceneObject* pressed = state.pressed.get();
    Deliver(pressed, &IPointerHandler::OnPointerUp, data);
    if (pressed && top == pressed && state.clickable) Deliver(pressed, &IPointerHandler::OnPointerClick, data);
    SceneObject* hovered = state.hovered.get();
    state = DispatchState{};
    Deliver(hovered, &IPointerHandler::OnPointerExit, data);
}

void PointerDispatcher::EndOfInputFrame(bool held) {
    SceneObject* pressed = state.pressed.get();
    if (!held || !pressed) return;
    const PointerEventData data = MakeData(state.lastPosition, state.lastPosition - state.lastDragPosition);
    state.lastDragPosition = state.lastPosition;
    Deliver(pressed, &IPointerHandler::OnPointerDrag, data);
}

void PointerDispatcher::CancelClick() { state.clickable = false; }

SceneObject* PointerDispatcher::pressedObject() { return state.pressed.get(); }

SceneObject* PointerDispatcher::hoveredObject() { return state.hovered.get(); }

void PointerDispatcher::SimulateClick(SceneObject* object) {
    InputField::PressedOn(object);
    PointerEventData data;
    data.pressed = object;
    for (Method m : {&IPointerHandler::OnPointerEnter, &IPointerHandler::OnPointerDown, &IPointerHandler::OnPointerUp,
                     &IPointerHandler::OnPointerClick, &IPointerHandler::OnPointerExit}) {
        Deliver(object, m, data);
    }
}

void PointerDispatcher::Reset() { state = DispatchState{}; }

}  // namespace engine
