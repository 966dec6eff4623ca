/*
 * Answers the framework's questions about the device and keeps the callbacks of screens it does
 * not open itself. Locale and package version are read by named calls on native objects, with
 * fixed fallbacks when the class or the activity is absent. Photo, album and permission requests
 * put their callback in one shared state, and the matching event handler takes it out and calls it
 * once. Alerts follow another rule: the first one with a callback is held until the state is
 * reset. Quitting has a fixed order: broadcast, save, then a delayed request to stop the frame
 * loop.
 */
#include "framework/Native/AndroidExt.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/ShareSheet.h"
#include "engine/storage/Preferences.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "framework/TaskManager.h"


namespace Vantrel::Native {
namespace {

using Diagnostics::Debugger;
using engine::NativeObject;

// There is one slot per kind of request, so a second photo, album, share or permission request
// replaces the callback of the first. The alert texts count only while alertCallback is set, as
// HeldAlertInfo tests that field alone.
struct ExtState {
    AndroidExt::BoolCallback alertCallback;
    std::string alertTitle;
    std::string alertMessage;
    AndroidExt::BoolCallback showShareCallback;
    AndroidExt::TextCallback takePhotoCallback;
    AndroidExt::TextCallback selectAlbumCallback;
    AndroidExt::IntCallback permissionGrantedCallback;
    std::string positiveButton;
};

ExtState& State()
{
    static ExtState state;
    // A function-local static is initialised once, so Reset is registered a single time, on the
    // first use of the state.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&AndroidExt::Reset);
    return state;
}

// Hands the stored callback its answer once and forgets it.
template <class Callback, class Value>
void InvokeOnce(Callback& callback, const Value& value)
{
    // The slot is emptied before the call, so a callback that starts a new request of the same
    // kind can store its successor without having it wiped afterwards. The explicit null is needed
    // because a moved-from std::function is left in an unspecified state.
    Callback pending = std::move(callback);
    callback = nullptr;
    if (pending)
        pending(value);
}

void StoreAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
    AndroidExt::BoolCallback callback)
{
    auto& state = State();
    // The callback marks the slot as taken. With alert A held, a call for B returns here, B's
    // callback is dropped uncalled and HeldAlertInfo still reports A. An alert passed without a
    // callback does not take the slot, so the next one overwrites its texts.
    if (state.alertCallback) {
        engine::Log::Info("alertCallBack is not null!! 2nd call is ignored..");
        return;
    }
    state.alertCallback = std::move(callback);
    state.alertTitle = title;
    state.alertMessage = message;
    state.positiveButton = positiveButton;
}

} // namespace

std::string AndroidExt::GetCurrentLocaleID()
{
    const auto localeClass = engine::NativeRegistry::Find(LOCALE_CLASS);
    if (!localeClass)
        return FALLBACK_LOCALE;
    // The answer is the country part of the locale, not the language: en_US gives "US". The
    // fallback covers only a missing class; when getDefault yields no object the result is an
    // empty string.
    const auto locale = NativeObject::AsObject(localeClass->Call("getDefault"));
    return locale ? NativeObject::AsString(locale->Call("getCountry")) : std::string();
}

std::string AndroidExt::GetBundleVersion()
{
    const auto activity = engine::NativeRegistry::CurrentActivity();
    if (!activity)
        return FALLBACK_VERSION;
    const auto manager = NativeObject::AsObject(activity->Call("getPackageManager"));
    const auto packageName = activity->Call("getPackageName");
    // The flags value 0 asks for the basic package record, which already holds versionName. A
    // missing manager or record ends in an empty string, while the fallback version is kept for
    // the case of no activity.
    const auto info = manager ? NativeObject::AsObject(manager->Call("getPackageInfo", { packageName, 0 })) : nullptr;
    return info ? NativeObject::AsString(info->GetField("versionName")) : std::string();
}

std::string AndroidExt::GetBundleIdentifier()
{
    return BUNDLE_IDENTIFIER;
}

std::string AndroidExt::AdvertiserIdentifier()
{
    return {};
}

void AndroidExt::SystemAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
    const std::string& negativeButton, BoolCallback callback)
{
    // An empty negative label selects the one-button form. Both forms end in StoreAlert with the
    // same data, since the negative label is not kept.
    if (!negativeButton.empty())
        ShowAlert(title, message, positiveButton, negativeButton, std::move(callback));
    else
        ShowAlert(title, message, positiveButton, std::move(callback));
}

void AndroidExt::ShowAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
    BoolCallback callback)
{
    StoreAlert(title, message, positiveButton, std::move(callback));
}

void AndroidExt::ShowAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
    const std::string&, BoolCallback callback)
{
    StoreAlert(title, message, positiveButton, std::move(callback));
}

void AndroidExt::ShowWebPage(const std::string&)
{
    engine::Log::Error("AndroidExt.ShowWebPage needs a further native module");
}

