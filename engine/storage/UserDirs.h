// Where the game keeps its per-user files: the XDG data, config and state folders (with their usual
// fallbacks under the home folder) and a helper that creates a private folder for them. The
// preference store, the settings override and the credential store ask it for their paths.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class UserDirs {
public:
    // The folder name under the data and config homes.
    static constexpr std::string_view kAppFolder = "blockpuzzle";

    // $XDG_DATA_HOME/blockpuzzle, or ~/.local/share/blockpuzzle; none when no home is known.
    static std::optional<std::filesystem::path> AppDataDir();
    // $XDG_CONFIG_HOME/blockpuzzle, or ~/.config/blockpuzzle; none when no home is known.
    static std::optional<std::filesystem::path> AppConfigDir();
    // $XDG_STATE_HOME/blockpuzzle, or ~/.local/state/blockpuzzle; none when no home is known.
    static std::optional<std::filesystem::path> AppStateDir();

    // Creates dir and its missing parents with mode 0700; an existing dir is left as it is.
    // Returns false when the folder cannot be made (something else is in the way, no rights).
    static bool CreatePrivateDir(const std::filesystem::path& dir);

private:
    static std::optional<std::filesystem::path> Home();
    static std::optional<std::filesystem::path> BaseDir(const char* variable, std::string_view fallback);
};

}  // namespace engine
