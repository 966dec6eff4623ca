// Settings assets: records stored with the app and loaded by name, such as the pool, sound and
// theme settings ("VTPoolSetting", "VTSoundSettings", "VTThemeSettings"). Each is the JSON
// object of data/settings/<name>.json, parsed once and then served from a cache. A name is
// checked before it becomes a path. Safe from any thread.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

class SettingsAssets {
public:
    static constexpr std::string_view kFolder = "settings/";
    static constexpr std::string_view kExtension = ".json";
    static constexpr std::size_t kMaxNameLength = 128;

    // The asset's object, or null (logged) when the name is not allowed, the file is missing,
    // or it holds no JSON object. A missing or broken asset is cached too, so it is reported once.
    static std::shared_ptr<const nlohmann::json> Load(std::string_view name);
    // Letters, digits, '_', '-' and '.' only, not starting with '.'.
    static bool IsValidName(std::string_view name);
    // Forgets the cache (tests, data reloads).
    static void Clear();
};

}  // namespace engine
