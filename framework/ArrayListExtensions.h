// Turns an untyped list (values held as std::any) into a typed one, element by element.
// An empty element passes as the type's default value; an element of another type is a
// cast error (std::bad_any_cast).
#pragma once

#include <any>
#include <vector>

namespace Vantrel {

class ArrayListExtensions {
public:
    template <class T>
    static std::vector<T> ToList(const std::vector<std::any>& arrayList)
    {
        std::vector<T> typed;
        typed.reserve(arrayList.size());
        for (const std::any& element : arrayList) {
            typed.push_back(element.has_value() ? std::any_cast<T>(element) : T{});
        }
        return typed;
    }
};

} // namespace Vantrel
