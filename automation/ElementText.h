// The text of an element as the element requests read and write it: the UI text component
// on the element's object (the UI toolkit has no input field here). An element without one
// fails the request.
#pragma once

#include <string>

#include "automation/ElementHandle.h"

namespace engine {
class UIText;
}

namespace Orvane {

class ElementText {
public:
    static std::string Get(const ElementHandle& element);
    static void Set(const ElementHandle& element, std::string text);

private:
    static engine::UIText& TextOf(const ElementHandle& element);
};

}  // namespace Orvane
