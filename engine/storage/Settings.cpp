/*
 * Keeps one JSON tree of settings and answers lookups by dotted key. The defaults are read first
 * and the user's file is merged over them without holding the lock; Install then puts the finished
 * tree in place. The first Get or Set triggers this loading. Get hands out a copy, on which the
 * typed getters check the type and fall back to the caller's default. A counter rises with each
 * install, reset and Set, so callers can tell when a value they kept may be stale.
 */
#include "engine/storage/Settings.h"

#include <atomic>
#include <limits>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"
#include "engine/storage/UserDirs.h"

namespace engine {

namespace {

constexpr char kSeparator = '.';

std::atomic<uint64_t> changes{0};

// The flag is separate from the tree because an empty object is also a valid result of loading,
// when neither file could be used.
struct LoadedSettings {
    std::mutex mutex;
    bool loaded = false;
    nlohmann::json root = nlohmann::json::object();
};

LoadedSettings& State() {
    static LoadedSettings state;
    // Registers Reset once, on first use; Register must not run it on the spot, since Reset calls
    // State again.
    [[maybe_unused]] static const bool resets = ProcessState::Register(&Settings::Reset);
    return state;
}

}  // namespace

std::optional<std::filesystem::path> Settings::UserOverridePath() {
    const auto folder = UserDirs::AppConfigDir();
    if (!folder) {
        return std::nullopt;
    }
    return *folder / kFileName;
}

void Settings::Reset() {
    LoadedSettings& state = State();
    std::lock_guard lock(state.mutex);
    // Makes the next lookup read the files again.
    state.loaded = false;
    state.root = nlohmann::json::object();
    ++changes;
}

void Settings::Load() {
    // Resolve gives none when the defaults are missing, and the tree then starts as an empty
    // object.
    Install(ReadFiles(Resources::Resolve(kFileName), UserOverridePath()));
}

void Settings::LoadFiles(const std::filesystem::path& defaults,
                         const std::optional<std::filesystem::path>& override) {
    Install(ReadFiles(defaults, override));
}

nlohmann::json Settings::ReadFiles(const std::optional<std::filesystem::path>& defaults,
                                   const std::optional<std::filesystem::path>& override) {
    nlohmann::json root = nlohmann::json::object();
    if (defaults) {
        // If the defaults do not parse, the empty object stays and the user's file is still
        // applied.
        if (auto parsed = BoundedJson::ParseObjectFile(*defaults, "Settings: " + defaults->string())) {
            root = std::move(*parsed);
        }
    }
    std::error_code error;
    // Having no user file is normal, so its existence is checked before parsing. The error
    // argument keeps exists from throwing.
    if (override && std::filesystem::exists(*override, error)) {
        if (const auto parsed = BoundedJson::ParseObjectFile(*override, "Settings: " + override->string())) {
            Merge(root, *parsed);
        }
    }
    return root;
}

void Settings::Install(nlohmann::json root) {
    std::lock_guard lock(State().mutex);
    State().root = std::move(root);
    State().loaded = true;
    ++changes;
}

void Settings::EnsureLoaded() {
    {
        // The lock must be released before Load, because Install takes the same mutex.
        std::lock_guard lock(State().mutex);
        if (State().loaded) {
            return;
        }
    }
    Load();
}

// Objects merge member by member; any other value of the override replaces the default.
void Settings::Merge(nlohmann::json& target, const nlohmann::json& override) {
    // Defaults {"a":{"x":1,"y":2}} with the override {"a":{"y":3}} give {"a":{"x":1,"y":3}}.
    // Arrays are replaced whole, and a null in the override is stored as null and does not delete
    // the member.
    for (const auto& [name, value] : override.items()) {
        auto existing = target.find(name);
        if (existing != target.end() && existing->is_object() && value.is_object()) {
            Merge(*existing, value);
        } else {
            target[name] = value;
        }
    }
}

// Walks one name per turn: "audio.volume" finds the dot at 5, enters "audio", drops 6 characters
// and returns the member "volume". The pointer leads into root, so it may be used only while the
// lock that guards root is held.
const nlohmann::json* Settings::Find(const nlohmann::json& root, std::string_view key) {
    const nlohmann::json* node = &root;
    while (true) {
        const std::size_t end = key.find(kSeparator);
        const std::string_view name = key.substr(0, end);
        // Empty names, as in "", "a..b" or "a.", find nothing, and neither does a key that goes on
        // below a value that is no object.
        if (name.empty() || !node->is_object()) {
            return nullptr;
        }
        const auto child = node->find(name);
        if (child == node->end()) {
            return nullptr;
        }
        node = &*child;
        if (end == std::string_view::npos) {
            return node;
        }
        key.remove_prefix(end + 1);
    }
}

void Settings::WarnType(std::string_view key, std::string_view expected) {
    Log::Warning("Settings: '" + std::string(key) + "' is not " + std::string(expected) +
                 "; using the default");
}

bool Settings::Has(std::string_view key) {
    return Get(key).has_value();
}

std::optional<nlohmann::json> Settings::Get(std::string_view key) {
    EnsureLoaded();
    std::lock_guard lock(State().mutex);
    const nlohmann::json* value = Find(State().root, key);
    // Copied while the lock is still held, so the result stays valid when the tree changes. A
    // stored null counts as present.
    return value == nullptr ? std::nullopt : std::optional<nlohmann::json>(*value);
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    const auto value = Get(key);
    if (value && value->is_string()) {
        return value->get<std::string>();
    }
    // A missing key gives the default silently; only a present value of the wrong type is worth a
    // warning.
    if (value) {
        WarnType(key, "a text");
    }
    return std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    const auto value = Get(key);
    // The parser stores non-negative integers as unsigned. 3000000000 exceeds 2147483647, fails
    // here, is skipped by the signed branch and ends in the warning and the default.
    if (value && value->is_number_unsigned() && value->get<std::uint64_t>() <= kMax) {
        return static_cast<int>(value->get<std::uint64_t>());
    }
    // Takes negative numbers and also signed values given to Set. is_number_integer holds for
    // unsigned numbers too, hence the second test. A value such as 5.0 is a float and is not
    // accepted.
    if (value && value->is_number_integer() && !value->is_number_unsigned()) {
        const auto number = value->get<std::int64_t>();
        if (number >= kMin && number <= kMax) {
            return static_cast<int>(number);
        }
    }
    if (value) {
        WarnType(key, "an integer");
    }
    return defaultValue;
}

double Settings::GetDouble(std::string_view key, double defaultValue) {
    const auto value = Get(key);
    // Integers are accepted too: 3 reads as 3.0.
    if (value && value->is_number()) {
        return value->get<double>();
    }
    if (value) {
        WarnType(key, "a number");
    }
    return defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
    const auto value = Get(key);
    // Strict: neither 1 nor the text "true" counts as true.
    if (value && value->is_boolean()) {
        return value->get<bool>();
    }
    if (value) {
        WarnType(key, "true or false");
    }
    return defaultValue;
}

uint64_t Settings::version() { return changes.load(); }

void Settings::Set(std::string_view key, nlohmann::json value) {
    // Loading must come first, or the first later lookup would load the files and replace the tree
    // along with this value.
    EnsureLoaded();
    std::lock_guard lock(State().mutex);
    ++changes;
    nlohmann::json* node = &State().root;
    while (true) {
        const std::size_t end = key.find(kSeparator);
        const std::string name(key.substr(0, end));
        // A plain value in the middle of the path gives way to an object: setting "a.b" while "a"
        // is 5 discards the 5.
        if (!node->is_object()) {
            *node = nlohmann::json::object();
        }
        // A missing member is created as null. On the way down, the next turn makes it an object;
        // at the last name, it takes the value.
        nlohmann::json& child = (*node)[name];
        if (end == std::string_view::npos) {
            child = std::move(value);
            return;
        }
        node = &child;
        key.remove_prefix(end + 1);
    }
}

}  // namespace engine
