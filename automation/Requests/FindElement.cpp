/*
 * Looks up scene objects by a strategy and a selector and answers with element ids. Process
 * chooses between the single form, which finds an object, then a component on it, and registers
 * the id, and the multiple form, which lists transforms only. Both use ObjectsOfType for the class
 * strategy, and failures leave as RequestError. A single search that finds nothing is an error,
 * while a multiple search without matches replies an empty array.
 */
#include "automation/Requests/FindElement.h"

#include <functional>

#include "automation/ComponentTypes.h"
#include "automation/ElementId.h"
#include "automation/RequestError.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Orvane::Requests {

namespace {

constexpr const char* kElementKey = "ELEMENT";

// Collects every match and keeps the first in the order World::FindAll gives them, so with
// duplicate names or tags that order decides. Gives null when nothing matches.
engine::SceneObject* FirstWhere(const std::function<bool(const engine::SceneObject&)>& match)
{
    const std::vector<engine::SceneObject*> found = engine::World::FindAll(match, true);
    return found.empty() ? nullptr : found.front();
}

JobResponse::PropertyList Reference(const std::string& id) { return {{kElementKey, id}}; }

}  // namespace

std::unique_ptr<JobResponse> FindElement::Process()
{
    const std::string strategy = Text("strategy").value_or("");
    const std::string selector = Text("selector").value_or("");
    Text("context");
    return Switch("multiple") ? FindAll(strategy, selector) : FindOne(strategy, selector);
}

// Splits the selector into object and component: by name, "Shop:Image" finds the object "Shop" and
// then its Image component. The class strategy skips the component step and takes the transform of
// the first carrier.
std::unique_ptr<JobResponse> FindElement::FindOne(const std::string& strategy, const std::string& selector) const
{
    const std::string objectPart = ElementId::ObjectPart(selector);
    const std::string componentPart = ElementId::ComponentPart(selector);
    std::optional<ElementHandle> element;
    if (!objectPart.empty()) {
        if (strategy == kByClass) {
            // The whole selector is passed on, not just its object part, so that ObjectsOfType can
            // refuse one with a component part.
            const std::vector<engine::SceneObject*> carriers = ObjectsOfType(selector);
            // The first component of the first carrier: every object's transform comes first.
            if (!carriers.empty())
                element = ElementHandle::OfTransform(*carriers.front());
        } else if (engine::SceneObject* object = FindObject(strategy, objectPart)) {
            element = ComponentTypes::FindByShortName(*object, componentPart);
        }
    }
    // Several cases meet here: an empty object part, a class that no object carries, and an object
    // without the named component. A name, tag or path that matches nothing has already thrown in
    // FindObject with a message of its own.
    if (!element)
        throw RequestError("Could not find <" + componentPart + "> on <" + objectPart + ">");
    const std::string id = ConstructElementId(*element);
    RegisterElement(id, *element);
    return std::make_unique<JobResponse>(Reference(id));
}

// Finds the object for each strategy but "class name", which FindOne handles before calling this.
// Name, tag and path searches throw when nothing matches, so the message can say which search
// failed.
engine::SceneObject* FindElement::FindObject(const std::string& strategy, const std::string& objectPart)
{
    if (strategy == kByName) {
        engine::SceneObject* object = FirstWhere([&](const engine::SceneObject& o) { return o.name() == objectPart; });
        if (!object)
            throw RequestError("No scene object named " + objectPart);
        engine::Log::Info(object->name());
        return object;
    }
    // An id leads from its element back to the object that carries it; FindOne then picks the
    // component afresh from the selector.
    if (strategy == kById)
        return GetElementById(objectPart).object();
    if (strategy == kByTag) {
        engine::SceneObject* object = FirstWhere([&](const engine::SceneObject& o) { return o.tag() == objectPart; });
        if (!object)
            throw RequestError("No scene object tagged " + objectPart);
        return object;
    }
    if (strategy == kByXPath) {
        engine::SceneObject* object = engine::World::Find(objectPart);
        if (!object)
            throw RequestError("No active scene object at " + objectPart);
        return object;
    }
    throw RequestError(kUnsupportedStrategy + strategy);
}

std::unique_ptr<JobResponse> FindElement::FindAll(const std::string& strategy, const std::string& selector) const
{
    // Refused before any search, because this form replies transforms and has no way to honour a
    // component choice.
    if (ElementId::HasComponentPart(selector))
        throw RequestError(kMultipleWithComponent);
    const std::string objectPart = ElementId::ObjectPart(selector);
    std::vector<engine::SceneObject*> objects;
    if (strategy == kByName) {
        objects = engine::World::FindAll([&](const engine::SceneObject& o) { return o.name() == objectPart; }, true);
    } else if (strategy == kByTag) {
        objects = engine::World::FindAll([&](const engine::SceneObject& o) { return o.tag() == objectPart; }, true);
    } else if (strategy == kByClass) {
        // Listed once for each of the carrier's components, its transform included.
        for (engine::SceneObject* carrier : ObjectsOfType(objectPart))
            objects.insert(objects.end(), static_cast<std::size_t>(carrier->componentCount()) + 1, carrier);
    } else if (strategy == kById) {
        // The id and path strategies have messages of their own, so a driver can tell a known
        // strategy that this form lacks from a misspelt one.
        throw RequestError(kMultipleById);
    } else if (strategy == kByXPath) {
        throw RequestError(kMultipleByXPath);
    } else {
        throw RequestError(kUnsupportedStrategy + strategy);
    }
    // One reference is made per list entry, repeats included: by class, a carrier with a component
    // count of 2 was inserted 3 times and so appears 3 times, each time as its transform.
    std::vector<JobResponse::PropertyList> references;
    references.reserve(objects.size());
    for (engine::SceneObject* object : objects)
        references.push_back(Reference(ConstructElementId(ElementHandle::OfTransform(*object))));
    return std::make_unique<JobResponse>(references);
}

// Gives each object that has at least one component of the type, once, however many matching
// components it has.
std::vector<engine::SceneObject*> FindElement::ObjectsOfType(const std::string& typeName)
{
    if (ElementId::HasComponentPart(typeName))
        throw RequestError(kClassWithComponent + typeName);
    const std::optional<ComponentTypes::Resolved> type = ComponentTypes::Resolve(typeName);
    // An unknown type is an error, whereas a known type that no object carries gives an empty
    // list; the callers treat the two differently.
    if (!type)
        throw RequestError("Could not find type " + typeName);
    std::vector<engine::SceneObject*> carriers;
    for (engine::SceneObject* object : engine::World::FindAll([](const engine::SceneObject&) { return true; }, true)) {
        if (ComponentTypes::FindOnObject(*object, type->matches))
            carriers.push_back(object);
    }
    return carriers;
}

}  // namespace Orvane::Requests
