// The text of an element as the element requests read and write it: the UI text component
// on the element's object or, when it has none, its input field (written as if typed, so the
// field's limit and checks hold and its listeners hear the change). An element with neither
// fails the request.
#pragma once

#include <string>

#include "automation/ElementHandle.h"

namespace Orvane {

class ElementText {
public:
    static std::string Get(const ElementHandle& element);
    static void Set(const ElementHandle& element, std::string text);

private:
    [[noreturn]] static void Fail(const ElementHandle& element);
};

}  // namespace Orvane
