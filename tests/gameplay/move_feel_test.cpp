// How a placement plays in the real play scene on the headless clock: the piece glides onto its
// cells over a move already stored, a second drop runs while the first one's stars fly, the
// cleared line keeps the piece's colour, a big clear vibrates, and the hands of a new game draw
// from the tables the game gives them.
#include <cmath>
#include <optional>

#include "engine/core/Time.h"
#include "engine/native/DeviceVibration.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/SaveInstantData.h"
#include "session_fixture.h"

using Vantrel::SaveInstantData;
using namespace playscenetest;

namespace {

constexpr int kMaxFrames = 240;
// Row 0 and the pair's cells: the pair on (6, 0) completes the row.
constexpr int kPairScore = 2 + 10;
// A release with the piece this far off its cells (in cell gaps) still lands there.
constexpr float kOffCellGaps = 0.4f;

std::string BlockSprite(Shape shape) { return "block_" + puzzle::TLConst::COLOR()[static_cast<std::size_t>(shape)]; }

class MoveFeel : public GameSessionTest {
protected:
    // A fresh launch on `game`, as if it were the stored running game.
    void LaunchWith(const Data::InstantSave& game) {
        if (Controller()) {
            engine::FrameLoop::Quit();
            engine::World::Reset();
            *root->instantSaveData = Data::InstantSave{};
            engine::FrameLoop::Reset();
            engine::Input::Reset();
        }
        SaveInstantData::SerializeGame(game);
        Launch();
    }

    puzzle::BoardTile& Cell(int column, int row) const { return *Board().TileAt(column, row); }

    float GapX() const { return Cell(1, 0).transform().position().x - Cell(0, 0).transform().position().x; }

    // Lifts the piece over (column, row), shifted by `offGaps` cell gaps to the right, and
    // releases it; steps frames until the move is made or the piece is sent back. The frames stepped.
    int ReleaseOver(puzzle::Block& piece, int column, int row, float offGaps = 0.0f) {
        engine::Vec2 aim = DragToCell(piece, Board(), column, row, false);
        if (offGaps != 0.0f) {
            const engine::Vec3 first = piece.Tiles().front()->transform().position();
            const engine::Vec2 shifted = Screen({first.x + offGaps * GapX(), first.y, 0});
            const engine::Vec2 now = Screen(first);
            aim = {aim.x + shifted.x - now.x, aim.y + shifted.y - now.y};
            engine::ScriptedInput::Move(aim);
            runtime.StepFrames(6);
        }
        engine::ScriptedInput::Release(aim);
        const int placedBefore = root->instantSaveData->placedBlockCount;
        for (int frame = 1; frame <= kMaxFrames; ++frame) {
            runtime.StepFrames(1);
            if (Controller()->SelectedBlock() == nullptr || root->instantSaveData->placedBlockCount != placedBefore)
                return frame;
        }
        ADD_FAILURE() << "the release never reached the controller";
        return kMaxFrames;
    }

    static Data::InstantSave Stored() { return SaveInstantData::DeserializeGame(); }

    // Room for any piece: the deals are random, and nine of them do not always fit one board.
    void EmptyBoard() const {
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column) Cell(column, row).RemoveBlockSlient();
    }

    // A place for the piece's first cell where all its cells fit, found from the cells' layout.
    std::optional<std::pair<int, int>> FreeSpot(const puzzle::Block& piece) const {
        const engine::Vec3 first = piece.Tiles().front()->transform().position();
        float spacing = 0.0f;
        for (const auto& a : piece.Tiles())
            for (const auto& b : piece.Tiles())
                for (float d : {std::fabs(a->transform().position().x - b->transform().position().x),
                                std::fabs(a->transform().position().y - b->transform().position().y)})
                    if (d > 1e-3f && (spacing == 0.0f || d < spacing)) spacing = d;
        std::vector<std::pair<int, int>> offsets;
        for (const auto& tile : piece.Tiles()) {
            const engine::Vec3 at = tile->transform().position();
            offsets.emplace_back(spacing > 0 ? static_cast<int>(std::lround((at.x - first.x) / spacing)) : 0,
                                 spacing > 0 ? static_cast<int>(std::lround((at.y - first.y) / spacing)) : 0);
        }
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column) {
                bool fits = true;
                for (const auto& [dx, dy] : offsets) {
                    const puzzle::BoardTile* cell = Board().TileAt(column + dx, row + dy);
                    fits = fits && cell && !cell->HasBlock() && cell->CanPlaceBlock();
                }
                if (fits) return std::make_pair(column, row);
            }
        return std::nullopt;
    }
};

