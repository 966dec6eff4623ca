// A praise word ("good" ... "amazing", or "perfect") that pops up over the board after a
// multi-line clear or an emptied board. The game controller lends it from the pool under its
// feedback container and calls Show or ShowPerfect; it pops in, swells while fading out and
// gives itself back to the pool when the fade ends.
#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "framework/VTRecycler.h"

namespace engine {
class SpriteRenderer;
}

namespace Vantrel {

class WordEffect : public VTRecycler {
public:
    static constexpr const char* kTemplateName = "wordEffect";
    static constexpr std::array<const char*, 7> WORDS{"good", "cool", "nice", "great", "welldone", "awesome", "amazing"};
    static constexpr const char* kSpriteFormat = "txt_";
    static constexpr const char* kPerfectWord = "perfect";
    static constexpr float ANIMATION_SEC = 0.5f;
    static constexpr float ANIMATION_SEC2 = 0.3f;
    // The swell-and-fade phase: when it starts, how long it lasts and how far it grows.
    static constexpr float kFadeStart = 1.0f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kSwell = 1.4f;
    // The most the word grows to, relative to its shown scale: the swell and the overshoot of
    // its ease-out-back.
    static constexpr float kPeakGrowth = kSwell * 1.1f;

    void Show(int removedLineCount, float scale);
    void ShowPerfect(float scale);

    void SetWord(int removedLineCount);
    void SetColor(engine::Color color);
    // Moves the word sideways so that, at its largest, it stays inside the scene camera's view.
    void CheckAndFixOutOfCameraBounds();
    engine::Sequence Animate(float scale, engine::Ease ease);

    engine::SpriteRenderer* image() const;
    // The sprite name the word is shown with now ("txt_good").
    std::string CurrentSprite() const;

private:
    // The index range [first, last) of WORDS a clear of that many lines draws from.
    static std::pair<int, int> WordRange(int removedLineCount);

    // The scale of the last Show: the bounds correction keeps the word on screen at that size
    // swollen as the pop ends.
    float shownScale_ = 1.0f;
};

}  // namespace Vantrel
