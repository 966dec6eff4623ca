/*
 * Turns the share sheet's callbacks into routines that can be awaited. A request goes to the sheet
 * with its answer wrapped by Current, and WaitForAnswer then polls the done and cancel flags until
 * one is set or the deadline passes. Liking and posting first go through
 * coFacebookReadyForPublish, which leaves its result in fbInit. The flags are static and shared,
 * so two of these routines must not overlap: a newer request silences the older one's answer.
 */
#include "online/Boaster.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/native/ShareSheet.h"
#include "engine/storage/Settings.h"
#include "framework/Platform.h"

namespace Vantrel::SocialAPI {
namespace {

constexpr const char* kCancelled = "cancelled";

// Each request to the sheet gets a number; an answer to an older one finds its wait over.
int& Generation()
{
    static int generation = 0;
    return generation;
}

// Runs `answer` only while the request made now is still the one being waited for.
template <class Answer>
auto Current(Answer answer)
{
    // The number is taken when the request is made, before the sheet sees it. If the count was 4,
    // this answer carries 5; the next request or a time-out makes the count 6, and the late answer
    // then does nothing.
    return [generation = ++Generation(), answer](auto&&... args) {
        if (generation == Generation())
            answer(std::forward<decltype(args)>(args)...);
    };
}

double TimeoutSeconds()
{
    const double seconds = engine::Settings::GetDouble(Boaster::kTimeoutSetting, Boaster::kDefaultTimeoutSeconds);
    // Zero, a negative number or NaN falls back to the default of 60 seconds.
    return seconds > 0.0 ? seconds : Boaster::kDefaultTimeoutSeconds;
}

// A sheet's answer: its line in the log, and the flag the waiting request watches.
void LogAndRaise(const char* what, const std::string& detail, bool& flag)
{
    engine::Log::Info(what + detail);
    flag = true;
}

} // namespace

bool Boaster::isPermissionExist(const std::string& perm)
{
    // Before a list has been stored the optional is empty and the result is false.
    return permissions && std::find(permissions->begin(), permissions->end(), perm) != permissions->end();
}

void Boaster::Reset()
{
    fbInit = fbCancel = fbDone = false;
    twInit = twCancel = twDone = false;
    permissions.reset();
    // Clearing the flags is not enough: an answer still on its way could raise one again after the
    // reset.
    ++Generation();
}

void Boaster::ClearFacebook()
{
    // Needed before a new request, since a flag left over from the last one would end the next
    // wait at once. fbInit and the permissions stay.
    fbCancel = false;
    fbDone = false;
}

engine::Routine Boaster::WaitForAnswer()
{
    // Unscaled time keeps the deadline running while the game's time scale is 0.
    const double deadline = engine::Time::unscaledTime() + TimeoutSeconds();
    // Checked before the first suspension, so an answer given during the request itself costs no
    // frame.
    while (!fbDone && !fbCancel) {
        if (engine::Time::unscaledTime() >= deadline) {
            // Raised so that a late answer cannot turn the cancelled request into a finished one.
            ++Generation();
            engine::Log::Warning("Boaster: the share sheet did not answer in time");
            fbCancel = true;
            break;
        }
        co_await engine::NextFrame {};
    }
}

void Boaster::Authorize(bool again)
{
    engine::ShareSheet::Current().Authorize({ PUBLISH_PERMISSION },
        Current([again](const std::optional<engine::ShareSheet::Permissions>& granted) {
            if (!granted) {
                again ? facebookReauthorizationFailed(kCancelled) : facebookLoginFailed(kCancelled);
                return;
            }
            // fbDone means that the sheet answered with a list, not that the list holds the
            // publishing permission.
            permissions = *granted;
            fbCancel = false;
            fbDone = true;
        }));
}

void Boaster::facebookUploadImage(const std::string& message, const Image& image,
    std::function<void(const std::string&)> callback)
{
    engine::ShareSheet::Current().Post(message, image, Current([callback](const std::optional<std::string>& id) {
        if (callback)
            callback(id.value_or(""));
    }));
}

engine::Routine Boaster::coFacebookLogin()
{
    // Clearing the flags is left to the caller.
    Authorize(false);
    co_await WaitForAnswer();
}

engine::Routine Boaster::coFacebookReadyForPublish(Callback callback)
{
    // Once set, fbInit spares later calls the sheet until Reset clears it.
    if (fbInit) {
        if (callback)
            callback(true);
        co_return;
    }
    ClearFacebook();
    co_await coFacebookLogin();
    if (isPermissionExist(PUBLISH_PERMISSION)) {
        fbInit = true;
        if (callback)
            callback(true);
        co_return;
    }
    Platform::SetRecoverPoint(RECOVER_POINT);
    // The first login left a flag raised, and the second wait would return on it immediately.
    ClearFacebook();
    Authorize(true);
    co_await WaitForAnswer();
    if (!fbCancel)
        fbInit = true;
    if (callback)
        callback(fbInit);
}

engine::Routine Boaster::coFacebookLikePage(std::string url, Callback callback)
{
    // An empty callback is enough, because the outcome is read from fbInit afterwards.
    co_await coFacebookReadyForPublish({});
    if (!fbInit) {
        if (callback)
            callback(false);
        co_return;
    }
    // fbDone may still be set from the login; without this the like would be reported as done
    // before the sheet answered.
    ClearFacebook();
    engine::ShareSheet::Current().LikePage(url, Current([](bool done) {
        done ? facebookGraphRequestCompleted("liked") : facebookGraphRequestFailed(kCancelled);
    }));
    co_await WaitForAnswer();
    if (callback)
        callback(fbDone);
}

engine::Routine Boaster::coFacebookPostImage(std::string message, Image image, Callback callback)
{
    co_await coFacebookReadyForPublish({});
    if (!fbInit) {
        if (callback)
            callback(false);
        co_return;
    }
    ClearFacebook();
    if (!image.empty()) {
        facebookUploadImage(message, image, [](const std::string& id) {
            // An empty id stands for failure. Both flags are written, so exactly one ends up set
            // and the wait ends.
            fbDone = !id.empty();
            fbCancel = id.empty();
            engine::Log::Info("_imageID  : " + id);
        });
    } else {
        Platform::SetRecoverPoint(RECOVER_POINT);
        engine::ShareSheet::Current().Post(message, {}, Current([](const std::optional<std::string>& id) {
            id ? facebookDialogCompletedWithUrl(*id) : facebookDialogFailed(kCancelled);
        }));
    }
    co_await WaitForAnswer();
    if (callback)
        callback(fbDone);
}

// The failure handlers raise the cancel flag, so a waiting routine treats an error like a cancel;
// the difference shows only in the log.
void Boaster::facebookLoginFailed(const std::string& error)
{
    LogAndRaise("Facebook login failed: ", error, fbCancel);
}

void Boaster::facebookReauthorizationFailed(const std::string& error)
{
    LogAndRaise("facebookReauthorizationFailed : ", error, fbCancel);
}

void Boaster::facebookDialogFailed(const std::string& error)
{
    LogAndRaise("facebookDialogFailed: ", error, fbCancel);
}

// Raises one flag and leaves the other as it was; clearing is ClearFacebook's task.
void Boaster::facebookComposerCompleted(bool didSucceed)
{
    engine::Log::Info(std::string("facebookComposerCompletedEvent did succeed: ") + (didSucceed ? "True" : "False"));
    (didSucceed ? fbDone : fbCancel) = true;
}

void Boaster::facebookDialogCompletedWithUrl(const std::string& url)
{
    LogAndRaise("facebookDialogCompletedWithUrl: ", url, fbDone);
}

void Boaster::facebookGraphRequestCompleted(const std::string& result)
{
    LogAndRaise("facebookGraphRequestCompleted succeed: ", result, fbDone);
}

void Boaster::facebookGraphRequestFailed(const std::string& error)
{
    LogAndRaise("facebookGraphRequestFailed failed : ", error, fbCancel);
}

// The twitter handlers work on flags of their own and so cannot end a Facebook wait.
void Boaster::twitterLoginFailed(const std::string& error)
{
    LogAndRaise("twitterLoginFailed : ", error, twCancel);
}

void Boaster::twitterPostFailed(const std::string& error)
{
    LogAndRaise("twitterPostFailed : ", error, twCancel);
}

void Boaster::twitterRequestSucceeded(const std::string&) { twDone = true; }

void Boaster::twitterPostSucceeded() { twDone = true; }

void Boaster::twitterSheetCompleted(bool success) { (success ? twDone : twCancel) = true; }

} // namespace Vantrel::SocialAPI
