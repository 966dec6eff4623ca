/*
 * Keeps one process-wide screen state, made with the design defaults on first use, behind static
 * accessors. Changing the size or orientation moves a generation counter on and marks the scene
 * changed, but setting the same value again does neither. Density and rotation permissions are
 * simply stored, without touching the counter.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/SceneChanges.h"

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::kDesignWidth;
    int height = Screen::kDesignHeight;
    float dpi = Screen::kDefaultDpi;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

// Kept apart from ScreenState so that Reset does not rewind it.
unsigned& Generation() {
    static unsigned generation = 0;
    return generation;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetSize(int width, int height) {
    ScreenState& s = State();
    // Clamped before the comparison, so SetSize(0, 0) on a 1 × 1 screen is no change.
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == s.width && height == s.height) return;
    s.width = width;
    s.height = height;
    ++Generation();
    SceneChanges::Mark();
}

float Screen::dpi() { return State().dpi; }
// NaN fails the comparison as well, so it is stored as 0 like a negative density.
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0 ? dpi : 0.0f; }

ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) {
    if (State().orientation == orientation) return;
    State().orientation = orientation;
    ++Generation();
    SceneChanges::Mark();
}

bool Screen::autorotateToPortrait() { return State().portrait; }
bool Screen::autorotateToPortraitUpsideDown() { return State().portraitUpsideDown; }
bool Screen::autorotateToLandscapeLeft() { return State().landscapeLeft; }
bool Screen::autorotateToLandscapeRight() { return State().landscapeRight; }

void Screen::SetAutorotate(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight) {
    ScreenState& s = State();
    s.portrait = portrait;
    s.portraitUpsideDown = portraitUpsideDown;
    s.landscapeLeft = landscapeLeft;
    s.landscapeRight = landscapeRight;
}

unsigned Screen::generation() { return Generation(); }

void Screen::Reset() {
    State() = ScreenState{};
    // Moves on even if the defaults were already in place, so a watcher may do one needless
    // layout.
    ++Generation();
}

}  // namespace engine