// The move is stored in the frame of the release; the piece then moves onto its cells over
// the snap's time, closer every frame, while the cells it takes wait to show it.
TEST_F(MoveFeel, ThePieceGlidesOntoItsCellsOverAMoveAlreadyStored) {
    ASSERT_NO_FATAL_FAILURE(LaunchWith(CraftedGame()));
    puzzle::Block* pair = Seat(0);
    engine::Handle<puzzle::Block> handle(pair);
    const engine::Vec3 target = Cell(kGapColumn, 0).transform().position();
    ReleaseOver(*pair, kGapColumn, 0, kOffCellGaps);

    const Data::InstantSave stored = Stored();
    EXPECT_EQ(stored.saveCurrentScore, kStoredScore + kPairScore);
    EXPECT_EQ(stored.saveBoardState.at(kGapColumn).at(2), 0) << "row 0 is cleared in the record";
    EXPECT_EQ(stored.saveBlockManagerState.at(0).at(0), Vantrel::InstantSaveFiller::kEmptySeatType);

    std::vector<float> distances;
    while (handle && handle->State == Vantrel::VTRecycler::RECYCLE_STATE::OCCUPIED && distances.size() < 60) {
        const engine::Vec3 at = handle->Tiles().front()->transform().position();
        distances.push_back(std::hypot(at.x - target.x, at.y - target.y));
        EXPECT_FALSE(Cell(kGapColumn, 0).block->sceneObject()->activeSelf())
            << "the cell shows the piece only once it has arrived, frame " << distances.size();
        runtime.StepFrames(1);
    }
    ASSERT_GE(distances.size(), 8u) << "a glide of 0.2 s at 60 frames a second";
    EXPECT_LE(distances.size(), 16u);
    EXPECT_NEAR(distances.front(), kOffCellGaps * std::fabs(GapX()), 0.25f * std::fabs(GapX()));
    for (std::size_t i = 1; i < distances.size(); ++i) {
        if (distances[i - 1] > 1e-4f) {
            EXPECT_LT(distances[i], distances[i - 1]) << "frame " << i;
        }
    }
    EXPECT_LT(distances.back(), 0.1f * std::fabs(GapX()));
    EXPECT_TRUE(Cell(kGapColumn, 0).block->sceneObject()->activeSelf()) << "the cell shows the piece, then fades";
    runtime.AdvanceSeconds(2.0);
    EXPECT_EQ(Controller()->CurrentScore(), kStoredScore + kPairScore);
    EXPECT_FALSE(Controller()->IsPlacing());
    EXPECT_FALSE(Vantrel::Scene::IsLocked());
}

