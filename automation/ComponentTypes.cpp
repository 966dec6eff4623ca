/*
 * Names component types and tests elements against them, using one table shared by the whole
 * process. A name lookup tries the table first and then scans the loaded components. In the other
 * direction, an element's C++ type is matched to an entry, or a name is built from the demangled
 * type and cached. The table receives the built-in entries on first use. Neither table nor cache
 * is locked, so calls belong on one thread.
 */
#include "automation/ComponentTypes.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

#include "automation/BuiltinReflection.h"
#include "engine/core/World.h"

namespace Orvane {

namespace {

constexpr std::string_view kCppScope = "::";
// The trailing scope keeps a namespace that merely begins with the same letters, such as
// engineering::, from counting as the platform's.
constexpr std::string_view kEngineNamespace = "engine::";

std::string Demangled(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free rather than
    // delete.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

std::string DottedScopes(std::string_view cppName)
{
    std::string dotted;
    for (std::size_t i = 0; i < cppName.size(); ++i) {
        if (cppName.substr(i, kCppScope.size()) == kCppScope) {
            dotted += '.';
            ++i;
        } else {
            dotted += cppName[i];
        }
    }
    return dotted;
}

bool Named(const TypeName& type, std::string_view name) { return type.shortName == name || type.fullName == name; }

}  // namespace

std::deque<ComponentType>& ComponentTypes::Table()
{
    // A deque keeps its elements in place when more are pushed to the back, so the references and
    // pointers handed out by Add, Find and TypesOf stay valid as later types register.
    static std::deque<ComponentType> table;
    return table;
}

void ComponentTypes::EnsureBuiltins()
{
    // The initialiser runs once. RegisterTypes must not come back here while it runs, since
    // re-entering the initialisation of a static is undefined; built-in types therefore have to be
    // added through AddType or Add, not Register.
    static const bool registered = [] {
        BuiltinReflection::RegisterTypes();
        return true;
    }();
    (void)registered;
}

ComponentType& ComponentTypes::Add(ComponentType type)
{
    Table().push_back(std::move(type));
    return Table().back();
}

const ComponentType* ComponentTypes::Find(std::string_view name)
{
    EnsureBuiltins();
    // One full pass per origin, so an own type wins over a platform type of the same name even if
    // it was registered later. Within one origin the earliest entry wins.
    for (TypeOrigin origin : {TypeOrigin::Own, TypeOrigin::Platform}) {
        for (const ComponentType& type : Table()) {
            if (type.name.origin == origin && Named(type.name, name))
                return &type;
        }
    }
    return nullptr;
}

std::optional<ComponentTypes::Resolved> ComponentTypes::Resolve(std::string_view name)
{
    if (const ComponentType* type = Find(name))
        return Resolved{type->name, type->matches};
    for (const engine::Component* component : engine::World::FindObjectsOfType<engine::Component>(true)) {
        const TypeName found = NameOf(*component);
        if (!Named(found, name))
            continue;
        const std::type_index exact(typeid(*component));
        // Captures the type, not the component, so the matcher does not depend on the component
        // that was found. Unlike a matcher from AddType, it rejects derived classes.
        return Resolved{found, [exact](const ElementHandle& element) {
                            const engine::Component* c = element.component();
                            return c && std::type_index(typeid(*c)) == exact;
                        }};
    }
    return std::nullopt;
}

TypeName ComponentTypes::NameOf(const ElementHandle& element)
{
    if (const ComponentType* type = ExactTypeOf(element))
        return type->name;
    const engine::Component* component = element.component();
    return component ? NameOf(*component) : TypeName{};
}

TypeName ComponentTypes::NameOf(const engine::Component& component)
{
    EnsureBuiltins();
    const std::type_index exact(typeid(component));
    for (const ComponentType& type : Table()) {
        // An entry without an exact type holds an empty optional, which equals no type, so it
        // never lends its name to a component.
        if (type.exact == exact)
            return type.name;
    }
    return NameFromCppType(typeid(component));
}

const ComponentType* ComponentTypes::ExactTypeOf(const ElementHandle& element)
{
    EnsureBuiltins();
    if (element.isTransform())
        return BuiltinReflection::TransformType();
    const engine::Component* component = element.component();
    if (!component)
        return nullptr;
    const std::type_index exact(typeid(*component));
    for (const ComponentType& type : Table()) {
        if (type.exact == exact)
            return &type;
    }
    return nullptr;
}

std::vector<const ComponentType*> ComponentTypes::TypesOf(const ElementHandle& element)
{
    std::vector<const ComponentType*> types;
    const ComponentType* exact = ExactTypeOf(element);
    if (exact)
        types.push_back(exact);
    for (const ComponentType& type : Table()) {
        // The exact entry is already in front, and skipping it avoids a duplicate. The rest follow
        // in registration order, which decides whose member is used when several entries share a
        // name.
        if (&type != exact && type.matches(element))
            types.push_back(&type);
    }
    return types;
}

std::optional<ElementHandle> ComponentTypes::FindOnObject(engine::SceneObject& object,
                                                          const ComponentType::Matcher& matches)
{
    const ElementHandle transform = ElementHandle::OfTransform(object);
    if (matches(transform))
        return transform;
    for (int i = 0; i < object.componentCount(); ++i) {
        const ElementHandle element = ElementHandle::OfComponent(*object.componentAt(i));
        if (matches(element))
            return element;
    }
    return std::nullopt;
}

std::optional<ElementHandle> ComponentTypes::FindByShortName(engine::SceneObject& object, std::string_view shortName)
{
    if (shortName == kTransform)
        return ElementHandle::OfTransform(object);
    for (int i = 0; i < object.componentCount(); ++i) {
        engine::Component& component = *object.componentAt(i);
        if (NameOf(component).shortName == shortName)
            return ElementHandle::OfComponent(component);
    }
    return std::nullopt;
}

TypeName ComponentTypes::NameFromCppType(const std::type_info& type)
{
    static std::map<std::type_index, TypeName> cache;
    const auto known = cache.find(type);
    if (known != cache.end())
        return known->second;
    const std::string cppName = Demangled(type);
    // Template arguments may hold scopes of their own; the type's own scope ends before them.
    const std::string_view head = std::string_view(cppName).substr(0, cppName.find('<'));
    const std::size_t scope = head.rfind(kCppScope);
    TypeName name;
    // Cuts at the last scope before the template arguments but keeps the arguments:
    // Orvane::Box<engine::Vec2> gives the short name Box<engine::Vec2> and the full name
    // Orvane.Box<engine.Vec2>.
    name.shortName = scope == std::string_view::npos ? cppName : cppName.substr(scope + kCppScope.size());
    name.fullName = DottedScopes(cppName);
    name.origin = cppName.starts_with(kEngineNamespace) ? TypeOrigin::Platform : TypeOrigin::Own;
    cache.emplace(type, name);
    return name;
}

}  // namespace Orvane
