#include "online/DravixFileSystem.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/UserDirs.h"
#include "online/DravixCloud.h"
#include "puzzle/JsonFileNotFoundException.h"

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
    return DravixCloud::HasKey(name) ? DravixCloud::ObjectForKey(name).dump() : std::string();
}

} // namespace Vantrel
