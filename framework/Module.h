// Creates the framework's template object once per run: the object template "ModuleContext"
// instantiated as "__VantrelPlatform__", kept across scene loads. Its components register
// themselves in Context as they wake, the platform component first. The subsystems above the
// framework add their own components at start-up (AddComponents); Init adds them to the new
// object after the template's, in the order they were added. Platform::Init calls it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Vantrel {

class Module {
public:
    static constexpr const char* ModuleCntx = "ModuleContext";
    static constexpr const char* HOLDER_NAME = "__VantrelPlatform__";

    using ComponentBuilder = std::function<void(engine::SceneObject& holder)>;

    static void Init();
    // A builder added again under the same name replaces the earlier one in its place.
    static void AddComponents(const std::string& name, ComponentBuilder builder);
    // Forgets the added builders (tests).
    static void ClearComponents();
    // The template object; reported by an assertion and null before a successful Init.
    static engine::SceneObject* Holder();
};

} // namespace Vantrel
