// Small steps game code takes on scene objects it may or may not hold: showing or hiding a
// part through a handle that may have gone empty, and finding a component or adding it.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Shows or hides the object; an empty handle is left alone.
inline void SetShown(const Handle<SceneObject>& object, bool shown)
{
    if (SceneObject* o = object.get()) {
        o->SetActive(shown);
    }
}

// Shows or hides the object the component sits on; an empty handle is left alone.
template <class T>
void SetShown(const Handle<T>& component, bool shown)
{
    if (T* c = component.get()) {
        c->sceneObject()->SetActive(shown);
    }
}

// The object's component of type T, added first when it has none.
template <class T>
T* GetOrAddComponent(SceneObject& object)
{
    if (T* found = object.GetComponent<T>()) {
        return found;
    }
    return object.AddComponent<T>();
}

} // namespace engine
