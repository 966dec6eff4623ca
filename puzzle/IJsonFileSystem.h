// IJsonFileSystem is a storage back end of the JSON package: named documents (the level data's
// JSON form, linked documents) and context texts (the records of context holders), loaded and
// saved by key. One back end is installed in JsonFileSystem; the game installs
// ResourceFileSystem.
#pragma once

#include <string>
#include <string_view>

#include "puzzle/JsonWriteResult.h"

namespace puzzle {

class IJsonFileSystem {
public:
    virtual ~IJsonFileSystem() = default;

    // The document's text; JsonFileNotFoundException when there is none.
    virtual std::string Read(std::string_view name) = 0;
    // Stores the document; the result says where, or why it could not.
    virtual JsonWriteResult Write(std::string_view name, std::string_view text) = 0;
    // The context text stored under key; empty when there is none.
    virtual std::string LoadContext(std::string_view key) = 0;
    // Stores a context text under key.
    virtual void SaveContext(std::string_view key, std::string_view text) = 0;
};

} // namespace puzzle
