#include "automation/PointerEvents.h"

#include <optional>

#include "engine/core/Component.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "shell/UIItem.h"

namespace Orvane {

namespace {

using Method = void (engine::IPointerHandler::*)(const engine::PointerEventData&);

Method MethodOf(PointerEvents::Kind kind)
{
    switch (kind) {
    case PointerEvents::Kind::Down:
        return &engine::IPointerHandler::OnPointerDown;
    case PointerEvents::Kind::Move:
        // The handlers know no hover move; a move with the pointer held is a drag.
        return &engine::IPointerHandler::OnPointerDrag;
    case PointerEvents::Kind::Up:
        return &engine::IPointerHandler::OnPointerUp;
    case PointerEvents::Kind::Click:
        break;
    }
    return &engine::IPointerHandler::OnPointerClick;
}

// The pointer phase a driver's event stands for; a click moves no pointer.
std::optional<engine::Input::DrivenPhase> PhaseOf(PointerEvents::Kind kind)
{
    switch (kind) {
    case PointerEvents::Kind::Down:
        return engine::Input::DrivenPhase::Down;
    case PointerEvents::Kind::Move:
        return engine::Input::DrivenPhase::Move;
    case PointerEvents::Kind::Up:
        return engine::Input::DrivenPhase::Up;
    case PointerEvents::Kind::Click:
        break;
    }
    return std::nullopt;
}

engine::PointerEventData DataAt(engine::Vec2 position, bool withPressPosition)
{
    engine::PointerEventData data;
    data.position = position;
    if (withPressPosition)
        data.pressPosition = position;
    return data;
}

}  // namespace

void PointerEvents::Send(engine::SceneObject& target, Kind kind, engine::Vec2 position, bool withPressPosition)
{
    // The finger moves whether or not anybody hears it, so a release on an object that went
    // away meanwhile still ends the hold.
    if (const auto phase = PhaseOf(kind))
        engine::Input::DrivePointer(position, *phase);
    if (!target.activeInHierarchy())
        return;
    const engine::PointerEventData data = DataAt(position, withPressPosition);
    const Method method = MethodOf(kind);
    // Handlers run now; destruction waits for the end of the frame, so the components stay.
    for (int i = 0; i < target.componentCount(); ++i) {
        engine::Component* component = target.componentAt(i);
        auto* handler = dynamic_cast<engine::IPointerHandler*>(component);
        if (handler && component->enabled())
            (handler->*method)(data);
    }
}

void PointerEvents::SimulateItemClick(engine::SceneObject& target, engine::Vec2 position)
{
    auto* item = target.GetComponent<Vantrel::UIItem>();
    if (!item || !item->isActiveAndEnabled())
        return;
    const engine::PointerEventData data = DataAt(position, true);
    item->OnPointerDown(data);
    item->OnPointerUp(data);
}

}  // namespace Orvane
