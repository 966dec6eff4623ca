/*
 * Opens the two booster offer popups on the manual clock and checks what they show and what they
 * hand back when closed. A test opens a popup, reads its handler or the recorded row fills, closes
 * it by a button or the back key, and settles before reading the result. The popups and the fill
 * record outlive one opening, so loops reset what an earlier case could have left. A last test
 * draws both magic block pages to image files.
 */
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextRenderer.h"
#include "shell/PopupMotionTable.h"
#include "tests/support/LayoutChecks.h"
#include "engine/render/Window.h"
#include "offer_fixture.h"
#include "shell/VTSoundHelper.h"

using namespace offertest;
using Vantrel::MagicBlockPopupHandler;
using Vantrel::MorePropsPopupHandler;
using Vantrel::Scene;

namespace {

constexpr const char* kMoreProps = MorePropsPopupHandler::kPopupName;
constexpr const char* kMagic = MagicBlockPopupHandler::kPopupName;

// The rows under the popup's scroll content that are still meant to be seen.
int LiveRows(const MorePropsPopupHandler& handler) {
    int rows = 0;
    for (engine::Transform* child : handler.scrollContent->transform().children()) {
        // A row counts only while its own active flag is set, so a child that was switched off but
        // is still attached is ignored.
        if (child->sceneObject()->activeSelf() && child->sceneObject()->GetComponent<StandInRow>()) ++rows;
    }
    return rows;
}

TEST_F(OfferFixture, MorePropsShowsTheRowOfTheBoosterItWasOpenedFor) {
    struct Case {
        const char* what;
        std::any param;
        std::optional<PropsType> filled;  // none: no row
        // Compared only when a row is expected, so the 0 of the two rowless cases is never read.
        int firstStackCount;
    };
    // The cases run one after another on the same popup, so each also shows that the previous
    // case's row does not linger. The integer 3 must select the same row as PropsType::Refresh.
    const Case cases[] = {
        {"the barrel", PropsType::Barrel, PropsType::Barrel, 3},
        {"then the colour booster", PropsType::Color, PropsType::Color, 2},
        {"the refresh booster as its integer value", 3, PropsType::Refresh, 2},
        {"no booster", PropsType::None, std::nullopt, 0},
        {"a parameter of another kind", std::string("train"), std::nullopt, 0},
    };
    for (const Case& c : cases) {
        // The fill record is static and grows with each fill; without clearing it the second case
        // would count two fills instead of one.
        StandInRow::Fills().clear();
        Open(kMoreProps, c.param);
        auto* handler = HandlerOf<MorePropsPopupHandler>(kMoreProps);
        ASSERT_EQ(LiveRows(*handler), c.filled ? 1 : 0) << c.what;
        ASSERT_EQ(StandInRow::Fills().size(), c.filled ? 1u : 0u) << c.what;
        if (c.filled) {
            const Vantrel::AdGoodsItem& item = StandInRow::Fills().front();
            EXPECT_EQ(item.propsType, *c.filled) << c.what;
            ASSERT_FALSE(item.single.propsList.empty()) << c.what;
            EXPECT_EQ(item.single.propsList.front().type, *c.filled) << c.what;
            EXPECT_EQ(item.single.propsList.front().count, c.firstStackCount) << c.what;
            // The row's top lies 282 design pixels under the content's top.
            const engine::Vec3 at = handler->currentPropObject->transform().localPosition();
            EXPECT_NEAR(at.y, handler->contentRect.yMax() - 2.82f, 1e-4f) << c.what;
            EXPECT_NEAR(handler->adHeight, 160.0f + 282.0f, 0.5f) << c.what;
        }
        handler->OnClickClose();
        Settle();
        EXPECT_FALSE(Scene::IsPopupOpen()) << c.what;
        // The outer optional tells that the close callback ran for this opening, since Open resets
        // it; the any inside must be empty, because this popup closes without an answer.
        ASSERT_TRUE(closed.has_value()) << c.what;
        EXPECT_FALSE(closed->has_value()) << c.what;
    }
}

TEST_F(OfferFixture, MorePropsKeepsItsTableAndShowsNothingForAMissingRow) {
    Open(kMoreProps, PropsType::Train);
    auto* handler = HandlerOf<MorePropsPopupHandler>(kMoreProps);
    ASSERT_TRUE(handler->shopGoods.has_value());
    EXPECT_EQ(handler->shopGoods->adList.size(), 4u);
    handler->OnClickClose();
    Settle();
    // A table with the train alone: kept, not read again, and the barrel has no row.
    handler->shopGoods->adList.resize(1);
    StandInRow::Fills().clear();
    Open(kMoreProps, PropsType::Barrel);
    // A second read of the data would bring back four rows and with them the barrel, so a size of
    // 1 shows that the shortened table was used.
    EXPECT_EQ(handler->shopGoods->adList.size(), 1u);
    EXPECT_EQ(LiveRows(*handler), 0);
    EXPECT_TRUE(StandInRow::Fills().empty());
    EXPECT_FALSE(handler->currentPropObject);
}

TEST_F(OfferFixture, MorePropsClosesWithoutAResultOnTheBackKey) {
    Open(kMoreProps, PropsType::Color);
    // This goes through the scene's back handling instead of the handler's own close method, and
    // must end in the same empty result.
    Scene::Escape();
    Settle();
    EXPECT_FALSE(Scene::IsPopupOpen(kMoreProps));
    ASSERT_TRUE(closed.has_value());
    EXPECT_FALSE(closed->has_value());
}

TEST_F(OfferFixture, MagicBlockShowsOnePageAndAnswersWithItsButtons) {
    enum class Act { Watch, NoThanks, BackKey };
    struct Case {
        const char* what;
        std::any param;
        bool tryPage;
        Act act;
        bool result;
        bool sound;
    };
    // Only a count of 0 selects the try page; 1, 4 and an empty parameter all lead to the watch
    // page. The back key gives the same false as declining, but without the button sound.
    const Case cases[] = {
        {"first offer, try", 0, true, Act::Watch, true, true},
        {"first offer, declined", 0, true, Act::NoThanks, false, true},
        {"second offer, watch", 1, false, Act::Watch, true, true},
        {"second offer, back key", 1, false, Act::BackKey, false, false},
        {"any later count shows the watch page", 4, false, Act::NoThanks, false, true},
        {"no count at all", std::any(), false, Act::BackKey, false, false},
    };
    for (const Case& c : cases) {
        // A button sound still playing from the case before would make the silent back key cases
        // fail.
        Vantrel::VTSoundHelper::StopAll();
        Open(kMagic, c.param);
        auto* handler = HandlerOf<MagicBlockPopupHandler>(kMagic);
        EXPECT_EQ(handler->tryUI->activeSelf(), c.tryPage) << c.what;
        EXPECT_EQ(handler->watchUI->activeSelf(), !c.tryPage) << c.what;
        switch (c.act) {
            case Act::Watch: Root(kMagic)->SendMessage("OnClickWatch"); break;
            case Act::NoThanks: Root(kMagic)->SendMessage("OnClickNoThanks"); break;
            case Act::BackKey: Scene::Escape(); break;
        }
        // Checked before settling, while the click's sound has had no time to run out.
        EXPECT_EQ(Vantrel::VTSoundHelper::IsPlaying("button"), c.sound) << c.what;
        Settle();
        ASSERT_TRUE(closed.has_value()) << c.what;
        // The pointer form of any_cast gives null for an empty or differently typed result, so
        // even the back key has to deliver a real bool, unlike the other popup's empty result.
        const bool* answer = std::any_cast<bool>(&*closed);
        ASSERT_NE(answer, nullptr) << c.what;
        EXPECT_EQ(*answer, c.result) << c.what;
    }
}

}  // namespace

