// The registry of component types by name that stands in for reflection: the lookups of
// element ids and of the "class name" find strategy, the type names in ids and attributes,
// and the properties and methods a driver reads or calls by name. The engine's own types
// are registered on first use; other subsystems may register theirs. A component type that
// nobody registered is still named, from its C++ type, and found by that exact name.
// Main thread.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "automation/ComponentType.h"
#include "engine/core/SceneObject.h"

namespace Orvane {

class ComponentTypes {
public:
    static constexpr const char* kTransform = "Transform";

    // A type resolved from a name, ready to test elements with.
    struct Resolved {
        TypeName name;
        ComponentType::Matcher matches;
    };

    template <class T>
    static ComponentType& Register(std::string shortName, std::string fullName, TypeOrigin origin,
                                   TypeKit kit = TypeKit::None, UiRole role = UiRole::None)
    {
        EnsureBuiltins();
        return AddType<T>(std::move(shortName), std::move(fullName), origin, kit, role);
    }

    // A registered type by short or full name, the game's own types before the platform's.
    static const ComponentType* Find(std::string_view name);
    // As Find, then any loaded component whose unregistered type bears that name.
    static std::optional<Resolved> Resolve(std::string_view name);

    static TypeName NameOf(const ElementHandle& element);
    static TypeName NameOf(const engine::Component& component);
    // The entry of the element's exact type; null when unregistered.
    static const ComponentType* ExactTypeOf(const ElementHandle& element);
    // Every entry the element matches, its exact type first.
    static std::vector<const ComponentType*> TypesOf(const ElementHandle& element);

    // The object's first element of the type: its transform when that matches, else the
    // first matching component.
    static std::optional<ElementHandle> FindOnObject(engine::SceneObject& object,
                                                     const ComponentType::Matcher& matches);
    // The object's element whose type has exactly this short name.
    static std::optional<ElementHandle> FindByShortName(engine::SceneObject& object, std::string_view shortName);

private:
    friend class BuiltinReflection;

    template <class T>
    static ComponentType& AddType(std::string shortName, std::string fullName, TypeOrigin origin, TypeKit kit,
                                  UiRole role)
    {
        ComponentType type;
        type.name = {std::move(shortName), std::move(fullName), origin};
        type.kit = kit;
        type.role = role;
        type.exact = std::type_index(typeid(T));
        type.matches = [](const ElementHandle& element) {
            return dynamic_cast<const T*>(element.component()) != nullptr;
        };
        return Add(std::move(type));
    }
    static ComponentType& Add(ComponentType type);
    static std::deque<ComponentType>& Table();
    static void EnsureBuiltins();
    static TypeName NameFromCppType(const std::type_info& type);
};

}  // namespace Orvane
