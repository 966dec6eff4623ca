// Creates the framework's template object once per run: the object template "ModuleContext"
// instantiated as "__VantrelPlatform__", kept across scene loads. Its components register
// themselves in Context as they wake, the platform component first. Platform::Init calls it.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Vantrel {

class Module {
public:
    static constexpr const char* ModuleCntx = "ModuleContext";
    static constexpr const char* HOLDER_NAME = "__VantrelPlatform__";

    static void Init();
    // The template object; reported by an assertion and null before a successful Init.
    static engine::SceneObject* Holder();
};

} // namespace Vantrel
