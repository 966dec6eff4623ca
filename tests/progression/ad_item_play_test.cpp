/*
 * Plays one rewarded-video round in the real play scene, from an empty booster to a refilled bar.
 * The fixture writes the stored state first, because the screens are built from it later in the
 * test. No video runs: the installed hook keeps the two callbacks, and the test calls them itself
 * to act out a video watched to its end.
 */
#include "../gameplay/playscene_fixture.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "framework/DateText.h"
#include "gameplay/MorePropsPopupHandler.h"
#include "gameplay/PropsBarBehaviourScript.h"
#include "gameplay/TavlorServices.h"
#include "progression/AdItemHandler.h"
#include "progression/AdRewardManager.h"
#include "progression/ProgressionHooks.h"

#include <functional>
#include <string>

using PropsType = Vantrel::GameProps::PropsType;
using Vantrel::Scene;

namespace {

// The real play scene: a used-up train whose rewarded grants are spent for today opens the
// offer popup with the train's free-video row, whose video fills the bar.
class AdItemPlayTest : public playscenetest::PlaySceneFixture {
protected:
    AdItemPlayTest()
    {
        engine::Audio::Init(true);
        // A stored count of zero makes the train button lead to the offer popup instead of using
        // the booster.
        engine::Preferences::SetString("props_train", "{\"type\":0,\"count\":0}");
        const std::string today = Vantrel::DateText::Format(
            Vantrel::DateText::ToLocal(Vantrel::DateText::Now()), Vantrel::DateForm::Date);
        // The date is today's local date, so the three grants stored beside it count for the
        // current day; the row later shows them as its count of 3.
        engine::Preferences::SetString(Vantrel::AdRewardManager::getDateKey(PropsType::Train), today);
        engine::Preferences::SetInt(Vantrel::AdRewardManager::getTimesKey(PropsType::Train), 3);
        FinishTutorial();
        Vantrel::TavlorServices::Hooks ads;
        ads.canShowRewardAd = [] { return true; };
        // Keeps both callbacks for the test to call at a moment of its choosing.
        ads.showRewardAd = [this](std::function<void()> onEarned, std::function<void()> onClosed, const std::string&) {
            earned = std::move(onEarned);
            closed = std::move(onClosed);
        };
        Vantrel::TavlorServices::Install(std::move(ads));
        engine::Network::ForceReachable(true);
    }
    ~AdItemPlayTest() override
    {
        // An empty optional lifts the forced network state, which would otherwise carry over into
        // later tests.
        engine::Network::ForceReachable(std::nullopt);
        Vantrel::TavlorServices::Reset();
        engine::Audio::Shutdown();
    }

    // Members are built before the constructor body runs, so the runtime already exists when the
    // body writes preferences and reads the time.
    engine::HeadlessRuntime runtime;
    std::function<void()> earned;
    std::function<void()> closed;
};

TEST_F(AdItemPlayTest, UsedUpBoosterOpensItsRowAndTheVideoFillsTheBar)
{
    BuildScreens();
    Vantrel::ProgressionHooks::Install();
    ASSERT_TRUE(Scene::ChangeTo(Vantrel::PlaySceneHandler::kSceneName, std::string(Vantrel::PlaySceneHandler::kEditorParam)));
    runtime.AdvanceSeconds(kPastTransition);
    Vantrel::PropsBarBehaviourScript* bar = Vantrel::PropsBarBehaviourScript::Find();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->isAdImgShow(PropsType::Train));

    Handler()->onHorRemovePropsClick();  // the train button
    runtime.AdvanceSeconds(kPastTransition);
    ASSERT_TRUE(Scene::IsPopupOpen(Vantrel::MorePropsPopupHandler::kPopupName));
    auto* popup = engine::World::Find(Vantrel::MorePropsPopupHandler::kPopupName, true)
                      ->GetComponent<Vantrel::MorePropsPopupHandler>();
    ASSERT_TRUE(popup->currentPropObject);
    auto* row = popup->currentPropObject->GetComponent<Vantrel::AdItemHandler>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->adGoodsItem.propsType, PropsType::Train);
    EXPECT_EQ(row->adCurrentCount, 3);

    row->OnClickAd();
    // Shows that the click reached the ad hook, and guards the calls below, since calling an empty
    // std::function throws.
    ASSERT_TRUE(earned && closed);
    // The reward is reported before the closing, and both must arrive before the lock, the popup
    // and the handler's flag are checked.
    earned();
    closed();
    runtime.AdvanceSeconds(kPastTransition);
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_FALSE(Scene::IsPopupOpen(Vantrel::MorePropsPopupHandler::kPopupName));
    EXPECT_FALSE(Handler()->isPopupOpen);
    // The bar started at zero, so the 3 comes from this one video.
    EXPECT_EQ(bar->GetPropsData(PropsType::Train)->count, 3);
    EXPECT_EQ(bar->CountText(PropsType::Train), "3");
}

} // namespace
