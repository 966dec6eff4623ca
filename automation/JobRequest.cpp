/*
 * Reads typed parameters from a private copy of the params and turns element ids into live
 * elements. The typed readers go through Param(), so an explicit null counts as absent for all of
 * them. GetElementById() asks the registry first, falls back to Resolve() and records what that
 * finds. The registry is one map shared by all requests and has no lock, so lookups belong in
 * Process() on the main thread.
 */
#include "automation/JobRequest.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <map>

#include "automation/ComponentTypes.h"
#include "automation/ElementId.h"
#include "automation/RequestError.h"
#include "automation/Sticky.h"
#include "engine/core/World.h"

namespace Orvane {

namespace {

// The registry keeps every id handed out; once it is this large, entries of elements that
// are gone are dropped so that a long run cannot grow it without bound.
constexpr std::size_t kRegistryPruneSize = 4096;

// Built on first use and kept for the life of the process, so ids outlive the request that
// registered them.
std::map<std::string, ElementHandle>& TouchedElements()
{
    static std::map<std::string, ElementHandle> s_touchedElements;
    return s_touchedElements;
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The whole text must be a number: "12.5" gives 12.5, while "12px", "+3", " 3" and an empty text
// give none. from_chars ignores the locale, so the decimal sign is always a point. It also accepts
// "inf" and "nan", which Number() turns away.
std::optional<double> ParseNumber(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace

JobRequest::JobRequest(const nlohmann::json* params)
{
    if (!params || params->is_null())
        throw RequestError(kNullDataError);
    if (!params->is_object())
        throw RequestError(kNotObjectError);
    // A deep copy, so the request does not depend on the caller's JSON staying alive.
    m_data = *params;
}

// The pointer leads into m_data and is good only while this request lives.
const nlohmann::json* JobRequest::Param(std::string_view name) const
{
    const auto found = m_data.find(name);
    return found == m_data.end() || found->is_null() ? nullptr : &*found;
}

std::optional<std::string> JobRequest::Text(std::string_view name) const
{
    const nlohmann::json* value = Param(name);
    if (!value)
        return std::nullopt;
    if (const auto* text = value->get_ptr<const std::string*>())
        return *text;
    if (value->is_number() || value->is_boolean())
        return value->dump();
    throw RequestError("Parameter " + Quoted(name) + " must be a text");
}

float JobRequest::Number(std::string_view name) const
{
    const nlohmann::json* value = Param(name);
    if (!value)
        return 0.0f;
    std::optional<double> number;
    if (value->is_number())
        number = value->get<double>();
    else if (const auto* text = value->get_ptr<const std::string*>())
        number = ParseNumber(*text);
    // The range is checked before the cast because converting a double that float cannot hold,
    // such as 1e39, is undefined behaviour.
    if (!number || !std::isfinite(*number) || std::fabs(*number) > FLT_MAX)
        throw RequestError("Parameter " + Quoted(name) + " must be a number");
    return static_cast<float>(*number);
}

bool JobRequest::Switch(std::string_view name) const
{
    const nlohmann::json* value = Param(name);
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (const auto* text = value->get_ptr<const std::string*>()) {
        if (EqualsIgnoringCase(*text, "true"))
            return true;
        if (EqualsIgnoringCase(*text, "false"))
            return false;
    }
    throw RequestError("Parameter " + Quoted(name) + " must be true or false");
}

ElementHandle JobRequest::TargetElement() const
{
    const std::optional<std::string> id = Text(kElementIdParam);
    if (!id)
        throw RequestError("Parameter " + Quoted(kElementIdParam) + " is missing");
    return GetElementById(*id);
}

// With a Sticky the id is its text, a colon and the type's short name, which still resolves after
// the object is rebuilt. Otherwise it is the instance id in decimal, which dies with the object.
std::string JobRequest::ConstructElementId(const ElementHandle& element)
{
    engine::SceneObject* object = element.object();
    if (object) {
        if (const Sticky* sticky = object->GetComponent<Sticky>())
            return sticky->Id() + ":" + ComponentTypes::NameOf(element).shortName;
    }
    return std::to_string(element.instanceId());
}

void JobRequest::RegisterElement(const std::string& id, const ElementHandle& element)
{
    auto& registry = TouchedElements();
    // Pruning removes only dead entries, so the size is a trigger and not a cap: with 4096 live
    // elements the map still grows.
    if (registry.size() >= kRegistryPruneSize)
        PruneRegistry();
    registry[id] = element;
}

void JobRequest::PruneRegistry()
{
    std::erase_if(TouchedElements(), [](const auto& entry) { return !entry.second.alive(); });
}

ElementHandle JobRequest::GetElementById(const std::string& id)
{
    const auto& registry = TouchedElements();
    const auto known = registry.find(id);
    if (known != registry.end() && known->second.alive())
        return known->second;
    // Unknown, or what it named is gone: resolve it anew (a rebuilt object may carry the
    // same Sticky id; instance ids are never reused, so those fail).
    const ElementHandle element = Resolve(id);
    // May prune the map and erase the entry `known` points to, so `known` must not be used after
    // this.
    RegisterElement(id, element);
    return element;
}

ElementHandle JobRequest::Resolve(const std::string& id)
{
    if (ElementId::IsStickyId(id)) {
        const std::string objectPart = ElementId::ObjectPart(id);
        const std::string componentPart = ElementId::ComponentPart(id);
        for (Sticky* sticky : engine::World::FindObjectsOfType<Sticky>(true)) {
            if (sticky->Id() != objectPart)
                continue;
            // The type is looked up only after an object matched, so an unknown type on an unknown
            // object is reported simply as no such element.
            const auto type = ComponentTypes::Resolve(componentPart);
            if (!type)
                throw RequestError(kNoSuchElement + id + " (unknown type " + componentPart + ")");
            if (auto element = ComponentTypes::FindOnObject(*sticky->sceneObject(), type->matches))
                return *element;
            // The first Sticky with this id decides; if its object lacks the component, others
            // with the same id are not tried.
            break;
        }
        throw RequestError(kNoSuchElement + id);
    }
    int instanceId = 0;
    const char* end = id.data() + id.size();
    const auto [stop, error] = std::from_chars(id.data(), end, instanceId);
    // Rejects trailing characters ("12a") and values outside int, so a damaged id cannot pass for
    // a shorter valid one.
    if (id.empty() || error != std::errc() || stop != end)
        throw RequestError(kNoSuchElement + id + " (not an element id)");
    // Objects are tried before components, and an object's own id stands for its transform. The
    // component search below walks the whole list, a cost the registry spares the next lookup of
    // the same id.
    if (engine::SceneObject* object = engine::World::FindByInstanceId(instanceId))
        return ElementHandle::OfTransform(*object);
    for (engine::Component* component : engine::World::FindObjectsOfType<engine::Component>(true)) {
        if (component->GetInstanceID() == instanceId)
            return ElementHandle::OfComponent(*component);
    }
    throw RequestError(kNoSuchElement + id);
}

}  // namespace Orvane