// From the release until the last cell of the cleared row is gone, the row shows the dragged
// piece's colour, not the colours its cells had.
TEST_F(MoveFeel, AClearedLineKeepsThePiecesColourUntilItIsGone) {
    ASSERT_NO_FATAL_FAILURE(LaunchWith(CraftedGame()));
    puzzle::Block* pair = Seat(0);
    const std::string pieceSprite = BlockSprite(pair->Type());
    ASSERT_NE(pieceSprite, BlockSprite(Shape::T1_1)) << "the row's own cells must differ in colour";
    DragToCell(*pair, Board(), kGapColumn, 0, false);
    for (int column = 0; column < kGapColumn; ++column) {
        EXPECT_EQ(Cell(column, 0).block->spriteName(), pieceSprite) << "highlighted while dragged, column " << column;
    }
    ReleaseOver(*pair, kGapColumn, 0);
    int frames = 0;
    auto anyShown = [&] {
        for (int column = 0; column < kSide; ++column)
            if (Cell(column, 0).block->sceneObject()->activeSelf()) return true;
        return false;
    };
    for (; frames < kMaxFrames && (frames < 20 || anyShown()); ++frames) {
        for (int column = 0; column < kSide; ++column) {
            if (!Cell(column, 0).block->sceneObject()->activeSelf()) continue;
            EXPECT_EQ(Cell(column, 0).block->spriteName(), pieceSprite) << "column " << column << ", frame " << frames;
        }
        runtime.StepFrames(1);
    }
    EXPECT_LT(frames, kMaxFrames) << "the row is gone";
}

// A second drop while the first one's stars fly is placed at once, and the game ends up where
// the same two drops made seconds apart leave it.
TEST_F(MoveFeel, ASecondDropDuringTheStarFlightIsPlacedAndEndsWhereAPatientOneDoes) {
    Data::InstantSave game = CraftedGame();
    game.saveBoardState[0] = {kBasic, 0, 1, 1}; // a star on row 0
    constexpr int kSecondColumn = 3, kSecondRow = 3;
    std::vector<Snapshot> results;
    for (double pause : {0.4, 4.0}) {
        SCOPED_TRACE("second drop " + std::to_string(pause) + " s after the first");
        ASSERT_NO_FATAL_FAILURE(LaunchWith(game));
        ReleaseOver(*Seat(0), kGapColumn, 0);
        runtime.AdvanceSeconds(pause);
        const bool starsFlying = Board().StarAnimCount() > 0;
        EXPECT_EQ(starsFlying, pause < 1.0);
        ReleaseOver(*Seat(1), kSecondColumn, kSecondRow);
        EXPECT_TRUE(Cell(kSecondColumn, kSecondRow).HasBlock()) << "placed at its release";
        EXPECT_EQ(Stored().placedBlockCount, 2);
        runtime.AdvanceSeconds(4.0);
        EXPECT_EQ(Board().StarAnimCount(), 0);
        EXPECT_FALSE(Controller()->IsPlacing());
        EXPECT_FALSE(Vantrel::Scene::IsLocked());
        results.push_back(Take());
    }
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].score, kStoredScore + kPairScore + 1);
    EXPECT_EQ(results[0].score, results[1].score);
    EXPECT_EQ(results[0].board, results[1].board);
    EXPECT_EQ(results[0].hand, results[1].hand);
}

