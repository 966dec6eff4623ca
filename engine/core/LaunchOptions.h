// The launcher's command line: --headless, --frames N, --prefs FILE, --data DIR,
// --screenshot FILE, --set KEY=VALUE (repeatable; an int when the value reads as one, else a float, else text),
// --help and --version. Parse() never exits or prints; the launcher acts on the result.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class LaunchOptions {
public:
    using Value = std::variant<int, float, std::string>;
    struct Preset {
        std::string key;
        Value value;
    };

    // Parses argv[1..argc-1]; on failure error() tells why.
    static LaunchOptions Parse(int argc, const char* const* argv);
    static std::string Usage(const std::string& program);
    // int, else float, else text (what --set does with a value).
    static Value ReadValue(const std::string& text);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool help() const { return help_; }
    bool version() const { return version_; }
    bool headless() const { return headless_; }
    // Stop after this many frames; none runs until quit.
    std::optional<long long> frames() const { return frames_; }
    const std::optional<std::string>& prefsFile() const { return prefsFile_; }
    const std::optional<std::string>& dataDir() const { return dataDir_; }
    // A PNG of the last frame drawn is written here before the launcher exits.
    const std::optional<std::string>& screenshotFile() const { return screenshotFile_; }
    const std::vector<Preset>& presets() const { return presets_; }

private:
    std::string error_;
    bool help_ = false;
    bool version_ = false;
    bool headless_ = false;
    std::optional<long long> frames_;
    std::optional<std::string> prefsFile_;
    std::optional<std::string> dataDir_;
    std::optional<std::string> screenshotFile_;
    std::vector<Preset> presets_;
};

}  // namespace engine
