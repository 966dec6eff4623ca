// Registers what the automation server can reach by name out of the box: the engine's
// component types under the platform's names (with the retained-mode UI toolkit marked),
// the automation server's own types, their read-only properties and parameterless methods,
// and a few static classes (the preference store, the profile, the scene manager, the
// native interface). ComponentTypes and StaticMethods run it on first use.
#pragma once

#include <string>

#include "automation/ComponentType.h"

namespace Orvane {

class BuiltinReflection {
public:
    static void RegisterTypes();
    static void RegisterStatics();
    // The entry that names transform elements.
    static const ComponentType* TransformType();

private:
    static void RegisterBases();
    static void RegisterEngineTypes();
    static void RegisterUiToolkit();
    static void RegisterOwnTypes();
    static void RegisterShellWidgets();
    // An engine type under the platform's scope, plain or as part of the UI toolkit.
    template <class T>
    static ComponentType& Platform(const std::string& shortName, const char* scope);
    template <class T>
    static ComponentType& UiToolkit(const std::string& shortName, const char* scope);
};

}  // namespace Orvane
