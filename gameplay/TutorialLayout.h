// Builds the two pages of the first-game tutorial into the play scene: one laid out for the
// cell gap of wide screens, one for tall screens, both hidden until the game controller shows
// the one it uses. Each page holds a veil over the top bar and the booster bar, a skip button,
// the pointing hand, the five step pages with their tips and board masks, the drag's start and
// end points and the masks over the empty seats of the hand. Called by the play scene's builder
// once the board, the hand and the booster bar exist.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace Vantrel {

class PlaySceneHandler;
class Tavlor;
class TutorialManager;

class TutorialLayout {
public:
    // The gaps between cell centres that the game controller picks for wide and tall screens.
    static constexpr float kWideGap = 1.45f;
    static constexpr float kTallGap = 1.52f;
    static constexpr int kSide = 8;
    static constexpr int kStepCount = 5;

    static void Build(engine::SceneObject& root, Tavlor& tavlor, PlaySceneHandler& handler);

    // Centre of cell (column, row) of a board whose row 0 lies at `board`, for a cell gap.
    static engine::Vec3 CellCentre(engine::Vec3 board, float column, float row, float gap);

private:
    struct Focus;

    static TutorialManager* BuildPage(engine::SceneObject& root, const std::string& name, float gap, Tavlor& tavlor,
                                      PlaySceneHandler& handler);
    static void BuildVeil(engine::SceneObject& page, TutorialManager& manager);
    static void BuildSkip(engine::SceneObject& page);
    static void BuildHand(engine::SceneObject& page, TutorialManager& manager);
    // The finger the tutorial points with: a gold ring round a pale fingertip.
    static void AddFingerLook(engine::SceneObject& finger);
    static void BuildStep(engine::SceneObject& page, TutorialManager& manager, int step, engine::Vec3 board,
                          float gap);
    static void BuildBoosterTips(engine::SceneObject& canvas);
    static engine::SceneObject* BuildBoardMask(engine::SceneObject& parent, const Focus& focus, engine::Vec3 board,
                                               float gap);
    static void BuildBottomMasks(engine::SceneObject& page, TutorialManager& manager);
};

}  // namespace Vantrel
