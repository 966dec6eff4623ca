#include "puzzle/ResourceFileSystem.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "puzzle/JsonFileNotFoundException.h"

namespace puzzle {

namespace {

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == '.';
}

} // namespace

bool ResourceFileSystem::IsPlainRelativeName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameLength) {
        return false;
    }
    std::size_t segmentStart = 0;
    while (segmentStart <= name.size()) {
        const std::size_t slash = std::min(name.find('/', segmentStart), name.size());
        const std::string_view segment = name.substr(segmentStart, slash - segmentStart);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        for (const char c : segment) {
            if (!IsNameCharacter(c)) {
                return false;
            }
        }
        segmentStart = slash + 1;
    }
    return true;
}

std::string ResourceFileSystem::PathOf(std::string_view name)
{
    if (!IsPlainRelativeName(name) || (!subPath.empty() && !IsPlainRelativeName(subPath))) {
        return {};
    }
    std::string path(kFolder);
    path += '/';
    if (!subPath.empty()) {
        path += subPath;
        path += '/';
    }
    path += name;
    path += kExtension;
    return path;
}

std::string ResourceFileSystem::Read(std::string_view name)
{
    const std::string path = PathOf(name);
    if (path.empty()) {
        engine::Log::Error("ResourceFileSystem.Read refused the document name : " + std::string(name));
        throw JsonFileNotFoundException("Could not find file '" + std::string(name) + "'");
    }
    std::optional<std::string> text = engine::Resources::ReadText(path);
    if (!text) {
        throw JsonFileNotFoundException("Could not find file '" + path + "'");
    }
    return std::move(*text);
}

void ResourceFileSystem::Write(std::string_view name, std::string_view)
{
    engine::Log::Error("ResourceFileSystem.Write is not implemented while writing " + std::string(name));
}

std::string ResourceFileSystem::LoadContext(std::string_view key)
{
    return engine::Preferences::GetString(key, "");
}

void ResourceFileSystem::SaveContext(std::string_view key, std::string_view text)
{
    engine::Preferences::SetString(key, text);
}

} // namespace puzzle
