// The desktop's share sheet: every permission asked for is granted, a page like is answered
// done, and a post is written as "share-<n>.txt" (the text) and "share-<n>.png" (the picture,
// when there is one) into the "shared" folder of the user's data folder, or the folder given;
// the post's id is "share-<n>". The text also goes onto the desktop's clipboard, and a toast
// tells the player where it went. A post that reached neither is answered as failed.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/native/ShareSheet.h"

namespace engine {

class DesktopShareSheet : public ShareSheet {
public:
    static constexpr const char* kFolderName = "shared";
    static constexpr const char* kCopiedToast = "Shared text copied to the clipboard";
    static constexpr const char* kSavedToastPrefix = "Shared text saved as ";
    static constexpr const char* kFailedToast = "The text could not be shared";
    // The id of a post that only reached the clipboard.
    static constexpr const char* kClipboardPostId = "clipboard";

    // Without a folder: "shared" under the user's data folder.
    explicit DesktopShareSheet(std::optional<std::filesystem::path> folder = std::nullopt);

    void Authorize(const Permissions& permissions, GrantAnswer answer) override;
    void Post(const std::string& text, const std::vector<std::uint8_t>& image, PostAnswer answer) override;
    void LikePage(const std::string& url, LikeAnswer answer) override;

private:
    std::optional<std::string> Write(const std::string& text, const std::vector<std::uint8_t>& image);

    std::optional<std::filesystem::path> folder_;
};

}  // namespace engine
