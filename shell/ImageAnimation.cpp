/*
 * Advances an index by elapsed time and hands the sprite at that index to the UI image. Start
 * caches the image and the time per sprite, then Update acts each frame on the play state, which
 * Play, Pause and the end of a Once run change.
 */
#include "shell/ImageAnimation.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Vantrel {

void ImageAnimation::Start() {
    image_ = sceneObject()->GetComponent<engine::UIImage>();
    playState_ = State::Idle;
    index_ = 0;
    tim_ = 0;
    // At 12 sprites a second each lasts 1/12 s, about 0.083. A rate of zero or less gives
    // infinity, so time never moves the index.
    waitTim_ = frame > 0 ? 1.0f / frame : std::numeric_limits<float>::infinity();
    if (image_ && !sprites.empty()) {
        ShowCurrent();
        playState_ = State::Playing;
    }
}

void ImageAnimation::Update() {
    if (!image_ || sprites.empty()) return;
    switch (playState_) {
        case State::Pause:
            playState_ = State::Playing;
            tim_ = 0;
            break;
        case State::Playing:
            StepPlaying();
            break;
        case State::Idle:
            // The sprite shown stays until the next step of play.
            playState_ = State::Playing;
            index_ = 0;
            tim_ = 0;
            break;
    }
}

void ImageAnimation::StepPlaying() {
    tim_ += engine::Time::deltaTime();
    if (tim_ >= waitTim_) {
        ++index_;
        // The overshoot is dropped, so a long frame still advances by one sprite at most.
        tim_ = 0;
    }
    // This also catches an index left past the end when InitSprites brings a shorter list.
    if (index_ >= static_cast<int>(sprites.size())) {
        index_ = 0;
        if (condition == Style::Once) playState_ = State::Idle;
    }
    ShowCurrent();
}

void ImageAnimation::ShowCurrent() {
    if (index_ < 0 || index_ >= static_cast<int>(sprites.size())) index_ = 0;
    image_->SetSprite(sprites[static_cast<std::size_t>(index_)]);
}

}  // namespace Vantrel
