/*
 * Turns the "type" text into a target and passes the element and member name to the matching
 * Element helper, whose text becomes the reply. The allow-list is not consulted here.
 */
#include "automation/Requests/ElementReflection.h"

#include <optional>
#include <string>

#include "automation/Element.h"
#include "automation/RequestError.h"
#include "automation/Responses/StringResponse.h"

namespace Orvane::Requests {

namespace {

std::optional<ElementReflection::ETarget> TargetNamed(const std::string& name)
{
    if (name == "property")
        return ElementReflection::ETarget::PROPERTY;
    if (name == "method0")
        return ElementReflection::ETarget::METHOD0;
    // An unknown or absent "type" gives nullopt, which Process turns into a RequestError before
    // either helper is called.
    return std::nullopt;
}

}  // namespace

std::unique_ptr<JobResponse> ElementReflection::Process()
{
    const ElementHandle element = TargetElement();
    const std::string name = Text("name").value_or("");
    const std::optional<ETarget> target = TargetNamed(Text("type").value_or(""));
    if (!target)
        throw RequestError(kUnsupported);
    // Anything that is not PROPERTY is treated as a method call, so a further ETarget value would
    // need its own branch here.
    const std::string text =
        *target == ETarget::PROPERTY ? Element::ReflectProperty(element, name) : Element::ReflectMethod0(element, name);
    return std::make_unique<Responses::StringResponse>(text);
}

}  // namespace Orvane::Requests
