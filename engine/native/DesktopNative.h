// Installs the desktop stand-ins of the Android side in NativeRegistry: the device log, the
// toasts (the overlay that draws them, and the toast telling the player that progress cannot
// be saved), the server request header, the network settings screen, the default locale, the
// statistics channel, the attribution SDK, the ad host (unless the settings leave it out) and
// the current activity. The launcher calls Install once at start-up, before the framework starts; tests
// that need the stand-ins call it too, and register fakes over them afterwards.
#pragma once

namespace engine {

class DesktopNative {
public:
    static void Install();
};

} // namespace engine
