// Makes auxiliary scene objects: a temporary object that carries one new component and is
// kept across scene loads (the scene fader, the texture helper), and named children.
#pragma once

#include "engine/core/SceneObject.h"

#include <string>
#include <typeinfo>

namespace Vantrel {

class SceneNodeExt {
public:
    // A new object named after T (without its namespace), kept across scene loads,
    // carrying a new T, which is returned.
    template <class T>
    static T* CreateTemporarySceneNodeWithComponent()
    {
        return CreateTemporarySceneNode(TypeName(typeid(T)))->template AddComponent<T>();
    }

    // A new object `name` under thisGO at local position zero.
    static engine::SceneObject* CreateSceneNodeWithName(engine::SceneObject& thisGO, const std::string& name);
    // The direct child `name` of thisGO, or a new one made as above.
    static engine::SceneObject* GetOrCreateSceneNodeWithName(engine::SceneObject& thisGO, const std::string& name);

    static std::string TypeName(const std::type_info& type);

private:
    static engine::SceneObject* CreateTemporarySceneNode(const std::string& name);
};

} // namespace Vantrel
