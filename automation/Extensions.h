// Small helpers on scene objects for the automation code.
#pragma once

#include "engine/core/SceneObject.h"

namespace Orvane {

class Extensions {
public:
    // The object's component of type T, added when it has none.
    template <class T>
    static T& EnsureComponent(engine::SceneObject& object)
    {
        if (T* existing = object.GetComponent<T>())
            return *existing;
        return *object.AddComponent<T>();
    }
};

}  // namespace Orvane
