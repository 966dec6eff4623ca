// The automation server on the real game: the app boots headless as the launcher boots it
// (boot scene, "Play", then "PlayScene" resuming the stored game), and a driver on the other
// end of a loopback socket finds the hand's first piece and a board cell, reads their
// positions, closes the greeting popup, drags pieces onto the board with touch requests on
// the piece and reads the score — all through "/action" requests over real HTTP.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdMobBannerImpl.h"
#include "ads/AdMobInterstitialImpl.h"
#include "ads/AdMobVideoImpl.h"
#include "ads/TOSKor.h"
#include "app/GameWiring.h"
#include "engine/input/Input.h"
#include "engine/native/AdHost.h"
#include "engine/native/DesktopNative.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "framework/Context.h"
#include "framework/Platform.h"
#include "framework/Profile.h"
#include "gameplay/DataMigration.h"
#include "gameplay/ContinuePopupHandler.h"
#include "gameplay/PausePopupHandler.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/PlayScreens.h"
#include "gameplay/SaveInstantData.h"
#include "gameplay/Tavlor.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BoardTile.h"
#include "shell/Boot.h"
#include "shell/Scene.h"
#include "tests/automation/AutomationFixture.h"

namespace automationtest {
namespace {

using Json = nlohmann::json;

constexpr int kSide = 8;
constexpr int kBasic = static_cast<int>(puzzle::TLConst::BOARD_TYPE::BASIC);
constexpr int kSingle = static_cast<int>(puzzle::TLConst::BLOCK_TYPE::T1_1);
constexpr int kStoredScore = 100;
// Row 0 lacks only its last cell; a cell at (0, 5) keeps the board from emptying.
constexpr int kGapColumn = 7;
constexpr int kLoneCell = 0 + 5 * kSide;
constexpr int kMaxPopups = 4;
constexpr double kSettleSeconds = 1.5;
constexpr const char* kHandPiecePath = "/GameScene/PlayScene/blockManager/container/block";
// Screen pixels the pointer moves to lift a piece out of its seat.
constexpr float kLiftPixels = 60.0f;
// A held piece eases towards the pointer, one step per move; this many moves bring it there.
constexpr int kMovesPerPass = 6;
// Passes of aiming the pointer by the piece's remaining offset from the cell.
constexpr int kAimPasses = 2;

// A resumable game: the row and lone cell above, and a hand of three single cells.
Data::InstantSave StoredGame()
{
    Data::InstantSave game;
    game.saveBoardSize = {kSide, kSide};
    game.saveBoardState.assign(kSide * kSide, std::vector<int>{kBasic, 0, 0, 0});
    for (int column = 0; column < kGapColumn; ++column)
        game.saveBoardState[column] = {kBasic, 0, 1, 0};
    game.saveBoardState[kLoneCell] = {kBasic, 0, 1, 0};
    game.saveBlockManagerState = {{kSingle, 0}, {kSingle, 0}, {kSingle, 0}};
    game.saveCurrentScore = kStoredScore;
    game.saveDrawedBlockCount = 3;
    game.savePlayedSec = 30;
    game.saveLastSeed = 7;
    return game;
}

// A game about to end: every row and column has two isolated empty cells (so no line is one
// short of full), and the hand holds a single cell and two 3 by 3 squares that fit nowhere.
Data::InstantSave DeadEndGame()
{
    Data::InstantSave game = StoredGame();
    constexpr int kEmptyEvery = 4;
    constexpr int kSquare = static_cast<int>(puzzle::TLConst::BLOCK_TYPE::T9_1);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            game.saveBoardState[x + y * kSide] = {kBasic, 0, (x + y) % kEmptyEvery == 0 ? 0 : 1, 0};
    }
    game.saveBlockManagerState = {{kSingle, 0}, {kSquare, 0}, {kSquare, 0}};
    return game;
}

// How the game is launched: with its play screens only, or as the launcher launches it on a
// desktop (its native stand-ins and every subsystem) with the profile's ad-test and local
// logging flags set.
enum class Launch { PlayScreens, AdTestGame };

class PlayThroughServerTest : public AutomationFixture {
protected:
    explicit PlayThroughServerTest(const Data::InstantSave& game = StoredGame(), Launch launch = Launch::PlayScreens)
    {
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
        // A returning player: the tutorial is done and the one-time record migration ran.
        engine::Preferences::SetInt(Vantrel::PlaySceneHandler::kFinishTutorialKey, 1);
        engine::Preferences::SetString(Vantrel::DataMigration::kGuardKey, Vantrel::DataMigration::kGuardValue);
        Vantrel::SaveInstantData::SerializeGame(game);
        engine::Input::Reset();
        if (launch == Launch::AdTestGame) {
            Vantrel::Profile::SetUserLv(Vantrel::Profile::DEFAULT_USER_LV | Vantrel::Profile::AD_TEST |
                                        Vantrel::Profile::LOG_LOCAL);
            // Consent settled, as the launcher's presets give it.
            engine::Preferences::SetInt(Vantrel::TOSKor::kTermsAgreeKey, 1);
            engine::Preferences::SetInt(Vantrel::Platform::GDPR_KEY, 1);
            engine::Network::ForceReachable(true);
            engine::DesktopNative::Install();
            App::InstallSubsystems();
        } else {
            Vantrel::PlayScreens::Register();
        }
        Vantrel::Boot::Start();
    }
    ~PlayThroughServerTest() override
    {
        engine::Input::Reset();
        engine::Network::ForceReachable(std::nullopt);
        Vantrel::Profile::SetUserLv(Vantrel::Profile::DEFAULT_USER_LV);
    }

