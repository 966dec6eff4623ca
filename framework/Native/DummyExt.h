// A device extension with fixed answers, for runs where no Android side stands behind the
// game at all: a Korean locale, version "1.0", no advertiser identifier ("empty"), a 60-pixel
// banner, nothing to share, photograph or grant. Alerts and the photo album are reported as
// not available; a web page opens in the desktop's browser. NativeInterface does not select
// it; it exists for tools and tests that want a device with known answers. Main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace Vantrel::Native {

class DummyExt {
public:
    using BoolCallback = std::function<void(bool)>;
    using TextCallback = std::function<void(const std::string&)>;

    static constexpr const char* LOCALE_ID = "KR";
    static constexpr const char* BUNDLE_VERSION = "1.0";
    static constexpr const char* BUNDLE_IDENTIFIER = "com.vantrel.platform";
    static constexpr const char* NO_IDENTIFIER = "empty";
    static constexpr int BANNER_HEIGHT = 60;

    static std::string GetCurrentLocaleID() { return LOCALE_ID; }
    static std::string GetBundleVersion() { return BUNDLE_VERSION; }
    static std::string GetBundleIdentifier() { return BUNDLE_IDENTIFIER; }
    static std::string VendorIdentifier() { return NO_IDENTIFIER; }
    static std::string AdvertiserIdentifier() { return NO_IDENTIFIER; }
    static engine::Vec2 GetContentSize() { return {}; }
    static engine::Vec2 GetDeviceSize() { return {}; }
    static bool CanOpenURL(const std::string&) { return true; }
    static bool HasCamera() { return true; }
    static bool IsMusicPlaying() { return false; }
    static bool IsCloudAvailable() { return false; }
    static bool SaveUserDataToCloud() { return false; }
    static bool LoadUserDataFromCloud() { return false; }
    static bool HasPermission(const std::string&) { return false; }
    static int GetBannerHeightInPixel(const std::string&) { return BANNER_HEIGHT; }
    static int GetUsedMemoryByMegabytes() { return 0; }

    // Reported as not available; the callback is never called.
    static void SystemAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
        const std::string& negativeButton, BoolCallback callback);
    static void ShowWebPage(const std::string& url);
    // Reported as not available; the callback gets no picture.
    static void ChoosePhotoAlbum(TextCallback callback);
    static void ApplicationQuit();

    // Share, store, review, photo and permission requests do nothing.
    static void ShowShare(const std::string&, const std::string&) {}
    static void OpenURL(const std::string&) {}
    static void OpenStore(const std::string&) {}
    static void OpenReviewPage(const std::string&) {}
    static void GrantPermission(const std::string&, std::function<void(int)>) {}
    static void InitWebReloadManager() {}
};

} // namespace Vantrel::Native
