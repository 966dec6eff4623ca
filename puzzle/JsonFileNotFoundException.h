// JsonFileNotFoundException is raised by a JSON storage back end when a named document does not
// exist (or its name is refused). The level data's JSON load catches it and starts empty.
#pragma once

#include <stdexcept>
#include <string>

namespace puzzle {

class JsonFileNotFoundException : public std::runtime_error {
public:
    explicit JsonFileNotFoundException(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

} // namespace puzzle
