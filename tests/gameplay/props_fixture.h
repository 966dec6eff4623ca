// The set-up shared by the booster tests: the real play scene after a finished tutorial, with
// the network, the rewarded booster limits and the rewarded video replaced by switches the
// test sets, the statistics events written down, and helpers to tap the scene as a player.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/GameProps.h"
#include "gameplay/PropsBarBehaviourScript.h"
#include "gameplay/PropsRewardServices.h"
#include "playscene_fixture.h"
#include "puzzle/board/Board.h"

namespace propstest {

using Vantrel::GameProps;
using Vantrel::PlaySceneHandler;
using Vantrel::PropsBarBehaviourScript;
using PropsType = GameProps::PropsType;

// Derived tests call EnterGame first, because the helpers below reach the board and the booster
// bar through the running scene. The installed hooks capture this fixture and read its members at
// call time, so a test may flip a switch such as online in mid-game.
class PropsFixture : public playscenetest::PlaySceneFixture {
protected:
    // Input state is global to the process, so it is reset at both ends and a touch left over from
    // one test cannot reach the next.
    PropsFixture() {
        engine::Input::Install();
        engine::Input::Reset();
    }
    ~PropsFixture() override { engine::Input::Reset(); }

    // Hooks are installed before the scene change, so the scene meets the fakes from its first
    // frame. The ASSERT macros need a void function, and a failure leaves only this function, not
    // the calling test.
    void EnterGame() {
        FinishTutorial();
        BuildScreens();
        Vantrel::PlaySceneServices::Hooks scene;
        scene.isOnline = [this] { return online; };
        scene.isCheckInShownToday = [] { return true; };
        scene.statsEvent = [this](const std::string& name) { events.push_back(name); };
        Vantrel::PlaySceneServices::Install(std::move(scene));
        Vantrel::PropsRewardServices::Hooks reward;
        reward.hasRemainingRewardPropTimes = [this](PropsType) { return rewardsLeft; };
        reward.recordRewardPropTime = [this](PropsType type) { recorded.push_back(type); };
        reward.canShowRewardAd = [this] { return adReady; };
        // The video ends inside the call: onEarned runs before showRewardAd returns. With
        // videoEarns off, the video is still counted but earns nothing.
        reward.showRewardAd = [this](std::function<void()> onEarned) {
            ++videos;
            if (videoEarns) onEarned();
        };
        Vantrel::PropsRewardServices::Install(std::move(reward));
        ASSERT_TRUE(Vantrel::Scene::ChangeTo(PlaySceneHandler::kSceneName));
        runtime.AdvanceSeconds(kPastTransition);
        ASSERT_NE(Bar(), nullptr);
    }

    static PropsBarBehaviourScript* Bar() { return PropsBarBehaviourScript::Find(); }
    static puzzle::Board& Board() { return *Controller()->board; }

    static engine::Vec2 Screen(engine::Vec3 world) {
        const engine::Vec3 at = Vantrel::Scene::SceneCamera()->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    void TapAt(engine::Vec3 world) {
        engine::ScriptedInput::Tap(Screen(world));
        runtime.StepFrames(3);
    }
    // Goes through the camera and the scripted touch instead of calling a handler, so hit testing
    // is covered as well.
    void TapButton(PropsType type) { TapAt(Bar()->GetPropsTransform(type)->transform().position()); }
    void TapCell(int column, int row) { TapAt(Board().TileAt(column, row)->transform().position()); }

    void Fill(int column, int row, bool starred = false) {
        Board().TileAt(column, row)->Init(puzzle::TLConst::BOARD_TYPE::BASIC, puzzle::TLConst::BLOCK_TYPE::T1_1, true,
                                          starred);
    }
    // The bar hands out const data, so the count is written behind its back and the views have to
    // be refreshed by hand.
    static void SetCount(PropsType type, int count) {
        const_cast<GameProps*>(Bar()->GetPropsData(type))->count = count;
        Bar()->refreshAllPropsView();
    }
    static PropsType Armed() { return static_cast<PropsType>(static_cast<int>(PlaySceneHandler::curPropsType)); }
    // A part that does not exist reads as hidden, so a misspelt name would satisfy an
    // EXPECT_FALSE.
    static bool Shown(PropsType type, const char* part) {
        engine::Transform* found = Bar()->GetPropsTransform(type)->transform().Find(part);
        return found && found->sceneObject()->activeSelf();
    }

    bool online = true;
    bool rewardsLeft = false;
    bool adReady = false;
    bool videoEarns = true;
    int videos = 0;
    std::vector<std::string> events;
    std::vector<PropsType> recorded;
};

}  // namespace propstest
