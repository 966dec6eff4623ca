/*
 * Checks which parts of a running game the play scene stores, and when it drops them. Two copies
 * of the record are in play: the text in the preferences, and the in-memory record that a history
 * save fills in place and a resumed scene starts from. Most cases enter a new game through the
 * fixture, drive the scene by its save messages, its end event or its leave call, and then read
 * the stored copy back.
 */
#include <string>

#include "engine/storage/Preferences.h"
#include "gameplay/InstantSaveFiller.h"
#include "playscene_fixture.h"

using Vantrel::PlaySceneHandler;
using Vantrel::SaveInstantData;
using Vantrel::Scene;
using namespace playscenetest;

namespace {

class PlaySceneSaveTest : public PlaySceneFixture {
protected:
    // The tutorial is finished before the scene is entered, and the wait lets the transition end
    // before a test touches the controller. The helper returns void because ASSERT_NE needs that
    // to return early.
    void EnterNewGame() {
        FinishTutorial();
        Enter(std::string(PlaySceneHandler::kEditorParam));
        runtime.AdvanceSeconds(kPastTransition);
        ASSERT_NE(Controller(), nullptr);
    }
    // An absent key reads as empty text, so a comparison with "" also covers a snapshot that was
    // never written.
    static std::string Stored(const std::string& key) { return engine::Preferences::GetString(key, ""); }
};

// No save is requested here: entering a new game must already have stored a record that can be
// resumed.
TEST_F(PlaySceneSaveTest, SaveGameWritesTheWholeGameInPlay) {
    EnterNewGame();
    const Data::InstantSave stored = SaveInstantData::DeserializeGame();
    ASSERT_TRUE(SaveInstantData::IsResumable(stored));
    EXPECT_EQ(stored.saveBoardSize, (std::vector<int>{8, 8}));
    // One entry per cell, 8 x 8 = 64. Slot 2 of each entry is the filled flag, 0 across a new
    // board.
    EXPECT_EQ(stored.saveBoardState.size(), 64u);
    EXPECT_EQ(stored.saveBlockManagerState.size(), Controller()->blockManager->Blocks().size());
    EXPECT_EQ(stored.saveCurrentScore, 0);
    EXPECT_EQ(stored.saveDrawedBlockCount, puzzle::Block::drawCount);
    for (const auto& row : stored.saveBoardState) EXPECT_EQ(row[2], 0);
}

TEST_F(PlaySceneSaveTest, HistorySavesShiftTheSnapshotsAndKeepTheDrawnCount) {
    EnterNewGame();
    const std::string fresh = Stored(SaveInstantData::kSaveKey);
    const int drawnAtFullSave = SaveInstantData::DeserializeGame().saveDrawedBlockCount;

    // Moving the live count by five makes it differ from the stored one, so a history save that
    // wrote it would show in the last check.
    puzzle::Block::drawCount += 5;
    ASSERT_TRUE(SceneRoot()->SendMessage(Vantrel::Tavlor::SAVE_HISTORY_MESSAGE, std::any(false),
                                         engine::SendOptions::RequireReceiver));
    const std::string first = Stored(SaveInstantData::kSaveKey);
    SceneRoot()->SendMessage(Vantrel::Tavlor::SAVE_HISTORY_MESSAGE, std::any(false));

    // Each history save pushes the stored text one place back. After the first, place 0 holds the
    // fresh record; after the second, place 0 holds the first history save and place 1 the fresh
    // record, while place 2 has not been reached.
    EXPECT_EQ(Stored(SaveInstantData::PreviousKey(0)), first);
    EXPECT_EQ(Stored(SaveInstantData::PreviousKey(1)), fresh);
    EXPECT_EQ(Stored(SaveInstantData::PreviousKey(2)), "");
    EXPECT_EQ(SaveInstantData::DeserializeGame().saveDrawedBlockCount, drawnAtFullSave);
}

// A history save fills the record kept from the last one in place: rows of another board or
// hand left there must not show in what is stored.
TEST_F(PlaySceneSaveTest, AHistorySaveOverAStaleRecordStoresTheGameInPlay) {
    EnterNewGame();
    Data::InstantSave& kept = *Data::Root::Data()->instantSaveData;
    Data::InstantSave fresh = kept;
    // The expected record is filled from a copy with empty lists, before the kept record is
    // spoiled, so no stale row can reach it.
    fresh.saveBoardState.clear();
    fresh.saveBlockManagerState.clear();
    Vantrel::InstantSaveFiller::Fill(fresh, *Controller(), Controller()->board.get(),
                                     Controller()->blockManager.get(), Vantrel::InstantSaveFiller::Kind::History);

    // A hundred rows outnumber the 64 cells of the board, so a fill that only overwrote the front
    // would leave rows behind in the text.
    kept.saveBoardState.assign(100, std::vector<int>{9, 9, 9, 9, 9});
    kept.saveBlockManagerState.assign(5, std::vector<int>{1});
    SceneRoot()->SendMessage(Vantrel::Tavlor::SAVE_HISTORY_MESSAGE, std::any(false));
    EXPECT_EQ(Stored(SaveInstantData::kSaveKey), SaveInstantData::ToText(fresh));
}

// The end event must clear both the stored and the in-memory record, or either could bring a
// finished game back.
TEST_F(PlaySceneSaveTest, EndOfGameAndLeavingTheSceneDiscardTheRunningGame) {
    EnterNewGame();
    ASSERT_TRUE(SaveInstantData::HoldsRunningGame(SaveInstantData::DeserializeGame()));
    Vantrel::Tavlor::OnEndGame.Invoke();
    EXPECT_FALSE(SaveInstantData::HoldsRunningGame(SaveInstantData::DeserializeGame()));
    EXPECT_FALSE(SaveInstantData::HoldsRunningGame(*root->instantSaveData));

    // A full save puts a running game back first; without it the check after leaving would pass on
    // what the end event had already cleared.
    SceneRoot()->SendMessage(Vantrel::Tavlor::SAVE_GAME_MESSAGE);
    ASSERT_TRUE(SaveInstantData::HoldsRunningGame(SaveInstantData::DeserializeGame()));
    Handler()->OnLeaveScene();
    EXPECT_FALSE(SaveInstantData::HoldsRunningGame(SaveInstantData::DeserializeGame()));
}

// Works on a bare record without entering a scene. The numbers become -1 and the lists empty,
// while the three fields set above must come through untouched.
TEST_F(PlaySceneSaveTest, TheNoGameMarkerKeepsTheFieldsTheControllerOwns) {
    Data::InstantSave record = StoredGame(55);
    record.didContinued = true;
    record.placedBlockCount = 9;
    record.savefirstSeed = 3;
    Vantrel::InstantSaveFiller::MarkNoGame(record);
    EXPECT_EQ(record.saveCurrentScore, -1);
    EXPECT_EQ(record.saveDrawedBlockCount, -1);
    EXPECT_EQ(record.savePlayedSec, -1);
    EXPECT_TRUE(record.saveBoardSize.empty());
    EXPECT_TRUE(record.saveBoardState.empty());
    EXPECT_TRUE(record.saveBlockManagerState.empty());
    EXPECT_TRUE(record.didContinued);
    EXPECT_EQ(record.placedBlockCount, 9);
    EXPECT_EQ(record.savefirstSeed, 3);
}

TEST_F(PlaySceneSaveTest, AStoredRecordThatCannotBeLaidOutStartsANewGame) {
    ASSERT_TRUE(root);
    FinishTutorial();
    Data::InstantSave broken = StoredGame(300);
    // Ten cell entries are too few for the board, which is what makes this record impossible to
    // lay out.
    broken.saveBoardState.resize(10);
    *root->instantSaveData = broken;
    Enter();
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(Controller()->CurrentScore(), 0);
    // The new game has replaced the broken record in the store as well, so the next start finds
    // one it can resume.
    EXPECT_TRUE(SaveInstantData::IsResumable(SaveInstantData::DeserializeGame()));
}

}  // namespace

