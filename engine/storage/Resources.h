// The resource loader: files of the data folder (settings, JSON tables, level data, sprites,
// sounds) read by a relative path. The launcher points it at the data folder and at the build
// output folder of generated packed files; without that it finds the folder beside the binary
// or under the install prefix. A path never leaves the folders: absolute paths, "..", NUL and
// anything that resolves (through symlinks too) outside them are refused with a logged error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // Reads larger than this are refused: every resource of the game is far smaller.
    static constexpr std::uintmax_t kMaxResourceBytes = 256 * 1024 * 1024;
    // The extensions tried, in order, by Load for a path given without one.
    static constexpr std::string_view kLoadExtensions[] = {"", ".json", ".txt", ".bytes", ".bin"};
    // The file that marks a folder as the game's data folder.
    static constexpr std::string_view kDataFolderMarker = "settings.json";

    static void SetDataDir(const std::filesystem::path& dir);
    // A further folder searched after the data folder (generated packed files).
    static void AddSearchDir(const std::filesystem::path& dir);
    // Forgets the folders set so far (tests).
    static void Reset();
    // The data folder in use, located on first use when none was set.
    static std::filesystem::path DataDir();

    // The canonical file a resource path names, or none (logged: unsafe or missing).
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    // Whether the resource exists; an unsafe path is logged and reads as missing.
    static bool Exists(std::string_view path);
    static std::optional<std::string> ReadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path);
    // The content of path, or of path with the first of kLoadExtensions that exists.
    static std::optional<std::string> Load(std::string_view path);

private:
    enum class Lookup { Found, Missing, Refused };
    struct Found {
        Lookup lookup;
        std::filesystem::path file;
    };

    static Found Find(std::string_view path);
    static std::optional<std::filesystem::path> Report(const Found& found, std::string_view path);
    static bool IsSafeRelative(std::string_view path);
    static std::vector<std::filesystem::path> SearchDirs();
    static std::filesystem::path LocateDataDir();
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string_view path);
};

}  // namespace engine
