#include "engine/render/Screen.h"

#include <algorithm>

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

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

float Screen::dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0 ? dpi : kDefaultDpi; }

ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }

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

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
