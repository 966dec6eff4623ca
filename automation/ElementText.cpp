#include "automation/ElementText.h"

#include "automation/Element.h"
#include "automation/RequestError.h"
#include "engine/core/SceneObject.h"
#include "engine/render/UIText.h"

namespace Orvane {

engine::UIText& ElementText::TextOf(const ElementHandle& element)
{
    engine::SceneObject* object = element.object();
    auto* text = object ? object->GetComponent<engine::UIText>() : nullptr;
    if (!text)
        throw RequestError("The element " + Element::ConstructXPath(element) + " has no Text component");
    return *text;
}

std::string ElementText::Get(const ElementHandle& element) { return TextOf(element).text(); }

void ElementText::Set(const ElementHandle& element, std::string text) { TextOf(element).SetText(std::move(text)); }

}  // namespace Orvane
