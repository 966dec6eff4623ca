// Screen: the logical screen the game draws on: its size in pixels (the frame buffer, 640 ×
// 960 portrait by default, whatever the window's own size), its pixel density and its
// orientation with the auto-rotation permissions. The window sets the size when it opens and
// again, with the orientation, when the user reshapes it; tests may set them directly. Layout
// code that must follow a change compares generation() with the value it saw last. Screen
// points have their origin at the bottom-left, y upwards.
#pragma once

namespace engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

class Screen {
public:
    static constexpr int kDesignWidth = 640;
    static constexpr int kDesignHeight = 960;
    // The density of a desktop screen until the window says otherwise.
    static constexpr float kDefaultDpi = 160.0f;

    static int width();
    static int height();
    static void SetSize(int width, int height);
    // As the device reports it: 0 where it reports none, as some devices do.
    static float dpi();
    static void SetDpi(float dpi);

    static ScreenOrientation orientation();
    // Setting AutoRotation lets the permissions below decide; the desktop never turns.
    static void SetOrientation(ScreenOrientation orientation);
    static bool autorotateToPortrait();
    static bool autorotateToPortraitUpsideDown();
    static bool autorotateToLandscapeLeft();
    static bool autorotateToLandscapeRight();
    static void SetAutorotate(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight);

    // Grows by one whenever the size or the orientation actually changes (Reset included),
    // so a watcher never misses a change by reading the same number twice.
    static unsigned generation();

    // Back to 640 × 960, portrait, default density, all rotations allowed.
    static void Reset();
};

}  // namespace engine
