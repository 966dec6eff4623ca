/*
 * Reads and writes an element's text by trying two components in a fixed order; the first one
 * found ends the call, and otherwise Fail throws a RequestError carrying the element's XPath.
 */
#include "automation/ElementText.h"

#include "automation/Element.h"
#include "automation/RequestError.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputField.h"
#include "engine/render/UIText.h"

namespace Orvane {

void ElementText::Fail(const ElementHandle& element)
{
    throw RequestError("The element " + Element::ConstructXPath(element) + " has no Text component");
}

std::string ElementText::Get(const ElementHandle& element)
{
    // Without an object both lookups give null, so such an element ends in Fail too.
    engine::SceneObject* object = element.object();
    if (auto* text = object ? object->GetComponent<engine::UIText>() : nullptr)
        return text->text();
    if (auto* field = object ? object->GetComponent<engine::InputField>() : nullptr)
        return field->text();
    Fail(element);
}

void ElementText::Set(const ElementHandle& element, std::string text)
{
    engine::SceneObject* object = element.object();
    if (auto* label = object ? object->GetComponent<engine::UIText>() : nullptr)
        return label->SetText(std::move(text));
    // The move above happens only on a path that returns, so `text` is still whole here.
    if (auto* field = object ? object->GetComponent<engine::InputField>() : nullptr)
        return field->SetText(text);
    Fail(element);
}

}  // namespace Orvane
