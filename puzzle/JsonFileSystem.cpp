/*
 * Every call reaches the back end through one function-local static, created on first use, so
 * calls made during static initialization find it constructed.
 */
#include "puzzle/JsonFileSystem.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "puzzle/JsonFileNotFoundException.h"

namespace puzzle {

std::unique_ptr<IJsonFileSystem>& JsonFileSystem::fsInterface()
{
    static std::unique_ptr<IJsonFileSystem> installed;
    // Registers the reset callback once. The callback enters this function again, so Register must
    // not run it immediately: re-entering the initialization of this static is undefined
    // behaviour.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] { SetFileSystem(nullptr); });
    return installed;
}

bool JsonFileSystem::HasVaileFileSystem()
{
    return fsInterface() != nullptr;
}

void JsonFileSystem::SetFileSystem(std::unique_ptr<IJsonFileSystem> fileSystem)
{
    // The assignment destroys the previous back end; null leaves none installed.
    fsInterface() = std::move(fileSystem);
}

void JsonFileSystem::ReportMissing(std::string_view operation, std::string_view name)
{
    engine::Log::Error("JsonFileSystem." + std::string(operation) + " without a file system installed : "
                       + std::string(name));
}

std::string JsonFileSystem::Read(std::string_view name)
{
    if (!fsInterface()) {
        ReportMissing("Read", name);
        throw JsonFileNotFoundException("Could not find file '" + std::string(name) + "'");
    }
    return fsInterface()->Read(name);
}

JsonWriteResult JsonFileSystem::Write(std::string_view name, std::string_view text)
{
    if (!fsInterface()) {
        ReportMissing("Write", name);
        // Failure is returned here, not thrown as in Read, so callers learn of it only from the
        // result.
        return {false, {}, "no file system installed"};
    }
    return fsInterface()->Write(name, text);
}

std::string JsonFileSystem::LoadContext(std::string_view key)
{
    if (!fsInterface()) {
        ReportMissing("LoadContext", key);
        return {};
    }
    return fsInterface()->LoadContext(key);
}

} // namespace puzzle
