// Small helpers on transforms: setting or shifting single axes of the local position and
// scale, and finding a component on a descendant by its path of names ("Days/Day1").
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace Vantrel {

class TransformExt {
public:
    static void SetLocalPositionX(engine::Transform& tr, float x);
    static void SetLocalPositionY(engine::Transform& tr, float y);
    static void SetLocalPositionZ(engine::Transform& tr, float z);
    static void AddLocalPositionX(engine::Transform& tr, float x);
    static void AddLocalPositionY(engine::Transform& tr, float y);
    static void AddLocalPositionZ(engine::Transform& tr, float z);
    static void SetLocalPositionXY(engine::Transform& tr, float x, float y);
    static void SetLocalScaleXY(engine::Transform& tr, float x, float y);

    // Null when there is no such descendant or it has no T.
    template <class T>
    static T* GetChildComponentNamed(const engine::Transform& parent, std::string_view path)
    {
        const engine::Transform* child = parent.Find(path);
        return child != nullptr ? child->sceneObject()->GetComponent<T>() : nullptr;
    }
};

} // namespace Vantrel