// Every collected star of a clear flies to the rotate button and arrives there in front of it:
// at each arrival a star of the board stands on the button's position 5 units nearer the eye.
TEST_F(MoveFeel, CollectedStarsArriveInFrontOfTheRotateButton) {
    Data::InstantSave game = CraftedGame();
    constexpr int kStars = 3;
    for (int column = 0; column < kStars; ++column) game.saveBoardState[column] = {kBasic, 0, 1, 1};
    ASSERT_NO_FATAL_FAILURE(LaunchWith(game));
    ASSERT_TRUE(Controller()->rotateButton);
    const engine::Vec3 target = Controller()->rotateButton->transform().position() + engine::Vec3{0, 0, -5};
    std::vector<float> misses;
    const int token = puzzle::Board::OnArrivedStarPoint.Add([&] {
        float nearest = 1e9f;
        for (const engine::Transform* child : Board().transform().children()) {
            if (child->sceneObject()->name() != puzzle::Board::STAR_POOL_NAME || !child->sceneObject()->activeSelf())
                continue;
            const engine::Vec3 d = child->position() - target;
            nearest = std::min(nearest, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        }
        misses.push_back(nearest);
    });
    ReleaseOver(*Seat(0), kGapColumn, 0);
    runtime.AdvanceSeconds(2.5);
    puzzle::Board::OnArrivedStarPoint.Remove(token);
    ASSERT_EQ(misses.size(), static_cast<std::size_t>(kStars));
    for (float miss : misses) EXPECT_LT(miss, 1e-3f);
}

// Three lines or more shake the device once; two do not.
TEST_F(MoveFeel, AClearOfThreeLinesVibratesAndOfTwoDoesNot) {
    struct Case {
        const char* name;
        std::vector<int> fullBelowColumns; // columns filled from row 1 up
        int lines;
        int vibrations;
    };
    const Case cases[] = {
        {"row 0 and column 6", {kGapColumn}, 2, 0},
        {"row 0 and columns 6 and 7", {kGapColumn, kGapColumn + 1}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::InstantSave game = CraftedGame();
        for (int column : c.fullBelowColumns)
            for (int row = 1; row < kSide; ++row) game.saveBoardState[column + row * kSide] = {kBasic, 0, 1, 0};
        ASSERT_NO_FATAL_FAILURE(LaunchWith(game));
        const int before = engine::DeviceVibration::Count();
        ReleaseOver(*Seat(0), kGapColumn, 0);
        runtime.AdvanceSeconds(2.0);
        EXPECT_EQ(Controller()->CurrentScore(), kStoredScore + 2 + c.lines * (5 * c.lines + 5));
        EXPECT_EQ(engine::DeviceVibration::Count() - before, c.vibrations);
    }
}

// A new game's first hand draws from the table the previous game ended with; the hands after
// 3 and 6 pieces, which the game gives no table, draw from the normal one; the hand after 9
// from the one the fill chooses.
TEST_F(MoveFeel, TheHandsOfAGameFollowTheNormalTableWhereNoneIsGiven) {
    ASSERT_NO_FATAL_FAILURE(LaunchWith(CraftedGame()));
    const Data::GameData& data = *root->gameData;
    const struct {
        const char* previous;
        const puzzle::BlockManager::DifficultyTable* table;
    } cases[] = {{"hard", &data.difficulty_hard}, {"easy", &data.difficulty_easy}, {"special", &data.difficulty_special}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("after a game on the ") + c.previous + " table");
        ASSERT_NE(*c.table, data.difficulty_normal);
        Hand().UpdateList(c.table);
        Controller()->NewGame(kSide, kSide);
        runtime.AdvanceSeconds(0.5);
        std::vector<puzzle::BlockManager::DifficultyTable> hands{*Hand().Difficulty()};
        for (int set = 1; set <= 3; ++set) {
            for (int seat = 0; seat < 3; ++seat) {
                puzzle::Block* piece = Seat(seat);
                ASSERT_NE(piece, nullptr);
                const auto spot = FreeSpot(*piece);
                ASSERT_TRUE(spot) << "set " << set << ", seat " << seat;
                ReleaseOver(*piece, spot->first, spot->second);
                runtime.AdvanceSeconds(2.0);
                EmptyBoard();
            }
            ASSERT_EQ(Stored().placedBlockCount, 3 * set);
            hands.push_back(*Hand().Difficulty());
        }
        const std::string chosen = Controller()->CurrentDifficulty();
        const puzzle::BlockManager::DifficultyTable& fourth = chosen == "hard"      ? data.difficulty_hard
                                                             : chosen == "easy"     ? data.difficulty_easy
                                                             : chosen == "special"  ? data.difficulty_special
                                                                                    : data.difficulty_normal;
        ASSERT_FALSE(hands.empty());
        EXPECT_TRUE(hands[0] == *c.table) << "hand 1";
        EXPECT_TRUE(hands[1] == data.difficulty_normal) << "hand 2";
        EXPECT_TRUE(hands[2] == data.difficulty_normal) << "hand 3";
        EXPECT_TRUE(hands[3] == fourth) << "hand 4, on the " << chosen << " table";
    }
}

}  // namespace
