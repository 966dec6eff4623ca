// One element the automation driver can address: a scene object's transform or one of its
// components. It holds weak handles only, so an element whose object or component has been
// destroyed reads as gone and is never dereferenced. Main thread, like the world.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Orvane {

class ElementHandle {
public:
    ElementHandle() = default;
    static ElementHandle OfTransform(engine::SceneObject& object);
    static ElementHandle OfComponent(engine::Component& component);

    // The object the element belongs to; null once it is gone.
    engine::SceneObject* object() const;
    // The component; null for a transform element or once it is gone.
    engine::Component* component() const;
    bool isTransform() const { return transform_; }
    bool alive() const { return object() != nullptr; }
    // The object's id for a transform, else the component's (kept after either is gone).
    int instanceId() const;

private:
    engine::Handle<engine::SceneObject> object_;
    engine::Handle<engine::Component> component_;
    bool transform_ = false;
};

}  // namespace Orvane
