/*
 * Serves JSON documents from text files in the app's data folder and moves context records between
 * JSON text and the cloud store's in-memory map. LoadContext turns a map entry into text, and
 * SaveContext parses text back into an entry, so both work on what DravixCloud has in memory and
 * send nothing themselves. A missing document raises an exception, while a missing or unusable
 * context record gives empty text or is dropped with a log line.
 */
#include "online/DravixFileSystem.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/UserDirs.h"
#include "online/DravixCloud.h"
#include "puzzle/JsonFileNotFoundException.h"
#include "puzzle/JsonSerializationException.h"
#include "puzzle/JsonTreeBridge.h"
#include "puzzle/JsonWriter.h"

namespace Vantrel {

DravixFileSystem::DravixFileSystem()
{
    if (!DravixCloud::IsLoaded())
        engine::Log::Error("DravixCloud is not loaded yet.");
}

std::string DravixFileSystem::Read(std::string_view path)
{
    const auto dataDir = engine::UserDirs::AppDataDir();
    const std::string name = std::string(path);
    std::ifstream file;
    // The suffix is appended as text, so dots in a name survive: "a.b" is looked up as
    // Data/text/a.b.txt.
    if (dataDir)
        file.open(*dataDir / "Data" / "text" / (name + ".txt"), std::ios::binary);
    if (!file)
        throw puzzle::JsonFileNotFoundException("DravixFileSystem: no document " + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

puzzle::JsonWriteResult DravixFileSystem::Write(std::string_view, std::string_view)
{
    engine::Log::Warning("DravixFileSystem.Write not Implemented");
    return {false, {}, "the cloud store's back end writes no documents"};
}

std::string DravixFileSystem::LoadContext(std::string_view key)
{
    const std::string name(key);
    if (!DravixCloud::HasKey(name))
        return {};
    try {
        return puzzle::JsonWriter::Serialize(puzzle::JsonTreeBridge::ToValue(DravixCloud::ObjectForKey(name)));
    } catch (const puzzle::JsonSerializationException& error) {
        engine::Log::Error(std::string("DravixFileSystem: the record ") + name + " cannot be written: " + error.what());
        return {};
    }
}

void DravixFileSystem::SaveContext(std::string_view key, std::string_view content)
{
    const std::string name(key);
    if (!engine::Preferences::HasKey(name))
        return;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the one test below refuses broken JSON as well as arrays and plain values.
    DravixCloud::Json record = DravixCloud::Json::parse(content, nullptr, false);
    if (!record.is_object()) {
        engine::Log::Error("DravixFileSystem: the record " + name + " is not a JSON object; not stored");
        return;
    }
    DravixCloud::SetObject(name, std::move(record));
}

} // namespace Vantrel