namespace {

// Both pages are drawn where a person can look at them.
TEST_F(OfferFixture, TheMagicBlockPagesAreDrawn) {
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    // An offer count of 0 draws the try page and 1 the watch page, each into a file named after
    // its count.
    for (int offers : {0, 1}) {
        Open(kMagic, offers);
        const std::string path = std::string(BP_BINARY_DIR) + "/magicblock_popup_" + std::to_string(offers) + ".png";
        ASSERT_TRUE(engine::Screenshot::Write(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        // The page says what the block does, and its labels and texts keep their places.
        engine::SceneObject* contents = Vantrel::PopupMotionTable::Contents(Root(kMagic));
        EXPECT_EQ(testsupport::ExpectTidy(*contents, *Vantrel::Scene::GetCamera(Root(kMagic)), kMagic), 2u);
        int notes = 0;
        for (auto* text : contents->GetComponentsInChildren<engine::TextRenderer>()) {
            // The comparison adds 1 for a text object named "note" that mentions the magic block,
            // and 0 for others.
            notes += text->sceneObject()->name() == "note" && text->text().find("magic block") != std::string::npos;
        }
        EXPECT_EQ(notes, 1) << "offers " << offers;
        // The popup has to be closed and settled before the next pass opens it again with the
        // other count.
        Root(kMagic)->SendMessage("OnClickNoThanks");
        Settle();
    }
    engine::Window::Close();
}

}  // namespace
