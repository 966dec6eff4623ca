// Builds the object tree of the play scene under its screen root, laid out for the 640 × 960
// design (a camera half-height of 12 world units, 40 pixels a unit): the background and top
// bar, the best score, the counting score, the pause and leaderboard buttons, the rotate
// gauge with its badge and buttons, the board with its backdrop, the hand's seats, the booster
// bar, the hidden competition strip, booster mask and cheat play-info panel, the banner's
// anchor, and the game controller wired to all of them. The handler and the controller are
// given their parts here.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
class ParticleEmitter;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace Vantrel {

class PlaySceneHandler;
class Tavlor;

class PlaySceneLayout {
public:
    static constexpr float kCameraHalfHeight = 12.0f;
    static constexpr float kViewWidth = 16.0f;
    static constexpr float kBoardCentreY = 1.2f;
    static constexpr float kHandY = -8.4f;
    static constexpr float kHandCentreX = -1.2f;
    static constexpr float kTopRowY = 10.9f;
    static constexpr float kScoreY = 8.55f;
    static constexpr float kBoosterRowY = -11.0f;
    // The competition strip's track, from the first runner's start to the top score, in the
    // strip's units; its runner icons are drawn at kRunnerIconScale so that they fit inside it.
    static constexpr float kStripTrackLength = 8.6f;
    static constexpr float kRunnerIconScale = 0.5f;
    // The same track in the units of the row that holds the icons.
    static constexpr float kRunnerTrackLength = kStripTrackLength / kRunnerIconScale;

    static void Build(engine::SceneObject& root);

    // Building blocks shared with the layouts built into the play scene (the tutorial's pages).
    static engine::SpriteRenderer* AddSprite(engine::SceneObject& parent, const std::string& name,
                                             const std::string& sprite, engine::Vec3 at, float scale = 1.0f);
    static engine::SpriteRenderer* AddSliced(engine::SceneObject& parent, const std::string& name,
                                             const std::string& sprite, engine::Vec3 at, engine::Vec2 size);
    static engine::TextRenderer* AddText(engine::SceneObject& parent, const std::string& name,
                                         const std::string& text, engine::Vec3 at, float size);

private:
    static void BuildBackground(engine::SceneObject& root, PlaySceneHandler& handler);
    static void BuildTopBar(engine::SceneObject& form, PlaySceneHandler& handler);
    static void BuildGauge(engine::SceneObject& form, Tavlor& tavlor);
    static void BuildRotateButtons(engine::SceneObject& gauge, Tavlor& tavlor);
    static engine::ParticleEmitter* AddBurst(engine::SceneObject& parent, const std::string& name, int count);
    static void BuildBoard(engine::SceneObject& root, Tavlor& tavlor);
    static void BuildHand(engine::SceneObject& root, Tavlor& tavlor);
    static void BuildBoosterBar(engine::SceneObject& root, PlaySceneHandler& handler);
    static void BuildHiddenPanels(engine::SceneObject& root, PlaySceneHandler& handler);

    // A sliced button with an icon whose click sends `method` to the scene root.
    static engine::SceneObject* AddButton(engine::SceneObject& parent, engine::SceneObject& root,
                                          const std::string& name, const std::string& sprite,
                                          const std::string& icon, engine::Vec3 at, engine::Vec2 size,
                                          const std::string& method);
};

}  // namespace Vantrel
