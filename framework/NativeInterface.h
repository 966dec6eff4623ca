// The framework's single door to the device: locale country, app version and identifier,
// advertiser and device ids, native alerts, share sheet, photos, permissions, screen
// density and banner height. Every operation that would open a native screen first sets the
// platform's recover point, so the pause and resume it causes are not taken for the player
// leaving. Forwards to the device extension (Native::AndroidExt). Main thread.
#pragma once

#include "engine/native/NativeObject.h"
#include "framework/Native/AndroidExt.h"

#include <functional>
#include <string>
#include <vector>

namespace Vantrel {

class NativeInterface {
public:
    using BoolCallback = Native::AndroidExt::BoolCallback;
    using TextCallback = Native::AndroidExt::TextCallback;
    using IntCallback = Native::AndroidExt::IntCallback;

    static constexpr const char* DEVICE_UNIQUE_ID_KEY = "DeviceUniqueId";
    static constexpr const char* EMPTY_ID = "empty";
    static constexpr float DEFAULT_DPI = 160.0f;

    static std::string GetCurrentLocaleID();
    static std::string GetBundleVersion();
    static std::string GetBundleIdentifier();
    static std::string StaticAdvertiserIdentifier();
    static std::string AdvertiserIdentifier();
    static bool IsMusicPlaying();
    static bool IsCloudAvailable();
    static void OpenStore(const std::string& appid);
    static void ApplicationQuit();

    static void SystemAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
        const std::string& negativeButton, BoolCallback callback);
    static void ShowAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
        BoolCallback callback);
    static void ShowAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
        const std::string& negativeButton, BoolCallback callback);
    static void ShowWebPage(const std::string& url);
    static void ChoosePhotoAlbum(TextCallback callback);
    static void ShowShare(const std::string& title, const std::string& message);
    static void ShowShare(const std::string& title, const std::string& message, BoolCallback callback);
    static void ShowShare(const std::string& title, const std::string& message, const std::vector<uint8_t>& picture,
        BoolCallback callback);
    static void TakePhoto(int width, int height, const std::string& fileName, TextCallback callback);
    static void SelectAlbum(int width, int height, const std::string& fileName, TextCallback callback);
    static void GrantPermission(const std::string& permission, IntCallback callback);
    static bool HasPermission(const std::string& permission);

    static int GetBannerHeightInPixel(const std::string& adSize);
    static float GetScreenDPI();
    static float GetUsedMemoryByMegabytes();
    static void InitWebReloadManager();
    static bool IsTablet();

    // The Android display metrics object; nothing on the desktop sets it.
    static engine::NativeObjectPtr DisplayMetrics();
    static void SetDisplayMetrics(engine::NativeObjectPtr metrics);
};

} // namespace Vantrel
