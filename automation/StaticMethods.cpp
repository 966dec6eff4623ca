/*
 * Keeps one process-wide table of classes and their static methods, searched in order by name. The
 * public calls first make sure the built-ins are registered; the private Add skips that step.
 */
#include "automation/StaticMethods.h"

#include "automation/BuiltinReflection.h"

namespace Orvane {

std::deque<StaticMethods::Class>& StaticMethods::Table()
{
    static std::deque<Class> table;
    return table;
}

void StaticMethods::EnsureBuiltins()
{
    // Initialising a function-local static runs the registration once. RegisterStatics has to
    // enter its methods through Add, since Register would come back into this initialisation while
    // it is still running.
    static const bool registered = [] {
        BuiltinReflection::RegisterStatics();
        return true;
    }();
    (void)registered;
}

void StaticMethods::Register(const TypeName& type, StaticMethod method)
{
    EnsureBuiltins();
    Add(type, std::move(method));
}

void StaticMethods::Add(const TypeName& type, StaticMethod method)
{
    for (Class& entry : Table()) {
        if (entry.name.fullName == type.fullName) {
            entry.methods.push_back(std::move(method));
            return;
        }
    }
    Table().push_back({type, {std::move(method)}});
}

const TypeName* StaticMethods::FindType(std::string_view name)
{
    EnsureBuiltins();
    // One pass per origin lets the game's own type win a shared short name even when the
    // platform's was registered first.
    for (TypeOrigin origin : {TypeOrigin::Own, TypeOrigin::Platform}) {
        for (const Class& entry : Table()) {
            if (entry.name.origin == origin && (entry.name.shortName == name || entry.name.fullName == name))
                return &entry.name;
        }
    }
    return nullptr;
}

const StaticMethod* StaticMethods::FindMethod(const TypeName& type, std::string_view method)
{
    EnsureBuiltins();
    for (const Class& entry : Table()) {
        if (entry.name.fullName != type.fullName)
            continue;
        for (const StaticMethod& candidate : entry.methods) {
            if (candidate.name == method)
                return &candidate;
        }
    }
    return nullptr;
}

}  // namespace Orvane
