// BlockManager owns the hand: three seats below the board, each holding a piece or an empty-
// seat placeholder (a piece given back to the pool at once). It deals a hand at the start of a
// game and after every third placed piece, restores a saved hand, lays out the tutorial hands,
// keeps the rotate-mode and magic-block-mode flags, runs the rotate indicators and answers the
// rotate toggle. Every random draw goes through the seeded generator, so a resumed game that
// restores the seed deals the same pieces. The game controller drives it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "puzzle/Data/GameData.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockEvent.h"

namespace puzzle {

class BlockManager : public engine::Component {
public:
    using DifficultyTable = Data::GameData::DifficultyTable;
    // (type, rotation) of one seat; type COUNT marks an empty seat.
    using Seat = std::pair<TLConst::BLOCK_TYPE, int>;
    using TutorialHand = std::array<Seat, TLConst::MAX_GEN_BLOCK_COUNT>;

    static constexpr int TUTORIAL_HAND_COUNT = 4;
    static constexpr int OFFSCREEN_SEAT_COUNT = 3;
    static constexpr float OFFSCREEN_SEAT_SHIFT = 3.0f - 50.0f;
    static constexpr float ALIGN_TIME = 0.2f;
    // Bounds of the same-shape redraws: level data that leaves a single possible shape would
    // otherwise redraw for ever.
    static constexpr int MAX_SAME_SHAPE_REDRAWS = 32;
    static constexpr int MAX_SAME_SHAPE_REDEALS = 16;

    // Rotate mode was switched on by the toggle.
    static inline BlockEvent<> OnRotateMode;

    // Scene parts.
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::SceneObject> container;

    void Awake() override;

    const std::vector<engine::Handle<Block>>& Blocks() const { return blocks; }
    const std::vector<engine::Vec3>& SeatPositions() const { return seatPositions; }
    int MaxBlockCount() const { return maxBlockCount; }
    bool IsTutorial() const { return isTutorial; }
    bool IsRotateMode() const { return isRotateMode; }
    void SetIsRotateMode(bool value) { isRotateMode = value; }
    bool IsMagicBlockMode() const { return isMagicBlockMode; }
    // Entering magic mode takes the rotate rings off: they would ring the dimmed pieces beside
    // the magic piece's target.
    void SetIsMagicBlockMode(bool value);
    TLConst::GAME_MODE GameMode() const { return gameMode; }
    // The table of the next draws; none until one is given or the first draw takes the
    // level record's normal table.
    const std::optional<DifficultyTable>& Difficulty() const { return difficulty; }
    const std::vector<TutorialHand>& TutorialBlocks() const { return tutorialBlocks; }

    // The hand of a new game.
    void TurnOn();
    // The next hand after every third placed piece; null leaves no table, so the draws take
    // the normal one. The caller waits for the returned sequence.
    engine::Sequence UpdateList(const DifficultyTable* nextDifficulty);
    // A saved hand from [type, rotation] pairs; type 37 is an empty seat.
    void TurnOnForSave(const std::vector<std::vector<int>>& state);
    void TurnOnForTutorial(int modeIndex);
    void refreshBlocks();
    // A placed piece leaves the hand at once: its seat reads as empty (stored so, refilled by
    // the next deal) while the piece itself still moves onto the board until it is given back.
    void EmptySeatOf(const Block& piece);
    void ClearBlocks();
    engine::Sequence AlignBlocks();

    // One piece: COUNT asks for a drawn shape (a switched-on reward shape first).
    Block* GetBlock(TLConst::BLOCK_TYPE type);
    Block* GetBlock(TLConst::BLOCK_TYPE type, int second);
    Block* GetEmptyBlock();
    TLConst::BLOCK_TYPE GetNewBlock();
    TLConst::BLOCK_DIFFICULTY GetRandomBlockTileCount();
    TLConst::BLOCK_TYPE GetRandomBlockType(TLConst::BLOCK_DIFFICULTY bd);

    void RestrictSameBlock();
    void CheckSameBlock();

    // The rotate rings and their burst; neither starts while the hand is in magic mode.
    void StartIndicator();
    void StopIndicator();
    void StartIndicatorRing();
    void DisableVideoButton();
    void InactiveMagicBlock();
    // The rotate toggle of the play scene: its on state arms rotate mode; switching on also
    // turns the toggle's collider off until the game controller turns it on again.
    void OnToggleRotate(bool isOn, engine::SceneObject* toggleButton);
    void TurnOff() {}

    TLConst::BLOCK_TYPE GetTutorialBlockType(int modeIndex);
    static int GetTutorialBlockRotation(int modeIndex);

    // A piece code of the level editor: two digits of type and two of the second field.
    static std::optional<Seat> ParsePieceCode(const std::string& code);

private:
    static bool IsLent(const engine::Handle<Block>& piece);
    static int PlacedBlockCount();
    static bool CheatPiecesActive();

    Block* LendPiece();
    void PlaceInSeat(Block& piece);
    void Append(Block* piece);
    void DealDrawn(int count);
    // The codes for seats placed + 2 down to placed; none (logged) when they run out or one
    // does not read.
    std::optional<std::vector<Seat>> CodedHand() const;
    void AppendCoded(const std::vector<Seat>& hand);
    bool AllSameType() const;
    int CountOf(TLConst::BLOCK_TYPE type) const;

    std::vector<engine::Vec3> seatPositions;
    std::vector<engine::Handle<Block>> blocks;
    int maxBlockCount = TLConst::MAX_GEN_BLOCK_COUNT;
    std::optional<DifficultyTable> difficulty;
    bool isTutorial = false;
    bool isRotateMode = false;
    bool isMagicBlockMode = false;
    TLConst::GAME_MODE gameMode = TLConst::GAME_MODE::CLASSIC;
    std::vector<TutorialHand> tutorialBlocks;
    std::vector<TLConst::BLOCK_TYPE> shapePool;
};

} // namespace puzzle
