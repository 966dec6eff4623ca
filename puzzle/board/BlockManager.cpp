/*
 * Deals and keeps the hand, a list of pieces on loan from the pool, filled from quest rewards,
 * weighted random draws, piece codes, a saved state or fixed tutorial hands. A deal clears or
 * prunes the list, lends new pieces at the last seat and then calls AlignBlocks to slide the
 * others into place. Random deals also pass two checks, which redraw a hand of one shape or one
 * with two large squares. A piece may go back to the pool while its handle is still listed, so a
 * valid handle alone does not mean the piece is in play.
 */
#include "puzzle/board/BlockManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/Profile.h"
#include "framework/VTPool.h"
#include "puzzle/Data/Root.h"
#include "puzzle/TLHelper.h"
#include "puzzle/VTTool.h"
#include "puzzle/board/BlockGenerator.h"
#include "puzzle/board/BlockServices.h"

namespace puzzle {

namespace {

using Type = TLConst::BLOCK_TYPE;
using Vantrel::Diagnostics::Debugger;

// Local positions from left to right, 3.4 units apart. PlaceInSeat indexes this array with
// maxBlockCount - 1, so maxBlockCount must lie between 1 and MAX_GEN_BLOCK_COUNT.
constexpr std::array<engine::Vec3, TLConst::MAX_GEN_BLOCK_COUNT> SEATS{{
    {-2.2f, 0.0f, 0.0f},
    {1.2f, 0.0f, 0.0f},
    {4.6f, 0.0f, 0.0f},
}};
constexpr engine::Vec3 VIEWPORT_CORNER{1.0f, 1.0f, 1.0f};
constexpr std::size_t PIECE_CODE_LENGTH = 4;
constexpr int PIECE_CODE_SPLIT = 2;
constexpr int TUTORIAL_DRAW_RANGE = 3;
constexpr int ROTATION_COUNT = static_cast<int>(Block::ROTATION::COUNT);

Vantrel::VTPool::ItemRef pieceItem{Block::POOL_BLOCK};

bool IsShape(int type)
{
    return type >= 0 && type < TLConst::SHAPE_COUNT;
}

std::shared_ptr<Data::GameData> LevelRecord()
{
    const std::shared_ptr<Data::Root> root = Data::Root::Data();
    return root ? root->gameData : nullptr;
}

} // namespace

void BlockManager::Awake()
{
    seatPositions.assign(SEATS.begin(), SEATS.end());
    const float cornerX = cam ? cam->ViewportToWorldPoint(VIEWPORT_CORNER).x : 0.0f;
    for (int i = 0; i < OFFSCREEN_SEAT_COUNT; ++i) {
        seatPositions.push_back({cornerX + OFFSCREEN_SEAT_SHIFT, 0.0f, 0.0f});
    }
    // COUNT serves as the mark of a seat without a playable piece; TurnOnForTutorial tests for it.
    // Each tutorial hand therefore offers just its middle shape.
    constexpr Seat EMPTY{Type::COUNT, 0};
    tutorialBlocks = {
        {EMPTY, Seat{Type::T1_1, 0}, EMPTY},
        {EMPTY, Seat{Type::T2_1, 0}, EMPTY},
        {EMPTY, Seat{Type::T3_2, 0}, EMPTY},
        {EMPTY, Seat{Type::T3_3, 0}, EMPTY},
    };
}

// The handle stays valid after the piece has gone back to the pool, because pooled objects are
// kept for reuse. The recycle state is what tells a piece in play from a returned one.
bool BlockManager::IsLent(const engine::Handle<Block>& piece)
{
    return piece && piece->State == Vantrel::VTRecycler::RECYCLE_STATE::OCCUPIED;
}

int BlockManager::PlacedBlockCount()
{
    const std::shared_ptr<Data::Root> root = Data::Root::Data();
    return root && root->instantSaveData ? root->instantSaveData->placedBlockCount : 0;
}

// The editor's piece codes replace the draws while the cheat flag is set and codes remain.
bool BlockManager::CheatPiecesActive()
{
    if (!Vantrel::Profile::IsEnableCheat()) {
        return false;
    }
    const std::shared_ptr<Data::GameData> record = LevelRecord();
    return record && PlacedBlockCount() < static_cast<int>(record->blocks.size());
}

// Splits a code into two numbers of two digits: "0312" gives shape 3 and second value 12. What the
// second value means is settled later, in GetBlock. A bad code is logged and gives no seat.
std::optional<BlockManager::Seat> BlockManager::ParsePieceCode(const std::string& code)
{
    // This test must come before std::stoi, which throws on text that does not start with a
    // number. The unsigned char parameter matters as well, since std::isdigit is undefined for
    // negative values.
    const bool digits = code.size() == PIECE_CODE_LENGTH
        && std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (!digits) {
        Debugger::LogError("BlockManager: piece code is not four digits: \"" + code.substr(0, 16) + "\"");
        return std::nullopt;
    }
    const int type = std::stoi(code.substr(0, PIECE_CODE_SPLIT));
    const int second = std::stoi(code.substr(PIECE_CODE_SPLIT));
    if (!IsShape(type)) {
        Debugger::LogError("BlockManager: piece code names no shape: " + code);
        return std::nullopt;
    }
    return Seat{static_cast<Type>(type), second};
}

// Gives a complete hand or nothing: one bad code, or too few codes left, rejects it before any
// piece is lent, so the callers can still fall back to a random deal.
std::optional<std::vector<BlockManager::Seat>> BlockManager::CodedHand() const
{
    const std::shared_ptr<Data::GameData> record = LevelRecord();
    const int placed = PlacedBlockCount();
    if (!record || placed < 0 || static_cast<std::size_t>(placed) + maxBlockCount > record->blocks.size()) {
        Debugger::LogError("BlockManager: the piece codes run out at " + std::to_string(placed)
                           + " placed pieces, the hand is drawn instead");
        return std::nullopt;
    }
    std::vector<Seat> hand;
    // Codes are read backwards, so the last code of the set lands in the first seat. With 6 pieces
    // placed and a hand of 3, the order is 8, 7, 6, and the list must hold at least 9 codes.
    for (int i = placed + maxBlockCount - 1; i >= placed; --i) {
        const std::optional<Seat> seat = ParsePieceCode(record->blocks[static_cast<std::size_t>(i)]);
        if (!seat) {
            return std::nullopt;
        }
        hand.push_back(*seat);
    }
    return hand;
}

void BlockManager::AppendCoded(const std::vector<Seat>& hand)
{
    for (const Seat& seat : hand) {
        Append(GetBlock(seat.first, seat.second));
    }
}

void BlockManager::TurnOn()
{
    gameMode = TLHelper::CurrentMode();
    isTutorial = false;
    isRotateMode = false;
    isMagicBlockMode = false;
    ClearBlocks();
    const std::shared_ptr<Data::GameData> record = LevelRecord();
    std::optional<std::vector<Seat>> coded;
    if (Vantrel::Profile::IsEnableCheat() && record && !record->blocks.empty()) {
        coded = CodedHand();
    }
    if (coded) {
        AppendCoded(*coded);
    } else {
        DealDrawn(maxBlockCount);
    }
    CheckSameBlock();
    StopIndicator();
    AlignBlocks();
}

// Refills the hand after a move. Pieces still in play keep their order and move to the front of
// the list, and new ones join at the end. The returned sequence is already playing, so a caller
// can wait for it but need not start it.
engine::Sequence BlockManager::UpdateList(const DifficultyTable* nextDifficulty)
{
    // No table given leaves none, so the next draw falls back to the normal table rather than
    // keeping one chosen earlier (or in the previous game). A table is copied only when it changes.
    if (nextDifficulty == nullptr) {
        difficulty.reset();
    } else if (difficulty != *nextDifficulty) {
        difficulty = *nextDifficulty;
    }
    // Pruning has to precede the deal, because the number of pieces to draw is worked out from
    // what remains in the list.
    std::erase_if(blocks, [](const engine::Handle<Block>& piece) { return !IsLent(piece); });
    std::optional<std::vector<Seat>> coded;
    if (CheatPiecesActive()) {
        coded = CodedHand();
    }
    if (coded) {
        AppendCoded(*coded);
    } else {
        DealDrawn(maxBlockCount - static_cast<int>(blocks.size()));
        CheckSameBlock();
    }
    return AlignBlocks();
}

// Restores a hand from [type, rotation] pairs, where SHAPE_COUNT as the type stands for an empty
// seat. Malformed pairs are logged and skipped, so later seats move up in the list, and random
// draws fill the places left over.
void BlockManager::TurnOnForSave(const std::vector<std::vector<int>>& state)
{
    gameMode = TLHelper::CurrentMode();
    isTutorial = false;
    ClearBlocks();
    if (state.size() > static_cast<std::size_t>(maxBlockCount)) {
        Debugger::LogError("BlockManager: the saved hand holds " + std::to_string(state.size())
                           + " seats, the ones past " + std::to_string(maxBlockCount) + " are ignored");
    }
    const std::size_t seats = std::min(state.size(), static_cast<std::size_t>(maxBlockCount));
    for (std::size_t i = 0; i < seats; ++i) {
        const std::vector<int>& pair = state[i];
        if (pair.size() < 2 || (pair[0] != TLConst::SHAPE_COUNT && !IsShape(pair[0]))) {
            Debugger::LogError("BlockManager: saved seat " + std::to_string(i) + " is not a [type, rotation] pair");
            continue;
        }
        if (pair[0] == TLConst::SHAPE_COUNT) {
            Append(GetEmptyBlock());
        } else {
            Append(GetBlock(static_cast<Type>(pair[0]), pair[1]));
        }
    }
    while (static_cast<int>(blocks.size()) < maxBlockCount) {
        Block* piece = GetBlock(Type::COUNT);
        // Without this exit the loop would never end when the pool has nothing to lend, since the
        // list would stop growing.
        if (piece == nullptr) {
            break;
        }
        Append(piece);
    }
    StopIndicator();
    AlignBlocks();
}

// Lays out one of the hands prepared in Awake. An index outside the table leaves the hand empty,
// because the old one has already been cleared.
void BlockManager::TurnOnForTutorial(int modeIndex)
{
    isTutorial = true;
    ClearBlocks();
    if (modeIndex < 0 || modeIndex >= static_cast<int>(tutorialBlocks.size())) {
        return;
    }
    for (const Seat& seat : tutorialBlocks[static_cast<std::size_t>(modeIndex)]) {
        if (seat.first == Type::COUNT) {
            Append(GetEmptyBlock());
        } else {
            Append(GetBlock(seat.first, seat.second));
        }
    }
    AlignBlocks();
}

void BlockManager::refreshBlocks()
{
    ClearBlocks();
    DealDrawn(maxBlockCount);
    CheckSameBlock();
    StopIndicator();
    AlignBlocks();
}

// Blanks the handle instead of erasing it, so the other pieces keep their index until UpdateList
// prunes the list.
void BlockManager::EmptySeatOf(const Block& piece)
{
    for (engine::Handle<Block>& seat : blocks) {
        if (seat.get() == &piece) {
            seat = engine::Handle<Block>();
        }
    }
}

void BlockManager::ClearBlocks()
{
    Block::drawCount = 0;
    for (const engine::Handle<Block>& piece : blocks) {
        // Pieces already returned are passed over, since abandoning them again would give the same
        // object back twice.
        if (IsLent(piece)) {
            piece->Abandon();
        }
    }
    blocks.clear();
}

engine::Sequence BlockManager::AlignBlocks()
{
    engine::Sequence sequence = engine::Sequence::Create();
    // The last piece is left out because PlaceInSeat has already put new pieces at the last seat.
    // In a full hand of three, indexes 0 and 1 slide to x = -2.2 and 1.2, while index 2 stays at
    // 4.6. The test for an empty list keeps the unsigned size from wrapping round at size() - 1.
    const std::size_t moved = std::min(blocks.size() > 0 ? blocks.size() - 1 : 0, seatPositions.size());
    for (std::size_t index = 0; index < moved; ++index) {
        Block* piece = blocks[index].get();
        if (piece == nullptr || piece->Type() == Type::COUNT) {
            continue;
        }
        sequence.Insert(0.0f, engine::Tween::LocalMove(*piece->sceneObject(), seatPositions[index], ALIGN_TIME)
                                  .SetEase(engine::Ease::OutQuad));
    }
    sequence.Play();
    return sequence;
}

Block* BlockManager::LendPiece()
{
    // Every caller seats the piece (local position, rotation and scale) right after.
    Block* piece = Vantrel::VTPool::GetItem<Block>(pieceItem, container.get(), Vantrel::VTPool::Placement::SetLocally);
    if (piece == nullptr) {
        Debugger::LogError("BlockManager: the pool lent no piece");
    }
    return piece;
}

void BlockManager::PlaceInSeat(Block& piece)
{
    engine::Transform& seat = piece.transform();
    seat.SetLocalPosition(SEATS[static_cast<std::size_t>(maxBlockCount - 1)]);
    seat.SetLocalEulerAngles(engine::Vec3::Zero());
    seat.SetLocalScale(TLConst::BLOCK_GEN_SIZE);
}

// Accepts the null that a failed loan produces and drops it, so a hand can end up shorter than
// maxBlockCount.
void BlockManager::Append(Block* piece)
{
    if (piece != nullptr) {
        blocks.emplace_back(piece);
    }
}

void BlockManager::DealDrawn(int count)
{
    for (int i = 0; i < count; ++i) {
        Append(GetBlock(Type::COUNT));
        // Called after each piece, but it has an effect only once the hand is full, so in practice
        // it judges the piece that completes the hand.
        RestrictSameBlock();
    }
}

// Makes a piece of a known shape. The second value is a star flag while piece codes are active and
// a rotation otherwise.
Block* BlockManager::GetBlock(TLConst::BLOCK_TYPE type, int second)
{
    Block* piece = LendPiece();
    if (piece == nullptr) {
        return nullptr;
    }
    if (CheatPiecesActive()) {
        piece->GenerateBlockFromData(gameMode, type, second);
    } else {
        piece->GenerateBlock(gameMode, type, second);
    }
    PlaceInSeat(*piece);
    piece->SetEnableChildCollider(true);
    return piece;
}

// Makes a piece of the given shape, or draws one when type is COUNT. A quest reward that has not
// been shown yet goes first, and the weighted random draw is used when there is none. Only a
// reward dealt by that first route gets the shine; the same shape drawn from the random pool does
// not.
Block* BlockManager::GetBlock(TLConst::BLOCK_TYPE type)
{
    bool reward = false;
    if (type == Type::COUNT) {
        type = GetNewBlock();
        reward = type != Type::COUNT;
        if (!reward) {
            type = GetRandomBlockType(GetRandomBlockTileCount());
        }
    }
    Block* piece = LendPiece();
    if (piece == nullptr) {
        return nullptr;
    }
    PlaceInSeat(*piece);
    piece->GenerateBlock(gameMode, type, ROTATION_COUNT);
    piece->SetEnableChildCollider(true);
    if (reward) {
        piece->ShinngQuestBlock();
    }
    return piece;
}

Block* BlockManager::GetEmptyBlock()
{
    const Type type = GetRandomBlockType(GetRandomBlockTileCount());
    Block* piece = LendPiece();
    if (piece == nullptr) {
        return nullptr;
    }
    piece->GenerateBlock(gameMode, type, ROTATION_COUNT);
    PlaceInSeat(*piece);
    piece->Abandon();
    return piece;
}

TLConst::BLOCK_TYPE BlockManager::GetNewBlock()
{
    Type found = Type::COUNT;
    BlockServices::ForEachQuest([&found](IRewardQuest& quest) {
        if (!quest.IsOnReward() || quest.IsShowReward()) {
            return true;
        }
        // Marking the quest keeps later draws from dealing its reward by this route again.
        // Returning false then ends the walk, so a second waiting quest keeps its turn for the
        // next draw.
        quest.SetIsShowReward(true);
        found = quest.RewardBlockType();
        return false;
    });
    return found;
}

TLConst::BLOCK_DIFFICULTY BlockManager::GetRandomBlockTileCount()
{
    const std::shared_ptr<Data::GameData> record = LevelRecord();
    if (!record) {
        Debugger::LogError("BlockManager: no level record, no size class is drawn");
    }
    const int r = VTCommon::VTTool::Rand(0, record ? record->maxDifficultyNumber : 0);
    // The normal table is adopted only when none is set, and it then stays in use until UpdateList
    // replaces or clears it.
    if (!difficulty && record) {
        difficulty = record->difficulty_normal;
    }
    const int row = BlockGenerator::DifficultyRow(PlacedBlockCount());
    static const DifficultyTable noTable;
    // With no table the row lookup fails and gives COUNT, which leads GetRandomBlockType to an
    // empty pool and the fallback shape T1_1.
    return BlockGenerator::SizeClass(difficulty ? *difficulty : noTable, row, r);
}

TLConst::BLOCK_TYPE BlockManager::GetRandomBlockType(TLConst::BLOCK_DIFFICULTY bd)
{
    BlockGenerator::BuildShapePool(bd, PlacedBlockCount(), shapePool);
    const int pick = VTCommon::VTTool::Rand(0, static_cast<int>(shapePool.size()));
    // An empty pool leaves no valid index, so whatever number was drawn fails this test and the
    // smallest shape is used.
    if (pick < 0 || pick >= static_cast<int>(shapePool.size())) {
        Debugger::LogError("BlockManager: size class " + std::to_string(static_cast<int>(bd))
                           + " has no shapes, the smallest shape is dealt");
        return Type::T1_1;
    }
    return shapePool[static_cast<std::size_t>(pick)];
}

// Needs a list that is not empty, because it reads front(); RestrictSameBlock checks the size
// first. A blank seat makes the answer false, and rotation is not compared.
bool BlockManager::AllSameType() const
{
    const Block* first = blocks.front().get();
    return first != nullptr && std::all_of(blocks.begin(), blocks.end(), [first](const engine::Handle<Block>& piece) {
        return piece && piece->Type() == first->Type();
    });
}

int BlockManager::CountOf(TLConst::BLOCK_TYPE type) const
{
    return static_cast<int>(std::count_if(blocks.begin(), blocks.end(), [type](const engine::Handle<Block>& piece) {
        return piece && piece->Type() == type;
    }));
}

// Replaces the last piece until a full hand no longer consists of one shape: T2_1, T2_1, T2_1
// loses its third piece and draws again. The limit guards against a pool so narrow that no other
// shape can come up; the hand is then kept as it is. A failed loan also ends the loop, as the hand
// is no longer full.
void BlockManager::RestrictSameBlock()
{
    for (int redraws = 0; blocks.size() >= static_cast<std::size_t>(maxBlockCount) && AllSameType(); ++redraws) {
        if (redraws == MAX_SAME_SHAPE_REDRAWS) {
            Debugger::LogError("BlockManager: the hand stays of one shape after "
                               + std::to_string(MAX_SAME_SHAPE_REDRAWS) + " redraws");
            return;
        }
        if (IsLent(blocks.back())) {
            blocks.back()->Abandon();
        }
        blocks.pop_back();
        Append(GetBlock(Type::COUNT));
    }
}

// Two T9_1 or two R9_1 trigger a redeal, but one of each is accepted. The whole hand is replaced,
// including pieces left from earlier turns, and Block::drawCount starts again from zero.
void BlockManager::CheckSameBlock()
{
    for (int redeals = 0; CountOf(Type::T9_1) > 1 || CountOf(Type::R9_1) > 1; ++redeals) {
        if (redeals == MAX_SAME_SHAPE_REDEALS) {
            Debugger::LogError("BlockManager: the hand keeps two large squares after "
                               + std::to_string(MAX_SAME_SHAPE_REDEALS) + " redeals");
            break;
        }
        // A reward shape redrawn away stays dealt: it is still in the random pool.
        ClearBlocks();
        DealDrawn(maxBlockCount);
    }
}

// Entering the mode stops the running indicators, and StartIndicator and StartIndicatorRing do
// nothing while it is set. Leaving the mode does not start them again.
void BlockManager::SetIsMagicBlockMode(bool value)
{
    isMagicBlockMode = value;
    if (value) {
        StopIndicator();
    }
}

void BlockManager::StartIndicator()
{
    if (isMagicBlockMode) {
        return;
    }
    for (const engine::Handle<Block>& piece : blocks) {
        if (!IsLent(piece)) {
            continue;
        }
        // AnimateIndicator hands back an unstarted sequence, or nothing for a piece without an
        // indicator, so it has to be played here.
        if (std::optional<engine::Sequence> indicator = piece->AnimateIndicator()) {
            indicator->Play();
        }
    }
}

void BlockManager::StopIndicator()
{
    for (const engine::Handle<Block>& piece : blocks) {
        if (piece) {
            piece->StopAnimationIndicator();
        }
    }
}

void BlockManager::StartIndicatorRing()
{
    if (isMagicBlockMode) {
        return;
    }
    for (const engine::Handle<Block>& piece : blocks) {
        if (IsLent(piece)) {
            piece->PlayIndicatorRing();
        }
    }
}

void BlockManager::DisableVideoButton()
{
    for (const engine::Handle<Block>& piece : blocks) {
        if (IsLent(piece) && piece->IsEnabledVideoButton()) {
            piece->SetIsEnabledVideoButton(false);
        }
    }
}

void BlockManager::InactiveMagicBlock()
{
    for (const engine::Handle<Block>& piece : blocks) {
        if (piece && piece->IsMagicBlock()) {
            piece->SetIsMagicBlock(false);
        }
    }
}

// Switching on runs in a fixed order, with the event last, so its listeners find the mode set, the
// indicators started and the button's collider off. Switching off stops the indicators and raises
// no event. In magic block mode the indicator calls have no effect, yet the event is still raised.
void BlockManager::OnToggleRotate(bool isOn, engine::SceneObject* toggleButton)
{
    isRotateMode = isOn;
    if (!isOn) {
        StopIndicator();
        return;
    }
    StartIndicator();
    StartIndicatorRing();
    if (toggleButton != nullptr) {
        if (auto* collider = toggleButton->GetComponent<engine::BoxCollider>()) {
            collider->SetEnabled(false);
        }
    }
    OnRotateMode.Invoke();
}

TLConst::BLOCK_TYPE BlockManager::GetTutorialBlockType(int modeIndex)
{
    if (modeIndex == 0 || modeIndex == 2) {
        return static_cast<Type>(VTCommon::VTTool::Rand(0, TUTORIAL_DRAW_RANGE));
    }
    return Type::COUNT;
}

// Goes with GetTutorialBlockType: modes 0 and 2, which get a drawn shape there, have a fixed
// rotation here, and the other modes get the COUNT value from both.
int BlockManager::GetTutorialBlockRotation(int modeIndex)
{
    switch (modeIndex) {
    case 0:
        return 1;
    case 2:
        return 0;
    default:
        return ROTATION_COUNT;
    }
}

} // namespace puzzle
