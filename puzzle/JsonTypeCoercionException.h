// JsonTypeCoercionException is raised when a read JSON value does not convert to the type it
// is read into ("Error converting ... to ..."). The reader's typed entry points turn it into a
// JsonDeserializationException at the value's position, so callers see one reading error.
#pragma once

#include <stdexcept>
#include <string>

namespace puzzle {

class JsonTypeCoercionException : public std::invalid_argument {
public:
    explicit JsonTypeCoercionException(const std::string& message)
        : std::invalid_argument(message)
    {
    }
};

} // namespace puzzle
