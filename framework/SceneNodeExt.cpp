/*
 * Creates scene objects, either as children of a given object or free-standing and kept across
 * scene loads, and derives a bare class name from a type to name the latter.
 */
#include "framework/SceneNodeExt.h"

#include "engine/core/EngineScenes.h"
#include "engine/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Vantrel {

engine::SceneObject* SceneNodeExt::CreateSceneNodeWithName(engine::SceneObject& thisGO, const std::string& name)
{
    engine::SceneObject* node = engine::World::Create(name, &thisGO);
    node->transform().SetLocalPosition(engine::Vec3{0.0f, 0.0f, 0.0f});
    return node;
}

engine::SceneObject* SceneNodeExt::GetOrCreateSceneNodeWithName(engine::SceneObject& thisGO, const std::string& name)
{
    // Only direct children are searched and the first match wins; a found child keeps its
    // position.
    for (engine::Transform* child : thisGO.transform().children()) {
        if (child->sceneObject()->name() == name) {
            return child->sceneObject();
        }
    }
    return CreateSceneNodeWithName(thisGO, name);
}

std::string SceneNodeExt::TypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates with malloc, so free must release the buffer; on failure the raw
    // type name is used.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && readable ? readable.get() : type.name();
    // The class name alone, as the object is named after the type.
    if (const auto templateStart = name.find('<'); templateStart != std::string::npos) {
        // Template arguments go first, as they may hold scopes themselves: "A::Box<B::C>" becomes
        // "A::Box", then "Box"; cutting at the last "::" first would leave "C>".
        name.erase(templateStart);
    }
    if (const auto scope = name.rfind("::"); scope != std::string::npos) {
        name.erase(0, scope + 2);
    }
    return name;
}

engine::SceneObject* SceneNodeExt::CreateTemporarySceneNode(const std::string& name)
{
    engine::SceneObject* node = engine::World::Create(name);
    engine::EngineScenes::DontDestroyOnLoad(node);
    return node;
}

} // namespace Vantrel
