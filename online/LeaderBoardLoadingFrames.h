// The four pictures of the leaderboard's loading spinner and the drawing of one of them on
// its own object's sprite renderer, every frame. The pictures are painted when the component
// is created, so the spinner's first turn does not stall. LeaderBoardLoading and
// LeaderBoardLoadingAnim build on it, each choosing the frame from a clock of its own; the
// leaderboard popup's template attaches one of them to the spinner image.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Vantrel {

class LeaderBoardLoadingFrames : public engine::Component {
public:
    static constexpr int kFrameCount = 4;

    // "Image/leaderboard/lb_loading_<frame>", frame 1..kFrameCount.
    static std::string FrameName(int frame);

    void Awake() override;
    void Update() override;

protected:
    // Adds `deltaTime` to the clock and gives the frame to show now, 1..kFrameCount.
    virtual int Advance(float deltaTime) = 0;

private:
    engine::Handle<engine::SpriteRenderer> image_;
};

} // namespace Vantrel