    // Boots until the play scene stands, then closes what greets the player, by request.
    void BootToPlay()
    {
        ASSERT_TRUE(StepUntil([] {
            engine::SceneObject* scene = Vantrel::Scene::CurrentScene();
            return scene && scene->name() == Vantrel::PlaySceneHandler::kSceneName;
        }));
        runtime.AdvanceSeconds(kSettleSeconds);
        for (int closes = 0; closes < kMaxPopups; ++closes) {
            const Json reply = Action("ClosePopup");
            ASSERT_EQ(reply["status"], "0") << reply.dump();
            runtime.AdvanceSeconds(kSettleSeconds);
            if (!Vantrel::Scene::IsPopupOpen())
                return;
        }
        FAIL() << "a popup stays open";
    }

    std::string Value(const std::string& action, const Json& params)
    {
        const Json reply = Action(action, params);
        EXPECT_EQ(reply["status"], "0") << action << ": " << reply.dump();
        return reply["value"].is_string() ? reply["value"].get<std::string>() : reply["value"].dump();
    }

    // The first piece waiting in the hand (a placed piece leaves it for the pool).
    std::string HandPiece() { return FindId("xpath", kHandPiecePath); }

    // The element's world position as the server reflects it ("(x, y, z)"), as a screen point
    // of the scene camera (origin bottom-left), the coordinates the touch requests take.
    engine::Vec2 ScreenPoint(const std::string& id)
    {
        const std::string text = Value("ElementReflection", {{"elementId", id}, {"name", "position"}, {"type", "property"}});
        engine::Vec3 world;
        EXPECT_EQ(std::sscanf(text.c_str(), "(%f, %f, %f)", &world.x, &world.y, &world.z), 3) << text;
        const engine::Vec3 screen = Vantrel::Scene::SceneCamera()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    std::string ScoreText()
    {
        return Value("ElementReflection", {{"elementId", FindId("name", "currentScoreLabel:TextRenderer")},
                                           {"name", "text"},
                                           {"type", "property"}});
    }

    void Touch(const char* action, const std::string& element, engine::Vec2 at)
    {
        EXPECT_EQ(Value(action, {{"elementId", element}, {"x", at.x}, {"y", at.y}}), "");
    }

    void MoveTo(const std::string& piece, engine::Vec2 finger)
    {
        for (int move = 0; move < kMovesPerPass; ++move)
            Touch("TouchMoveElement", piece, finger);
    }

    // The driver's finger on the piece: press it, lift it, then steer it with the locations
    // the server reports until it lies over the cell, and let go there.
    void DragOnto(const std::string& piece, const std::string& cell)
    {
        const engine::Vec2 seat = ScreenPoint(piece);
        Touch("TouchDownElement", piece, seat);
        engine::Vec2 finger{seat.x, seat.y + kLiftPixels};
        MoveTo(piece, finger);
        for (int pass = 0; pass < kAimPasses; ++pass) {
            const engine::Vec2 shift = ScreenPoint(cell) - ScreenPoint(piece);
            finger = {finger.x + shift.x, finger.y + shift.y};
            MoveTo(piece, finger);
        }
        Touch("TouchUpElement", piece, finger);
        runtime.AdvanceSeconds(kSettleSeconds);
    }

    static int FilledCells()
    {
        engine::SceneObject* scene = Vantrel::Scene::CurrentScene();
        auto* handler = scene ? scene->GetComponent<Vantrel::PlaySceneHandler>() : nullptr;
        if (!handler || !handler->tavlor || !handler->tavlor->board)
            return -1;
        int filled = 0;
        for (const auto& tile : handler->tavlor->board->Tiles())
            filled += tile && tile->HasBlock() ? 1 : 0;
        return filled;
    }
};

TEST_F(PlayThroughServerTest, ADriverPlaysMovesAndReadsTheScoreBack)
{
    ASSERT_NO_FATAL_FAILURE(BootToPlay());
    EXPECT_EQ(ScoreText(), std::to_string(kStoredScore));
    ASSERT_EQ(FilledCells(), kGapColumn + 1);

    // The single fills the gap: row 0 clears (1 for the cell, 10 for the line).
    DragOnto(HandPiece(), FindId("name", "Tile(7,0)"));
    EXPECT_EQ(ScoreText(), std::to_string(kStoredScore + 11));
    EXPECT_EQ(FilledCells(), 1);

    DragOnto(HandPiece(), FindId("name", "Tile(3,3)"));
    EXPECT_EQ(ScoreText(), std::to_string(kStoredScore + 12));
    EXPECT_EQ(FilledCells(), 2);
}

// The page source is requested as "PageSource"; other spellings are unknown actions.
TEST_F(PlayThroughServerTest, PageSourceOfThePlaySceneIsAnXmlHierarchy)
{
    ASSERT_NO_FATAL_FAILURE(BootToPlay());
    const std::string xml = Value("PageSource", Json::object());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.c_str())) << xml;
    EXPECT_STREQ(document.document_element().name(), "hierarchy");
    EXPECT_EQ(xml.find('\n'), std::string::npos);

