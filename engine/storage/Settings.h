// The game's settings: keys, hosts and secrets that would otherwise be built into the code
// (the request cipher's key, server hosts, test device ids). Defaults live in the data folder's
// settings.json; the user's $XDG_CONFIG_HOME/blockpuzzle/settings.json overrides them key by
// key. Values are read by dotted path ("server.host"); tests set them directly. Values are
// never logged, only key names. Loaded on first use; safe from any thread.
#pragma once

#include <cstdint>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static constexpr std::string_view kFileName = "settings.json";

    // Loads the data folder's settings and the user's override, replacing what was loaded.
    static void Load();
    // Forgets what was loaded or installed; the next read loads again (tests start here).
    static void Reset();
    // Loads from the given files; a missing override file is no error.
    static void LoadFiles(const std::filesystem::path& defaults,
                          const std::optional<std::filesystem::path>& override);
    // The user's override file (whether or not it exists); none without a home folder.
    static std::optional<std::filesystem::path> UserOverridePath();

    static bool Has(std::string_view key);
    static std::optional<nlohmann::json> Get(std::string_view key);
    // A missing key gives the default; a key of another type too, with a warning naming it.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    static double GetDouble(std::string_view key, double defaultValue = 0.0);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    // Sets one value, creating the objects on its path.
    static void Set(std::string_view key, nlohmann::json value);
    // Moves whenever what is loaded or set changes, so that a caller may keep an answer it
    // derived from the settings until it moves. Any thread.
    static uint64_t version();

private:
    static nlohmann::json ReadFiles(const std::optional<std::filesystem::path>& defaults,
                                    const std::optional<std::filesystem::path>& override);
    static void Install(nlohmann::json root);
    static void EnsureLoaded();
    static void Merge(nlohmann::json& target, const nlohmann::json& override);
    static const nlohmann::json* Find(const nlohmann::json& root, std::string_view key);
    static void WarnType(std::string_view key, std::string_view expected);
};

}  // namespace engine
