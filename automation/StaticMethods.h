// The registry of static functions reachable by class and method name, standing in for
// reflection over static methods. The built-in classes are registered on first use; other
// subsystems may add theirs. Being listed here makes a function findable, not callable:
// calls also need the reflection allow-list. Main thread.
#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "automation/TypeName.h"
#include "automation/StaticMethod.h"

namespace Orvane {

class StaticMethods {
public:
    static void Register(const TypeName& type, StaticMethod method);
    // A class with static functions, by short or full name, the game's own before the platform's.
    static const TypeName* FindType(std::string_view name);
    static const StaticMethod* FindMethod(const TypeName& type, std::string_view method);

private:
    friend class BuiltinReflection;

    struct Class {
        TypeName name;
        std::vector<StaticMethod> methods;
    };
    static void Add(const TypeName& type, StaticMethod method);
    static std::deque<Class>& Table();
    static void EnsureBuiltins();
};

}  // namespace Orvane
