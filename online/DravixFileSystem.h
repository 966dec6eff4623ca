// The JSON package's storage back end that reads context records from the cloud store
// (DravixCloud) instead of the preference store; documents still come from the app's data
// folder, and no document is written. SaveContext stores a record that the preference
// store also holds into the cloud store. The cloud store installs it only around its own
// load and save of the context records.
#pragma once

#include <string>
#include <string_view>

#include "puzzle/IJsonFileSystem.h"

namespace Vantrel {

class DravixFileSystem : public puzzle::IJsonFileSystem {
public:
    DravixFileSystem();

    std::string Read(std::string_view path) override;
    puzzle::JsonWriteResult Write(std::string_view path, std::string_view content) override;
    std::string LoadContext(std::string_view key) override;
    // Stores content (a JSON object) under key, only for a key the preference store holds.
    void SaveContext(std::string_view key, std::string_view content) override;
};

} // namespace Vantrel
