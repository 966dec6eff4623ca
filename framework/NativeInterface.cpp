/*
 * Stands between the framework and the device extension, forwarding most requests and answering a
 * few with fixed values. Requests tied to a native screen first set a recover point with a label
 * of their own and then forward, an order that must be kept. One advertiser id is pinned in the
 * preferences, while the other is asked for anew at each call. Screen density is put together from
 * the engine's value, a default and an optional metrics object that is shared through this class.
 */
#include "framework/NativeInterface.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "framework/Debugger.h"
#include "framework/Guid.h"
#include "framework/Platform.h"
#include "framework/Profile.h"

namespace Vantrel {
namespace {

using Native::AndroidExt;

// Returned by reference so that SetDisplayMetrics can replace the pointer in place. It starts out
// null and keeps its object until the next set.
engine::NativeObjectPtr& DisplayMetricsObject()
{
    static engine::NativeObjectPtr displayMetrics;
    return displayMetrics;
}

} // namespace

std::string NativeInterface::GetCurrentLocaleID()
{
    return AndroidExt::GetCurrentLocaleID();
}

std::string NativeInterface::GetBundleVersion()
{
    return AndroidExt::GetBundleVersion();
}

std::string NativeInterface::GetBundleIdentifier()
{
    return AndroidExt::BUNDLE_IDENTIFIER;
}

std::string NativeInterface::StaticAdvertiserIdentifier()
{
    // A stored id is returned as it stands, so later calls and later runs keep the first answer
    // even if the extension's would change.
    if (engine::Preferences::HasKey(DEVICE_UNIQUE_ID_KEY))
        return engine::Preferences::GetString(DEVICE_UNIQUE_ID_KEY);
    std::string id = AndroidExt::AdvertiserIdentifier();
    if (id == EMPTY_ID)
        id = Guid::NewText() + "_GUID";
    engine::Preferences::SetString(DEVICE_UNIQUE_ID_KEY, id);
    // Saved at once, so the id does not depend on a later save to reach the next run.
    engine::Preferences::Save();
    return id;
}

std::string NativeInterface::AdvertiserIdentifier()
{
    const std::string id = AndroidExt::AdvertiserIdentifier();
    return id == EMPTY_ID ? Profile::UUID() : id;
}

bool NativeInterface::IsMusicPlaying()
{
    return false;
}

bool NativeInterface::IsCloudAvailable()
{
    return false;
}

void NativeInterface::OpenStore(const std::string&)
{
}

void NativeInterface::ApplicationQuit()
{
    // The extension ends the run after a short delay, so code after this call still executes.
    AndroidExt::ApplicationQuit();
}

void NativeInterface::SystemAlert(const std::string& title, const std::string& message,
    const std::string& positiveButton, const std::string& negativeButton, BoolCallback callback)
{
    // This label differs from the "showalert" of the ShowAlert forms, although these requests end
    // in the same alert slot of the extension.
    Platform::SetRecoverPoint("alert");
    AndroidExt::SystemAlert(title, message, positiveButton, negativeButton, std::move(callback));
}

void NativeInterface::ShowAlert(const std::string& title, const std::string& message,
    const std::string& positiveButton, BoolCallback callback)
{
    Platform::SetRecoverPoint("showalert");
    AndroidExt::ShowAlert(title, message, positiveButton, std::move(callback));
}

void NativeInterface::ShowAlert(const std::string& title, const std::string& message,
    const std::string& positiveButton, const std::string& negativeButton, BoolCallback callback)
{
    Platform::SetRecoverPoint("showalert");
    AndroidExt::ShowAlert(title, message, positiveButton, negativeButton, std::move(callback));
}

void NativeInterface::ShowWebPage(const std::string& url)
{
    Platform::SetRecoverPoint("webpage");
    AndroidExt::ShowWebPage(url);
}

void NativeInterface::ChoosePhotoAlbum(TextCallback callback)
{
    Platform::SetRecoverPoint("photoalbum");
    AndroidExt::ChoosePhotoAlbum(std::move(callback));
}

void NativeInterface::ShowShare(const std::string&, const std::string&)
{
    // The work ends with the recover point. The extension's form without a callback has an empty
    // body, so forwarding would add nothing.
    Platform::SetRecoverPoint("showshare");
}

void NativeInterface::ShowShare(const std::string& title, const std::string& message, BoolCallback callback)
{
    Platform::SetRecoverPoint("showshare");
    AndroidExt::ShowShare(title, message, std::move(callback));
}

void NativeInterface::ShowShare(const std::string& title, const std::string& message,
    const std::vector<uint8_t>& picture, BoolCallback callback)
{
    Platform::SetRecoverPoint("showshare");
    AndroidExt::ShowShare(title, message, picture, std::move(callback));
}

void NativeInterface::TakePhoto(int width, int height, const std::string& fileName, TextCallback callback)
{
    Platform::SetRecoverPoint("takephoto");
    AndroidExt::TakePhoto(width, height, fileName, std::move(callback));
}

void NativeInterface::SelectAlbum(int width, int height, const std::string& fileName, TextCallback callback)
{
    Platform::SetRecoverPoint("selectalbum");
    AndroidExt::SelectAlbum(width, height, fileName, std::move(callback));
}

void NativeInterface::GrantPermission(const std::string& permission, IntCallback callback)
{
    AndroidExt::GrantPermission(permission, std::move(callback));
}

bool NativeInterface::HasPermission(const std::string& permission)
{
    // Called for its log line. The extension's answer is false as well, so ignoring it changes
    // nothing for the caller.
    AndroidExt::HasPermission(permission);
    return false;
}

int NativeInterface::GetBannerHeightInPixel(const std::string& adSize)
{
    const int height = AndroidExt::GetBannerHeightInPixel(adSize);
    Diagnostics::Debugger::Log("NativeInterface.GetBannerHeightInPixel : " + adSize + " => " + std::to_string(height));
    return height;
}

float NativeInterface::GetScreenDPI()
{
    float dpi = engine::Screen::dpi();
    // Exactly 0 is taken as an unknown density and replaced, so that callers do not scale by or
    // divide by zero. Any other value passes unchanged: 96 stays 96, while 0 becomes 160.
    if (dpi == 0.0f) {
        engine::Log::Info("This device is not supported. Default DPI Return.");
        dpi = DEFAULT_DPI;
    }
    // The null test is needed because no object is present until SetDisplayMetrics installs one.
    // Without it the density chosen above is the result.
    if (const auto& metrics = DisplayMetricsObject()) {
        const auto ydpi = metrics->GetField("ydpi");
        if (std::holds_alternative<int>(ydpi))
            return static_cast<float>(std::get<int>(ydpi));
    }
    return dpi;
}

float NativeInterface::GetUsedMemoryByMegabytes()
{
    return 0.0f;
}

void NativeInterface::InitWebReloadManager()
{
    AndroidExt::InitWebReloadManager();
}

bool NativeInterface::IsTablet()
{
    return false;
}

engine::NativeObjectPtr NativeInterface::DisplayMetrics()
{
    // The pointer is returned by value, so a later SetDisplayMetrics does not change what the
    // caller already holds.
    return DisplayMetricsObject();
}

void NativeInterface::SetDisplayMetrics(engine::NativeObjectPtr metrics)
{
    // Passing null removes the object, and GetScreenDPI then relies on the engine's value or the
    // default again.
    DisplayMetricsObject() = std::move(metrics);
}

} // namespace Vantrel
