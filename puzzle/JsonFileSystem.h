// JsonFileSystem is the static hook that holds the JSON package's storage back end. The level
// data installs ResourceFileSystem before its first load when none is installed; linked
// documents and context holders read and write through the forwarding calls here. Used from
// the main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "puzzle/IJsonFileSystem.h"

namespace puzzle {

class JsonFileSystem {
public:
    static bool HasVaileFileSystem();
    static void SetFileSystem(std::unique_ptr<IJsonFileSystem> fileSystem);

    // Forwarded to the installed back end. Without one, an error is logged and the store acts
    // as empty: Read raises JsonFileNotFoundException, Write stores nothing, LoadContext gives "".
    static std::string Read(std::string_view name);
    static JsonWriteResult Write(std::string_view name, std::string_view text);
    static std::string LoadContext(std::string_view key);

private:
    static std::unique_ptr<IJsonFileSystem>& fsInterface();
    static void ReportMissing(std::string_view operation, std::string_view name);
};

} // namespace puzzle