// The record keeps each seat as [type, rotation]: a resumed hand has the same pieces in the
// same seats, and their stars are rolled again from the saved seed, the same at every resume.
TEST_F(PlaySceneSaveTest, AResumedHandKeepsEveryPieceAndRollsItsStarsFromTheSavedSeed) {
    struct Seat {
        int type;
        int rotation;
        std::vector<bool> stars;
        // Lets whole hands be compared at once, stars included.
        bool operator==(const Seat&) const = default;
    };
    const auto hand = [] {
        std::vector<Seat> seats;
        for (const auto& piece : Controller()->blockManager->Blocks()) {
            Seat seat{static_cast<int>(piece->Type()), static_cast<int>(piece->Rotation()), {}};
            for (const auto& tile : piece->Tiles()) seat.stars.push_back(tile->HasStar());
            seats.push_back(seat);
        }
        return seats;
    };
    EnterNewGame();
    const std::vector<Seat> before = hand();
    const Data::InstantSave stored = SaveInstantData::DeserializeGame();
    const auto resume = [&] {
        // Each resume gets its own copy of the same stored record, so nothing the first resumed
        // scene writes can reach the second. The keep call must come before the scene change,
        // because leaving otherwise discards the running game.
        root->instantSaveData = std::make_shared<Data::InstantSave>(stored);
        PlaySceneHandler::KeepRunningGameAtNextLeave();
        ASSERT_TRUE(Scene::ChangeTo(PlaySceneHandler::kSceneName));
        runtime.AdvanceSeconds(kPastTransition);
    };
    resume();
    const std::vector<Seat> first = hand();
    resume();
    const std::vector<Seat> second = hand();
    ASSERT_EQ(first.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(first[i].type, before[i].type) << "seat " << i;
        EXPECT_EQ(first[i].rotation, before[i].rotation) << "seat " << i;
        // Only the number of tiles is compared with the original hand, since the record holds no
        // stars and a resume rolls them anew. The two resumes must agree star for star.
        EXPECT_EQ(first[i].stars.size(), before[i].stars.size()) << "seat " << i;
    }
    EXPECT_EQ(second, first);
}