    for (const char* name : {"GetPageSource", "pageSource"}) {
        const Json reply = Action(name);
        EXPECT_EQ(reply["status"], "13");
        EXPECT_EQ(reply["value"], std::string("Server: unhandled action: ") + name);
    }
}

// The pause popup's two ranking scores are texts of the UI toolkit, which a driver reads.
TEST_F(PlayThroughServerTest, ADriverReadsThePausePopupsScores)
{
    engine::Preferences::SetInt(Vantrel::Tavlor::HIGHSCORE_KEY, 777);
    ASSERT_NO_FATAL_FAILURE(BootToPlay());
    EXPECT_EQ(Value("OpenPopup", {{"popup", Vantrel::PausePopupHandler::kPopupName}}),
              Vantrel::PausePopupHandler::kPopupName);
    runtime.AdvanceSeconds(kSettleSeconds);
    const std::pair<const char*, const char*> labels[] = {{Vantrel::PausePopupHandler::kTodayScoreText, "0"},
                                                          {Vantrel::PausePopupHandler::kTotalScoreText, "777"}};
    for (const auto& [name, shown] : labels)
        EXPECT_EQ(Value("GetElementText", {{"elementId", FindId("name", name)}}), shown) << name;
}

// The game launched with the ad-test flag: the ad manager runs, but its own placements never
// load and a driver's "show_ad" shows nothing; the continue offer's video still plays on the
// desktop ad host through the ad bridge.
class AdTestGameThroughServerTest : public PlayThroughServerTest {
protected:
    AdTestGameThroughServerTest() : PlayThroughServerTest(DeadEndGame(), Launch::AdTestGame) {}

    bool LoggedAny(std::initializer_list<const char*> parts) const
    {
        return std::ranges::any_of(infos, [parts](const std::string& line) {
            return std::ranges::any_of(parts, [&line](const char* part) { return line.find(part) != std::string::npos; });
        });
    }
    static engine::AdPlayback::Kind Playing() { return engine::AdHost::Live()->Playback().kind; }
};

TEST_F(AdTestGameThroughServerTest, NoPlacementLoadsShowAdShowsNothingAndTheContinueVideoPlays)
{
    ASSERT_NO_FATAL_FAILURE(BootToPlay());
    runtime.AdvanceSeconds(10.0);
    auto* ads = dynamic_cast<Vantrel::Promotion::AdManager*>(Vantrel::Context::AdManager());
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->Running());
    EXPECT_TRUE(Logged("AdManager.RunInterstitialAds")) << "the manager's own log is on";
    EXPECT_FALSE(LoggedAny({"Banner.LResult", "Interstitial.LResult", "OnAdLoaded", "OnAdFailedToLoad"}));
    using namespace Vantrel::Promotion;
    ASSERT_TRUE(ads->InterstitialInst && ads->VideoInst && ads->BannerInst);
    EXPECT_EQ(std::dynamic_pointer_cast<AdMobInterstitialImpl>(ads->InterstitialInst)->GetStatus(),
              Interstitial::Status::Loading);
    EXPECT_EQ(std::dynamic_pointer_cast<AdMobVideoImpl>(ads->VideoInst)->GetStatus(), Video::Status::Init);
    EXPECT_FALSE(ads->BannerInst->IsLoaded());
    EXPECT_FALSE(ads->BannerInst->IsVisible());

    for (const char* kind : {"interstitial", "video"}) {
        EXPECT_EQ(Value("CallAdManagerMethod", {{"mname", "show_ad"}, {"p1", kind}, {"p2", "resume"}}),
                  R"({"result":"False"})");
        runtime.StepFrames(2);
        EXPECT_EQ(Playing(), engine::AdPlayback::Kind::None) << kind;
        EXPECT_FALSE(Vantrel::Scene::IsLocked()) << kind;
    }

    // The single fits the last free cell of the first row; the squares fit nowhere.
    DragOnto(HandPiece(), FindId("name", "Tile(4,0)"));
    ASSERT_TRUE(StepUntil([] {
        const engine::SceneObject* popup = Vantrel::Scene::CurrentPopup();
        return popup && popup->name() == Vantrel::ContinuePopupHandler::kPopupName;
    }));
    runtime.AdvanceSeconds(kSettleSeconds);
    EXPECT_EQ(Value("ClickElement", {{"elementId", FindId("name", "playOn")}}), "");
    EXPECT_TRUE(StepUntil([] { return Playing() == engine::AdPlayback::Kind::Rewarded; }));
}

}  // namespace
}  // namespace automationtest
