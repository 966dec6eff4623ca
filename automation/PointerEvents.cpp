#include "automation/PointerEvents.h"

#include "engine/core/Component.h"
#include "engine/input/IPointerHandler.h"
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
