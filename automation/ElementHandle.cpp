/*
 * Builds handles for the two kinds of element and resolves them again on each use, telling the
 * kinds apart by the transform flag.
 */
#include "automation/ElementHandle.h"

namespace Orvane {

ElementHandle ElementHandle::OfTransform(engine::SceneObject& object)
{
    ElementHandle element;
    element.object_ = &object;
    element.transform_ = true;
    return element;
}

ElementHandle ElementHandle::OfComponent(engine::Component& component)
{
    ElementHandle element;
    element.object_ = component.sceneObject();
    element.component_ = &component;
    return element;
}

engine::SceneObject* ElementHandle::object() const
{
    // A component can be destroyed while its object lives on, so a live object alone does not make
    // a component element count as present.
    if (!transform_ && !component_)
        return nullptr;
    return object_.get();
}

engine::Component* ElementHandle::component() const { return transform_ ? nullptr : component_.get(); }

int ElementHandle::instanceId() const { return transform_ ? object_.id() : component_.id(); }

}  // namespace Orvane
