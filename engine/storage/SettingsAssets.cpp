/*
 * Turns a name into a path under the settings folder, parses that resource as a JSON object and
 * keeps the result in one map shared by the process. Load checks the name, looks in the map and,
 * on a miss, reads the file and stores the outcome. Callers share ownership of a constant object,
 * so one they still hold outlives Clear.
 */
#include "engine/storage/SettingsAssets.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> assets;
};

Cache& State() {
    static Cache cache;
    return cache;
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

std::shared_ptr<const nlohmann::json> Read(std::string_view name) {
    const std::string path =
        std::string(SettingsAssets::kFolder) + std::string(name) + std::string(SettingsAssets::kExtension);
    const auto text = Resources::ReadText(path);
    if (!text) {
        return nullptr;
    }
    auto parsed = BoundedJson::ParseObject(*text, "SettingsAssets: " + path);
    return parsed ? std::make_shared<const nlohmann::json>(std::move(*parsed)) : nullptr;
}

}  // namespace

bool SettingsAssets::IsValidName(std::string_view name) {
    // '/' is not an allowed character, so a name such as "../x" is refused and the path stays
    // directly inside the folder.
    return !name.empty() && name.size() <= kMaxNameLength && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), IsNameCharacter);
}

std::shared_ptr<const nlohmann::json> SettingsAssets::Load(std::string_view name) {
    // Refused names stay out of the cache, so outside input cannot grow it.
    if (!IsValidName(name)) {
        Log::Error("SettingsAssets: refused the name '" + std::string(name.substr(0, kMaxNameLength)) + "'");
        return nullptr;
    }
    {
        std::lock_guard lock(State().mutex);
        if (const auto found = State().assets.find(name); found != State().assets.end()) {
            return found->second;
        }
    }
    // The file is read without the lock, so a slow read does not hold up other names. Two threads
    // may both parse the same asset; try_emplace keeps the first stored and both return that one.
    auto asset = Read(name);
    std::lock_guard lock(State().mutex);
    return State().assets.try_emplace(std::string(name), std::move(asset)).first->second;
}

void SettingsAssets::Clear() {
    std::lock_guard lock(State().mutex);
    State().assets.clear();
}

}  // namespace engine
