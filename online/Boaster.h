// Sharing on the social services through the platform's share sheet (engine::ShareSheet):
// routines that get the publishing permission, like a page and post a picture, each waiting
// one frame at a time for the flags that the sheet's answers set through the event handlers
// below. A sheet that never answers ends the wait after the "share.timeoutSeconds" setting
// and counts as cancelled; an answer that comes after its wait has ended is ignored, so every
// routine calls back exactly once. The routines run on the platform component
// (Platform::Info); nothing in the game starts them. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace Vantrel::SocialAPI {

class Boaster {
public:
    using Image = std::vector<std::uint8_t>;
    using Callback = std::function<void(bool)>;

    static constexpr const char* PUBLISH_PERMISSION = "publish_actions";
    static constexpr const char* RECOVER_POINT = "fb";
    static constexpr const char* kTimeoutSetting = "share.timeoutSeconds";
    static constexpr double kDefaultTimeoutSeconds = 60.0;

    static inline bool fbInit = false;
    static inline bool fbCancel = false;
    static inline bool fbDone = false;
    static inline std::optional<std::vector<std::string>> permissions;
    static inline bool twInit = false;
    static inline bool twCancel = false;
    static inline bool twDone = false;

    static bool isPermissionExist(const std::string& perm);
    // `callback` receives the new post's id, "" when it failed or was cancelled.
    static void facebookUploadImage(const std::string& message, const Image& image,
        std::function<void(const std::string&)> callback);

    static engine::Routine coFacebookLogin();
    static engine::Routine coFacebookReadyForPublish(Callback callback);
    static engine::Routine coFacebookLikePage(std::string url, Callback callback);
    static engine::Routine coFacebookPostImage(std::string message, Image image, Callback callback);

    static void facebookLoginFailed(const std::string& error);
    static void facebookReauthorizationFailed(const std::string& error);
    static void facebookDialogFailed(const std::string& error);
    static void facebookComposerCompleted(bool didSucceed);
    static void facebookDialogCompletedWithUrl(const std::string& url);
    static void facebookGraphRequestCompleted(const std::string& result);
    static void facebookGraphRequestFailed(const std::string& error);
    static void twitterLoginFailed(const std::string& error);
    static void twitterPostFailed(const std::string& error);
    static void twitterRequestSucceeded(const std::string& result);
    static void twitterPostSucceeded();
    static void twitterSheetCompleted(bool success);

    // Every flag back to its start.
    static void Reset();

private:
    // Waits until the last request is done or cancelled; a time-out cancels it.
    static engine::Routine WaitForAnswer();
    static void Authorize(bool again);
    static void ClearFacebook();
};

} // namespace Vantrel::SocialAPI
