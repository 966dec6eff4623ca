// The new-best picture that pops up over the board when the score first passes the stored
// best. The game controller lends it from the pool and calls Show with itself; the picture
// pops in, stays, swells while fading out, gives itself back to the pool and then asks the
// controller to show its own new-best badge on the board.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "framework/VTRecycler.h"

namespace engine {
class SpriteRenderer;
}

namespace Vantrel {

class Tavlor;

class NewBestScore : public VTRecycler {
public:
    static constexpr const char* kTemplateName = "NewBestScore";
    static constexpr float ANIMATION_SEC = 0.5f;
    static constexpr float ANIMATION_SEC2 = 0.3f;
    static constexpr float kFadeStart = 2.0f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kSwell = 1.4f;

    // The controller whose new-best badge takes over when the picture has gone.
    engine::Handle<Tavlor> tavlor;

    void Show(float scale, Tavlor& controller);
    // `onEnded` runs when the picture has gone back to the pool; it may be empty.
    void Show(float scale, std::function<void()> onEnded);
    void SetColor(engine::Color color);
    engine::Sequence Animate(float scale, engine::Ease ease);

    engine::SpriteRenderer* image() const;

private:
    std::function<void()> onEnded_;
};

}  // namespace Vantrel