void AndroidExt::ChoosePhotoAlbum(TextCallback)
{
    engine::Log::Error("AndroidExt.ChoosePhotoAlbum needs a further native module");
}

void AndroidExt::ShowShare(const std::string&, const std::string&)
{
}

void AndroidExt::ShowShare(const std::string&, const std::string& message, BoolCallback callback)
{
    // The callback is copied here and again into the lambda, so a second share that replaces the
    // stored copy does not change who gets the first answer. The stored copy stays after the sheet
    // has answered, and HasShareCallback remains true until Reset.
    State().showShareCallback = callback;
    // The desktop's sheet stands in for the device's: it answers this share alone.
    engine::ShareSheet::Current().Post(message, {}, [callback](const std::optional<std::string>& post) {
        // Only the presence of a post counts: a post with blank text still answers true, and
        // nullopt answers false.
        if (callback)
            callback(post.has_value());
    });
}

void AndroidExt::ShowShare(const std::string& title, const std::string& message, const std::vector<uint8_t>&,
    BoolCallback callback)
{
    HasImageSharePermission(SHARE_PERMISSION);
    ShowShare(title, message, std::move(callback));
}

bool AndroidExt::HasImageSharePermission(const std::string& permissionKey)
{
    Debugger::Log("AndroidExt.HasImageSharePermission : permissionKey - " + permissionKey);
    HasPermission(permissionKey);
    return false;
}

void AndroidExt::TakePhoto(int, int, const std::string&, TextCallback callback)
{
    State().takePhotoCallback = std::move(callback);
}

void AndroidExt::SelectAlbum(int, int, const std::string&, TextCallback callback)
{
    State().selectAlbumCallback = std::move(callback);
}

void AndroidExt::GrantPermission(const std::string& permission, IntCallback callback)
{
    Debugger::Log("AndroidExt.GrantPermission : " + permission);
    State().permissionGrantedCallback = std::move(callback);
}

bool AndroidExt::HasPermission(const std::string& permission)
{
    Debugger::Log("AndroidExt.HasPermission: " + permission);
    return false;
}

void AndroidExt::OnPermissionGranted(int granted)
{
    Debugger::Log("AndroidExt.PermissionRequestCallback : permissionGranted - " + std::to_string(granted));
    // A second answer without a new GrantPermission finds the slot empty and has no effect.
    InvokeOnce(State().permissionGrantedCallback, granted);
}

void AndroidExt::takePhotoSucceededEvent(const std::string& filePath)
{
    engine::Log::Info("takePhotoSucceededEvent: " + filePath);
    InvokeOnce(State().takePhotoCallback, filePath);
}

void AndroidExt::selectAlbumSucceededEvent(const std::string& filePath)
{
    engine::Log::Info("selectAlbumSucceededEvent: " + filePath);
    InvokeOnce(State().selectAlbumCallback, filePath);
}

void AndroidExt::takePhotoCanceledEvent()
{
    engine::Log::Info("takePhotoCanceledEvent: ");
}

void AndroidExt::selectAlbumCanceledEvent()
{
    engine::Log::Info("selectAlbumCanceledEvent: ");
}

int AndroidExt::GetBannerHeightInPixel(const std::string&)
{
    return BANNER_HEIGHT;
}

int AndroidExt::GetUsedMemoryByMegabytes()
{
    return 0;
}

void AndroidExt::InitWebReloadManager()
{
    Debugger::Log("AndroidExt.InitWebGLManager no implemented");
}

void AndroidExt::ApplicationQuit()
{
    // The broadcast comes before the save, so that a preference written by a quit handler is still
    // stored.
    Platform::BroadcastMessage("OnApplicationQuit");
    engine::Preferences::Save();
    TaskManager::DoSecondsAfter(
        [] {
            engine::Log::Info("Application ProcessKill");
            // The launcher ends the run once the frame loop is told to stop.
            engine::FrameLoop::RequestQuit();
        },
        QUIT_DELAY_SECONDS);
}

std::optional<AndroidExt::HeldAlert> AndroidExt::HeldAlertInfo()
{
    const auto& state = State();
    if (!state.alertCallback)
        return std::nullopt;
    // The alert is handed out as a copy, so it outlives a Reset, and calling its callback does not
    // free the slot for another alert.
    return HeldAlert{ state.alertTitle, state.alertMessage, state.positiveButton, state.alertCallback };
}

void AndroidExt::Reset()
{
    // Assigning a fresh state destroys the held callbacks without calling them, so requests still
    // waiting get no answer.
    State() = ExtState{};
}

bool AndroidExt::HasAlertCallback()
{
    return static_cast<bool>(State().alertCallback);
}

bool AndroidExt::HasShareCallback()
{
    return static_cast<bool>(State().showShareCallback);
}

} // namespace Vantrel::Native
