// ScoreFeedback is the floating "+points" label that the game controller lends from the pool
// ("scoreFeedback") where a piece was placed, and above the board after a board clear. It pops
// in, fades out and gives itself back to the pool when the fade ends.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Sequence.h"
#include "framework/VTRecycler.h"

namespace Vantrel {

class ScoreFeedback : public VTRecycler {
public:
    static constexpr const char* kTemplateName = "scoreFeedback";
    static constexpr float ANIMATION_SEC = 0.5f;
    static constexpr float ANIMATION_SEC2 = 0.3f;

    engine::Handle<engine::TextRenderer> label;

    // Label, opaque white, scale, kept inside the scene camera, animated.
    void Show(int score, float scale);
    // The same without the camera correction (the board-clear bonus).
    void ShowPerfect(int score, float scale);

    void SetLabel(int score);
    void SetColor(engine::Color color);
    void SetScale(float scale);
    // Moves the label back inside the scene camera's left or right edge; z becomes 0.
    void CheckAndFixOutOfCameraBounds();
    engine::Sequence Animate();
    // Ends the label's animation at once and gives it back to the pool (a tutorial board that
    // follows must not show the last board's points).
    void Dismiss();

    // The local x that brings bounds [boundsMin, boundsMax] inside [leftEdge, rightEdge]; only
    // one side is corrected, the right first.
    static float CorrectedX(float localX, float boundsMin, float boundsMax, float leftEdge, float rightEdge);
};

} // namespace Vantrel
