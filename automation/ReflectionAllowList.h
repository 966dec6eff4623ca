// The setting "automation.allowList": the functions a driver may call by name, as texts
// "Type.Method" with the type's short or full name ("Preferences.HasKey",
// "EmberEngine.Transform.GetSiblingIndex"). Static functions for CallStatic, component methods
// for ElementReflection. Empty unless a test build fills it; read at every check.
#pragma once

#include <string_view>

#include "automation/TypeName.h"

namespace Orvane {

class ReflectionAllowList {
public:
    static constexpr const char* kSettingKey = "automation.allowList";

    static bool Permits(const TypeName& type, std::string_view method);
};

}  // namespace Orvane
