/*
 * Reads and writes named text documents, with a writable folder laid over the packed resources,
 * and passes context texts straight to the preferences. Reading and writing both turn the name
 * into one relative path through PathOf, whose empty result means refusal, so a saved document
 * shadows the packed one of the same name. A missing document is reported by exception, a failed
 * write by its result. The path depends on the shared subPath, so changing that redirects later
 * calls.
 */
#include "puzzle/ResourceFileSystem.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/UserDirs.h"
#include "puzzle/JsonFileNotFoundException.h"

namespace puzzle {

namespace {

constexpr const char* kNoStore = "no user data folder is known";

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == '.';
}

} // namespace

// Splits at slashes and checks each segment, so a leading, trailing or doubled slash fails as an
// empty segment. Backslashes, colons and spaces fail the character check, which keeps drive
// letters out of the path.
bool ResourceFileSystem::IsPlainRelativeName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameLength) {
        return false;
    }
    std::size_t segmentStart = 0;
    // The bound includes name.size(): for "a/" the second pass starts at 2, finds an empty segment
    // and refuses the name, while for "a" the start becomes 2, past size 1, and the loop ends.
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
    // subPath is checked on each call because it is a public string that can change at any time;
    // empty means no extra folder. With subPath "b", the name "x" gives "text/b/x.txt".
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

std::optional<std::filesystem::path> ResourceFileSystem::StoreDir()
{
    const std::optional<std::filesystem::path> dataDir = engine::UserDirs::AppDataDir();
    if (!dataDir) {
        return std::nullopt;
    }
    return *dataDir / kStoreFolder;
}

std::optional<std::string> ResourceFileSystem::ReadStored(const std::string& path)
{
    const std::optional<std::filesystem::path> store = StoreDir();
    std::error_code error;
    // The error_code overload turns a missing file into false instead of an exception; testing
    // store first keeps the dereference valid.
    if (!store || !std::filesystem::is_regular_file(*store / path, error)) {
        return std::nullopt;
    }
    std::ifstream in(*store / path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not text: inserting an empty buffer sets the fail bit of text only,
    // so an empty stored document comes back as an empty string.
    if (!in) {
        engine::Log::Error("ResourceFileSystem.Read could not read the stored " + path);
        return std::nullopt;
    }
    return text.str();
}

std::string ResourceFileSystem::Read(std::string_view name)
{
    const std::string path = PathOf(name);
    if (path.empty()) {
        engine::Log::Error("ResourceFileSystem.Read refused the document name : " + std::string(name));
        throw JsonFileNotFoundException("Could not find file '" + std::string(name) + "'");
    }
    // A stored document that cannot be opened also yields none, so the packed one is tried next.
    if (std::optional<std::string> stored = ReadStored(path)) {
        return std::move(*stored);
    }
    // A document that is not packed is an expected answer, not a resource fault.
    std::optional<std::string> text =
        engine::Resources::Exists(path) ? engine::Resources::ReadText(path) : std::nullopt;
    if (!text) {
        throw JsonFileNotFoundException("Could not find file '" + path + "'");
    }
    return std::move(*text);
}

JsonWriteResult ResourceFileSystem::Write(std::string_view name, std::string_view text)
{
    // Without a user data folder there is no level store to write to.
    if (!StoreDir()) {
        engine::Log::Error("ResourceFileSystem.Write is not implemented while writing " + std::string(name));
        return {false, {}, kNoStore};
    }
    JsonWriteResult result = Store(name, text);
    if (result.stored) {
        engine::Log::Info("ResourceFileSystem.Write saved " + std::string(name) + " to " + result.location);
    } else {
        engine::Log::Error("ResourceFileSystem.Write could not save " + std::string(name) + " : " + result.error);
    }
    return result;
}

// Written beside the target first and renamed over it, so a failure keeps the earlier document.
JsonWriteResult ResourceFileSystem::Store(std::string_view name, std::string_view text)
{
    const std::string path = PathOf(name);
    if (path.empty()) {
        return {false, {}, "the document name is refused"};
    }
    const std::optional<std::filesystem::path> store = StoreDir();
    if (!store) {
        return {false, {}, kNoStore};
    }
    const std::filesystem::path target = *store / path;
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) {
        return {false, {}, "cannot make " + target.parent_path().string() + " : " + error.message()};
    }
    std::filesystem::path partial = target;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a full disk shows in the stream state tested next; some
        // platforms also refuse to rename a file that is still open.
        out.close();
        if (!out) {
            std::filesystem::remove(partial, error);
            return {false, {}, "cannot write " + target.string()};
        }
    }
    std::filesystem::rename(partial, target, error);
    if (error) {
        // A separate code for the clean-up, so error still holds the rename's reason for the
        // message.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return {false, {}, "cannot replace " + target.string() + " : " + error.message()};
    }
    return {true, target.string(), {}};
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
