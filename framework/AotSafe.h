// Walks an untyped collection of the light JSON tree (a server reply's array) and hands
// every element, converted to T, to an action. A missing value visits nothing; a value
// that is not an array is logged as an error and visits nothing; an element that does not
// convert to T throws nlohmann::json::type_error, as any cast of the tree does.
#pragma once

#include "framework/Debugger.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace Vantrel {

class AotSafe {
public:
    template <class T>
    static void ForEach(const nlohmann::json* enumerable, const std::function<void(T)>& action)
    {
        if (enumerable == nullptr || enumerable->is_null()) {
            return;
        }
        if (!enumerable->is_array()) {
            Diagnostics::Debugger::LogError("AotSafe.ForEach: the value is not a list");
            return;
        }
        for (const nlohmann::json& element : *enumerable) {
            action(element.template get<T>());
        }
    }
};

} // namespace Vantrel
