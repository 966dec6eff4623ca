// Shows a list of sprites on its object's UI image, one after another at `frame` sprites a
// second (the booster popups' flip-book effects). Once wraps to the first sprite, rests one
// frame and plays again; Loop wraps straight on. A pause holds the current sprite for one
// frame. Starts playing by itself when it starts with an image and sprites; popups refill the
// list with InitSprites and call Play.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/UIImage.h"

namespace Vantrel {

class ImageAnimation : public engine::Component {
public:
    enum class Style { Once = 0, Loop = 1 };
    enum class State { Idle = 0, Playing = 1, Pause = 2 };

    Style condition = Style::Once;
    // Kept for the scenes that set them; the playback does not read them.
    bool autoPlay = false;
    bool loopPlay = true;
    // Sprites shown per second.
    float frame = 0;
    std::vector<std::string> sprites;

    void Start() override;
    void Update() override;

    // Goes on from the current sprite.
    void Play() { playState_ = State::Playing; }
    // Pauses for one frame.
    void Pause() { playState_ = State::Pause; }
    // Replaces the list; the index and the time on the current sprite stay.
    void InitSprites(std::vector<std::string> list) { sprites = std::move(list); }

    State playState() const { return playState_; }
    int index() const { return index_; }
    float waitTim() const { return waitTim_; }

private:
    void StepPlaying();
    void ShowCurrent();

    engine::Handle<engine::UIImage> image_;
    State playState_ = State::Idle;
    int index_ = 0;
    float tim_ = 0;
    float waitTim_ = 0;
};

}  // namespace Vantrel
