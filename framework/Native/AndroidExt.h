// The device extension behind NativeInterface: asks the Android side, through the native
// class registry, for the locale country and the package version, and keeps the callbacks
// of the native screens (alerts, share sheet, photos, permissions). The Android side of this
// app has no such screens, so those operations store their callback and show nothing; the
// event handlers are what an Android answer would reach. Without the Android classes (no
// stand-ins installed) the locale reads "ZH" and the version "1.1.21". Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Native {

class AndroidExt {
public:
    using BoolCallback = std::function<void(bool)>;
    using TextCallback = std::function<void(const std::string&)>;
    using IntCallback = std::function<void(int)>;

    static constexpr const char* LOCALE_CLASS = "java.util.Locale";
    static constexpr const char* FALLBACK_LOCALE = "ZH";
    static constexpr const char* FALLBACK_VERSION = "1.1.21";
    static constexpr const char* BUNDLE_IDENTIFIER = "com.vantrel.unknown";
    static constexpr const char* SHARE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr int BANNER_HEIGHT = 50;
    static constexpr float QUIT_DELAY_SECONDS = 0.1f;

    static std::string GetCurrentLocaleID();
    static std::string GetBundleVersion();
    static std::string GetBundleIdentifier();
    static std::string AdvertiserIdentifier();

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
    // The text goes to the installed share sheet (the desktop's puts it on the clipboard and
    // says so); the picture is not handed on, as its bytes carry no size.
    static void ShowShare(const std::string& title, const std::string& message, const std::vector<uint8_t>& picture,
        BoolCallback callback);
    static bool HasImageSharePermission(const std::string& permissionKey);
    static void TakePhoto(int width, int height, const std::string& fileName, TextCallback callback);
    static void SelectAlbum(int width, int height, const std::string& fileName, TextCallback callback);
    static void GrantPermission(const std::string& permission, IntCallback callback);
    static bool HasPermission(const std::string& permission);

    // What the Android side would call back.
    static void OnPermissionGranted(int granted);
    static void takePhotoSucceededEvent(const std::string& filePath);
    static void selectAlbumSucceededEvent(const std::string& filePath);
    static void takePhotoCanceledEvent();
    static void selectAlbumCanceledEvent();

    static int GetBannerHeightInPixel(const std::string& adSize);
    static int GetUsedMemoryByMegabytes();
    static void InitWebReloadManager();
    // Every quit handler runs once more, the store is saved, and the run ends 0.1 s later.
    static void ApplicationQuit();

    // The alert whose callback is held (the first of the run), as the Android side would see
    // it; none before the first alert.
    struct HeldAlert {
        std::string title;
        std::string message;
        std::string positiveButton;
        BoolCallback callback;
    };
    static std::optional<HeldAlert> HeldAlertInfo();
    static bool HasAlertCallback();
    static bool HasShareCallback();
    // Drops every held callback and the held alert.
    static void Reset();
};

} // namespace Vantrel::Native
