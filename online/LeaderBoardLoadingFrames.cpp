/*
 * Awake asks for each picture by name before the component's updates begin; Update then turns the
 * frame time into a frame number through the subclass's Advance and sets that picture.
 */
#include "online/LeaderBoardLoadingFrames.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"

namespace Vantrel {

std::string LeaderBoardLoadingFrames::FrameName(int frame)
{
    return "Image/leaderboard/lb_loading_" + std::to_string(frame);
}

void LeaderBoardLoadingFrames::Awake()
{
    for (int frame = 1; frame <= kFrameCount; ++frame)
        engine::Sprites::Get(FrameName(frame));
    image_ = sceneObject()->GetComponent<engine::SpriteRenderer>();
}

void LeaderBoardLoadingFrames::Update()
{
    const int frame = Advance(engine::Time::deltaTime());
    // Without a sprite renderer the clock still advances, but nothing is drawn.
    if (image_)
        image_->SetSprite(FrameName(frame));
}

} // namespace Vantrel
