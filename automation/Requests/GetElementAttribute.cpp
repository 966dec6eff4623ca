/*
 * Answers a question about one element by mapping the attribute's name to an enum value and then
 * calling the matching Element helper. Yes-or-no answers are turned into words, so that every
 * attribute goes out as plain text.
 */
#include "automation/Requests/GetElementAttribute.h"

#include <optional>
#include <string>

#include "automation/Element.h"
#include "automation/RequestError.h"
#include "automation/Responses/StringResponse.h"

namespace Orvane::Requests {

namespace {

// Names must match exactly, including case: "className" is known, "classname" is not. An unknown
// or absent name gives nullopt, which Process reports as unsupported.
std::optional<GetElementAttribute::EAttribute> AttributeNamed(const std::string& name)
{
    using A = GetElementAttribute::EAttribute;
    if (name == "name")
        return A::NAME;
    if (name == "className")
        return A::CLASSNAME;
    if (name == "displayed")
        return A::DISPLAYED;
    if (name == "enabled")
        return A::ENABLED;
    if (name == "selected")
        return A::SELECTED;
    return std::nullopt;
}

std::string Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

std::unique_ptr<JobResponse> GetElementAttribute::Process()
{
    const ElementHandle element = TargetElement();
    const std::optional<EAttribute> attribute = AttributeNamed(Text("attribute").value_or(""));
    if (!attribute)
        throw RequestError(kUnsupported);
    std::string value;
    // The switch has no default, so a new attribute needs a case here as well as a name in
    // AttributeNamed; without the case the reply would be an empty text.
    switch (*attribute) {
    case EAttribute::NAME:
        value = Element::GetName(element);
        break;
    case EAttribute::CLASSNAME:
        value = Element::GetClassName(element);
        break;
    case EAttribute::DISPLAYED:
        value = Flag(Element::DetermineDisplayed(element));
        break;
    case EAttribute::ENABLED:
        value = Flag(Element::GetEnabled(element));
        break;
    case EAttribute::SELECTED:
        value = Flag(Element::GetSelected(element));
        break;
    }
    return std::make_unique<Responses::StringResponse>(value);
}

}  // namespace Orvane::Requests
