// The platform's sharing service as the game sees it: it grants publishing permissions,
// posts a picture with a text, and likes a page, each answered once through its callback,
// or never when the player walks away. The desktop has no social accounts, so the default
// sheet (DesktopShareSheet) keeps what is shared under the user's data folder and answers
// done. Tests install their own. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ShareSheet {
public:
    using Permissions = std::vector<std::string>;
    // The permissions granted; none when the player refused or the service failed.
    using GrantAnswer = std::function<void(const std::optional<Permissions>&)>;
    // The id of the new post; none when it was cancelled or failed.
    using PostAnswer = std::function<void(const std::optional<std::string>&)>;
    using LikeAnswer = std::function<void(bool done)>;

    virtual ~ShareSheet() = default;

    virtual void Authorize(const Permissions& permissions, GrantAnswer answer) = 0;
    // `image` holds an encoded picture (PNG); it may be empty.
    virtual void Post(const std::string& text, const std::vector<std::uint8_t>& image, PostAnswer answer) = 0;
    virtual void LikePage(const std::string& url, LikeAnswer answer) = 0;

    // The installed sheet; the desktop one until another is installed.
    static ShareSheet& Current();
    // Null puts the desktop sheet back.
    static void Install(std::shared_ptr<ShareSheet> sheet);
};

}  // namespace engine
