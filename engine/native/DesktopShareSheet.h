// The desktop's share sheet: every permission asked for is granted, a page like is answered
// done, and a post is written as "share-<n>.txt" (the text) and "share-<n>.png" (the picture,
// when there is one) into the "shared" folder of the user's data folder, or the folder given;
// the post's id is "share-<n>". A post that cannot be written is answered as failed.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/native/ShareSheet.h"

namespace engine {

class DesktopShareSheet : public ShareSheet {
public:
    static constexpr const char* kFolderName = "shared";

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
