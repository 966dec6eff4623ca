// JsonSerializationException is the JSON package's error family: the writer raises it for too
// deep a value and for a malformed context holder, and the reading error derives from it, so a
// caller that only wants to survive bad JSON catches this one type.
#pragma once

#include <stdexcept>
#include <string>

namespace puzzle {

class JsonSerializationException : public std::runtime_error {
public:
    explicit JsonSerializationException(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

} // namespace puzzle
