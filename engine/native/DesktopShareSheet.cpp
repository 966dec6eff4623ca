/*
 * Shares a post by two independent routes, a numbered file and the clipboard, then reports the
 * outcome in a toast and through the answer. Either route alone is enough for success. The answers
 * are given before each method returns, and an empty callback is skipped.
 */
#include "engine/native/DesktopShareSheet.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/native/Clipboard.h"
#include "engine/native/Toasts.h"
#include "engine/storage/UserDirs.h"

namespace engine {
namespace {

// A stream that failed to open ignores the write and converts to false, so one check at the end
// covers both failures.
bool WriteFile(const std::filesystem::path& path, const char* data, std::size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(data, static_cast<std::streamsize>(size));
    return static_cast<bool>(file);
}

}  // namespace

DesktopShareSheet::DesktopShareSheet(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {
    if (!folder_) {
        // Only the default location gets the subfolder; a folder passed in is used as it is.
        if (auto dataDir = UserDirs::AppDataDir()) folder_ = *dataDir / kFolderName;
    }
}

void DesktopShareSheet::Authorize(const Permissions& permissions, GrantAnswer answer) {
    if (answer) answer(permissions);
}

void DesktopShareSheet::LikePage(const std::string&, LikeAnswer answer) {
    if (answer) answer(true);
}

void DesktopShareSheet::Post(const std::string& text, const std::vector<std::uint8_t>& image, PostAnswer answer) {
    const std::optional<std::string> id = Write(text, image);
    const bool copied = Clipboard::SetText(text);
    // The desktop has no share sheet to show: the player learns where the text went.
    if (copied) {
        Toasts::Show(kCopiedToast);
    } else if (id) {
        Toasts::Show(std::string(kSavedToastPrefix) + *id + ".txt");
    } else {
        Toasts::Show(kFailedToast);
    }
    // The toast favours the clipboard, but the answer favours the file. With both done the player
    // reads "copied" while the caller gets an id like "share-3"; with only the clipboard the
    // caller gets "clipboard".
    if (answer) answer(id ? id : copied ? std::optional<std::string>(kClipboardPostId) : std::nullopt);
}

std::optional<std::string> DesktopShareSheet::Write(const std::string& text, const std::vector<std::uint8_t>& image) {
    if (!folder_ || !UserDirs::CreatePrivateDir(*folder_)) {
        Log::Warning("DesktopShareSheet: no folder to keep shared posts in");
        return std::nullopt;
    }
    // The next free number, so earlier posts are never overwritten.
    int number = 1;
    while (std::filesystem::exists(*folder_ / ("share-" + std::to_string(number) + ".txt"))) ++number;
    // The first gap is taken, so with share-1.txt and share-3.txt present the id is "share-2".
    const std::string id = "share-" + std::to_string(number);
    const bool written =
        WriteFile(*folder_ / (id + ".txt"), text.data(), text.size()) &&
        (image.empty() ||
         WriteFile(*folder_ / (id + ".png"), reinterpret_cast<const char*>(image.data()), image.size()));
    if (!written) {
        Log::Warning("DesktopShareSheet: the shared post could not be written");
        return std::nullopt;
    }
    return id;
}

}  // namespace engine
