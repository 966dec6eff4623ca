// ToastOverlay: draws the toast that Toasts holds now, as a phone does: its text in a rounded
// dark box near the bottom of the screen, above every camera, canvas and veil, and catching no
// touch. It lives on a canvas of its own made the first time a toast shows and kept across
// scene loads; between toasts that object is inactive. Install adds a frame hook (once per
// process) that refreshes it before every Render phase, so a toast appearing or leaving is a
// change of the scene like any other and reaches the window and headless screenshots alike.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Veil.h"

namespace engine {

class RectTransform;
class UIText;

class ToastOverlay : public Component {
public:
    static constexpr const char* kObjectName = "ToastOverlay";
    // Above the scene fader and the busy indicator that sit just over the top veil.
    static constexpr float kCanvasDepth = Veil::kTopDepth + 10.0f;
    static constexpr float kFontSize = 28.0f;            // canvas units, the game's label size
    static constexpr float kBottomMargin = 120.0f;       // from the screen's bottom edge
    static constexpr Vec2 kPadding{28.0f, 16.0f};        // between the text and the box's edge
    static constexpr float kSideMargin = 40.0f;          // the box never comes closer to a side
    static constexpr float kMaxHeightShare = 0.6f;       // of the screen; longer texts shrink

    static void Install();
    // Shows the current toast, or hides the overlay when there is none.
    static void Refresh();
    static ToastOverlay* instance();

    // What it shows now (empty when hidden), and where its box lies on its canvas.
    std::string shownText() const;
    Rect boxCanvasRect() const;

private:
    void Build();
    void Show(const std::string& text);

    Handle<RectTransform> box_;
    Handle<UIText> label_;
    Vec2 laidOutFor_;  // the canvas size the box was last sized for
};

}  // namespace engine
