// What the automation server reads of one element: its type names, its path from the root,
// its rectangle on screen (y measured down from the top edge), whether it is displayed,
// enabled and selected, and its properties and parameterless methods by name. Main thread;
// the element must be alive.
#pragma once

#include <string>
#include <string_view>

#include "automation/ElementHandle.h"
#include "engine/core/Math.h"

namespace Orvane {

class Element {
public:
    static std::string GetName(const ElementHandle& element);
    static std::string GetClassName(const ElementHandle& element);
    // "/" and the object names from the root down; a component adds ":" and its type's short
    // name unless that equals the object's name.
    static std::string ConstructXPath(const ElementHandle& element);
    static engine::Rect ConstructScreenRect(const ElementHandle& element);
    static bool DetermineDisplayed(const ElementHandle& element);
    static bool GetEnabled(const ElementHandle& element);
    // The desktop event system keeps no selected object, so nothing is ever selected.
    static bool GetSelected(const ElementHandle& element);
    // The named registered property's text form; a failure gives the failure's text.
    static std::string ReflectProperty(const ElementHandle& element, std::string_view name);
    // Calls the named registered parameterless method; its result's text form, or the
    // failure's text when it returns nothing or fails. Refused (RequestError, nothing called)
    // unless the element's type or the method's declaring type is allow-listed with it.
    static std::string ReflectMethod0(const ElementHandle& element, std::string_view name);
};

}  // namespace Orvane
