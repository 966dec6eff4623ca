/*
 * Builds a puzzle piece out of pooled cell tiles and then turns, moves, colours and decorates it.
 * The three Generate methods end in Make, which reads the shape and star tables, adds the tiles
 * through AddTile and stores the grid as matrix. From then on tiles is what the player sees and
 * matrix, with its maskShape, is the logical shape; Rotate has to change both. Tiles of the former
 * shape wait in spareTiles for the next Make. Tween callbacks hold handles and check them, since a
 * piece may be gone when its tween ends. Pointer input leaves through static-style events.
 */
#include "puzzle/board/Block.h"

#include <array>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "framework/Debugger.h"
#include "framework/SceneNodeExt2.h"
#include "framework/VTPool.h"
#include "puzzle/TLHelper.h"
#include "puzzle/VTTool.h"
#include "puzzle/board/BlockServices.h"

namespace puzzle {

namespace {

constexpr int FIRST_REWARD_TYPE = static_cast<int>(TLConst::BLOCK_TYPE::R1_1);
constexpr int STAR_DRAW_RANGE = 100;
constexpr float QUARTER_TURN = 90.0f;
constexpr float FULL_TURN = 360.0f;

Vantrel::VTPool::ItemRef blockTileItem{Block::POOL_BLOCK_TILE};
Vantrel::VTPool::ItemRef questBlockTileItem{Block::POOL_QUEST_BLOCK_TILE};
Vantrel::VTPool::ItemRef questBlockItem{Block::POOL_QUEST_BLOCK};

// "block_<colour>" of every shape, made once.
const std::string& CellSpriteName(int shape)
{
    // The index must be a valid shape; Make checks that with IsShape before it asks for a name.
    static const std::array<std::string, TLConst::SHAPE_COUNT> names = [] {
        std::array<std::string, TLConst::SHAPE_COUNT> made;
        for (int i = 0; i < TLConst::SHAPE_COUNT; ++i) {
            made[static_cast<std::size_t>(i)] = "block_" + TLConst::COLOR()[static_cast<std::size_t>(i)];
        }
        return made;
    }();
    return names[static_cast<std::size_t>(shape)];
}

bool IsShape(TLConst::BLOCK_TYPE type)
{
    const int value = static_cast<int>(type);
    return value >= 0 && value < TLConst::SHAPE_COUNT;
}

Block::ROTATION StoredRotation(int rotationArg)
{
    const bool quarterTurns = rotationArg >= 0 && rotationArg < static_cast<int>(Block::ROTATION::COUNT);
    // A number outside the known turns is stored as A0, so that RotateMatrix starts from a valid
    // value.
    return quarterTurns ? static_cast<Block::ROTATION>(rotationArg) : Block::ROTATION::A0;
}

// Shows and plays, or stops and hides, a particle effect.
void ShowEffect(const engine::Handle<engine::ParticleEmitter>& effect, bool show)
{
    if (!effect) {
        return;
    }
    effect->sceneObject()->SetActive(show);
    if (show) {
        effect->Play();
    } else {
        effect->Stop();
    }
}

} // namespace

void Block::GenerateBlock(TLConst::GAME_MODE, TLConst::BLOCK_TYPE blockType, int rotationArg)
{
    Make(blockType, rotationArg, blockTileItem, StarRule::Random, true);
}

void Block::GenerateQuestBlock(TLConst::GAME_MODE, TLConst::BLOCK_TYPE blockType, int rotationArg)
{
    Make(blockType, rotationArg, questBlockTileItem, StarRule::Random, true);
}

void Block::GenerateBlockFromData(TLConst::GAME_MODE, TLConst::BLOCK_TYPE blockType, int starFlag)
{
    // A flag of 1 stars every star cell and any other value none, so no random draw is made. The
    // magic state is left as it was, unlike in the other two Generate methods.
    Make(blockType, starFlag, blockTileItem, starFlag == 1 ? StarRule::AllOn : StarRule::AllOff, false);
}

void Block::Make(TLConst::BLOCK_TYPE blockType, int rotationArg, Vantrel::VTPool::ItemRef& tileTemplate,
                 StarRule rule, bool resetMagic)
{
    // The old tiles go in front of the older spares, so they are the first that TakeSpareTile
    // tries. Their handles are moved out, which is why tiles is cleared next.
    spareTiles.insert(spareTiles.begin(), std::make_move_iterator(tiles.begin()), std::make_move_iterator(tiles.end()));
    spareCursor = 0;
    tiles.clear();
    tilesColor = engine::Color::White(); // the colour each cell is made with
    SetIsEnabledVideoButton(false);
    if (resetMagic) {
        isMagicBlock = false;
        ShowEffect(glow, false);
    }
    ShowShine(false);
    // An unknown shape leaves an empty matrix and no tiles, while type, rotation and drawCount
    // keep their former values.
    if (!IsShape(blockType)) {
        Vantrel::Diagnostics::Debugger::LogError("Block.Generate: no shape " + std::to_string(static_cast<int>(blockType)));
        SetMatrix(IntGrid());
        KeepSpareTiles();
        return;
    }

    // Set before the cells are made, because RollStar reads type for each random star.
    type = blockType;
    // Only the field takes the rotation; cells and matrix start from the table's grid as it
    // stands.
    rotation = StoredRotation(rotationArg);
    const int shape = static_cast<int>(blockType);
    const IntGrid& grid = TLConst::BLOCK_SHAPES()[shape];
    const IntGrid& stars = TLConst::BLOCK_STAR()[shape];
    const std::string& spriteName = CellSpriteName(shape);
    // Half the distance between the first and last column, which centres the cells on the piece.
    // With 3 columns it equals one TILE_GAP, so the columns lie at -1, 0 and +1 gap. AddTile
    // subtracts both offsets, so they must be set before the loop.
    offsetX = TLConst::TILE_GAP * static_cast<float>(grid.Columns() - 1) * 0.5f;
    offsetY = TLConst::TILE_GAP * static_cast<float>(grid.Rows() - 1) * 0.5f;
    // Stars are rolled in this order, row by row and then by column. Another order would give the
    // same seed a different pattern of stars.
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) {
            if (grid.At(row, column) != 0) {
                AddTile(tileTemplate, row, column, spriteName, stars.At(row, column) == 1, rule);
            }
        }
    }
    SetMatrix(grid);
    KeepSpareTiles();
    // A resumed record may hold the largest count: it stays there rather than wrap.
    if (drawCount < std::numeric_limits<int>::max())
        ++drawCount;
}

engine::Handle<BlockTile> Block::TakeSpareTile(Vantrel::VTPool::ItemRef& tileTemplate)
{
    while (spareCursor < spareTiles.size()) {
        // The cursor passes each spare it tries, a refused one too, so that none is tried twice in
        // one make. KeepSpareTiles then erases everything before the cursor.
        engine::Handle<BlockTile>& spare = spareTiles[spareCursor++];
        BlockTile* tile = spare.get();
        if (tile != nullptr && Vantrel::VTPool::Reclaim(tileTemplate, *tile, sceneObject())) {
            return std::move(spare);
        }
    }
    return {};
}

// Drops the spares taken back, lent elsewhere or gone; the rest stay for the next make.
void Block::KeepSpareTiles()
{
    spareTiles.erase(spareTiles.begin(), spareTiles.begin() + static_cast<std::ptrdiff_t>(spareCursor));
    spareCursor = 0;
    // An untried spare stays only if it is alive, still a child of this piece and not in use.
    std::erase_if(spareTiles, [this](const engine::Handle<BlockTile>& spare) {
        const BlockTile* tile = spare.get();
        return tile == nullptr || tile->transform().parent() != &transform() || tile->State == RECYCLE_STATE::OCCUPIED;
    });
}

void Block::AddTile(Vantrel::VTPool::ItemRef& tileTemplate, int row, int column, const std::string& spriteName,
                    bool starCell, StarRule rule)
{
    // The roll comes first so that a missing cell template never shifts the seeded sequence.
    const bool starred = starCell && RollStar(rule);
    engine::Handle<BlockTile> lent = TakeSpareTile(tileTemplate);
    if (!lent) {
        // Position, rotation and scale are all set below: the world placement need not be kept.
        lent = Vantrel::VTPool::GetItem<BlockTile>(tileTemplate, sceneObject(), Vantrel::VTPool::Placement::SetLocally);
    }
    BlockTile* tile = lent.get();
    // Without a tile the cell is missing from tiles, yet Make still stores it in matrix. The two
    // may therefore differ in count.
    if (tile == nullptr) {
        return;
    }
    engine::Transform& cell = tile->transform();
    cell.SetLocalPosition({TLConst::TILE_GAP * static_cast<float>(column) - offsetX,
                           TLConst::TILE_GAP * static_cast<float>(row) - offsetY, 0.0f});
    // A reused tile may still carry the turns that RotateTiles gave it.
    cell.SetLocalEulerAngles(engine::Vec3::Zero());
    cell.SetLocalScale(engine::Vec3::One() * TLConst::TILE_SCALE);
    tile->SetSprite(spriteName);
    tile->SetColor(engine::Color::White());
    tile->SetStar(starred);
    tile->ActiveDropShadow(false);
    tiles.push_back(std::move(lent));
    if (videoButton) {
        // RotateTiles turns the button along with the cells, so it has to start upright again with
        // them.
        videoButton->transform().SetLocalEulerAngles(engine::Vec3::Zero());
    }
}

bool Block::RollStar(StarRule rule) const
{
    switch (rule) {
    case StarRule::AllOn:
        return true;
    case StarRule::AllOff:
        return false;
    case StarRule::Random:
        break;
    }
    // Types from R1_1 upwards get a star on every star cell and make no draw.
    if (static_cast<int>(type) >= FIRST_REWARD_TYPE) {
        return true;
    }
    // The draw is 0 to 99, so a rate of 60 accepts the 60 values from 0 to 59.
    return VTCommon::VTTool::Rand(0, STAR_DRAW_RANGE) < TLHelper::BlockStarGenRate();
}

void Block::Rotate(std::function<void(Block*)> callback)
{
    BlockServices::PlaySound(ROTATE_SOUND);
    const std::string id = std::to_string(sceneObject()->GetInstanceID()) + "_Rot";
    // A turn still under way is completed before the angles are read. Otherwise a quick second tap
    // would aim a quarter turn away from some angle in between.
    engine::Tweens::Complete(id);
    engine::Vec3 angles = transform().localEulerAngles();
    angles.z -= QUARTER_TURN;
    engine::Handle<Block> self(this);
    engine::Tween::LocalRotate(*sceneObject(), angles, ROTATE_TIME)
        .SetEase(engine::Ease::Linear)
        .SetId(id)
        .OnComplete([self, callback = std::move(callback)] {
            Block* piece = self.get();
            if (piece == nullptr) {
                return;
            }
            // The tiles are set upright before the callback and the event, so listeners find them
            // in their final state.
            piece->RotateTiles();
            if (callback) {
                callback(piece);
            }
            OnRotateEvent.Invoke();
        });
    engine::Log::Info("Block.Rotate " + id);
    // The matrix turns at once, not when the tween ends. During the animation matrix and rotation
    // already describe the new position.
    RotateMatrix();
}

void Block::RotateMatrix()
{
    // After the last turn the value wraps to 0.
    rotation = static_cast<ROTATION>((static_cast<int>(rotation) + 1) % static_cast<int>(ROTATION::COUNT));
    SetMatrix(RotateMatrixCounterClockwise(matrix));
}

void Block::SetMatrix(IntGrid grid)
{
    matrix = std::move(grid);
    // Derived from matrix, so a new grid has to go through here or the mask would describe the old
    // shape.
    maskShape = BoardMask::ShapeOf(matrix);
}

IntGrid Block::RotateMatrixCounterClockwise(const IntGrid& oldMatrix)
{
    const int rows = oldMatrix.Rows();
    const int columns = oldMatrix.Columns();
    IntGrid turned(columns, rows);
    for (int i = 0; i < columns; ++i) {
        for (int k = 0; k < rows; ++k) {
            // Old columns become new rows, the last column first. In a grid of 2 rows and 3
            // columns, cell (0, 2) moves to (0, 0) of a grid of 3 rows and 2 columns. As rows are
            // placed upwards on screen, this matches the clockwise turn of -90 degrees that Rotate
            // shows.
            turned.Set(i, k, oldMatrix.At(k, columns - 1 - i));
        }
    }
    return turned;
}

void Block::RotateTiles()
{
    engine::Vec3 upright = engine::Vec3::Zero();
    bool turned = false;
    for (const engine::Handle<BlockTile>& tile : tiles) {
        if (!tile) {
            continue;
        }
        engine::Vec3 angles = tile->transform().localEulerAngles();
        // Undoes the piece's own turn: with the piece at -90 and the tile at +90, the sprite still
        // looks upright.
        angles.z += QUARTER_TURN;
        tile->transform().SetLocalEulerAngles(angles);
        upright = angles;
        turned = true;
    }
    // The button takes the angle of the last live tile; without such a tile it keeps its own.
    if (turned && videoButton) {
        videoButton->transform().SetLocalEulerAngles(upright);
    }
}

engine::Tween Block::SnapTo(const engine::Vec3& pos, bool)
{
    // The flag stays set until the move completes, when the colliders are also switched on.
    isSnapping = true;
    // Only x and y come from pos; the depth is the present one plus the lift.
    const engine::Vec3 target{pos.x, pos.y, transform().position().z + SNAP_LIFT_Z};
    engine::Handle<Block> self(this);
    return engine::Tween::Move(*sceneObject(), target, SNAP_TIME)
        .SetEase(engine::Ease::OutQuad)
        .SetId(sceneObject()->GetInstanceID())
        .OnComplete([self] {
            if (Block* piece = self.get()) {
                piece->isSnapping = false;
                piece->SetEnableChildCollider(true);
            }
        });
}

// Switches the one box collider that GetComponent finds on the piece. SetEnableChildCollider
// covers all of the piece's box colliders and those of its tiles.
void Block::SetEnableCollider(bool enable)
{
    if (auto* collider = sceneObject()->GetComponent<engine::BoxCollider>()) {
        collider->SetEnabled(enable);
    }
}

void Block::SetEnableChildCollider(bool enable)
{
    const engine::SceneObject& self = *sceneObject();
    for (int i = 0; i < self.componentCount(); ++i) {
        engine::Component* component = self.componentAt(i);
        // The piece itself is no collider: skip the costly cast through its bases.
        if (component == this) {
            continue;
        }
        if (auto* collider = dynamic_cast<engine::BoxCollider*>(component)) {
            collider->SetEnabled(enable);
        }
    }
    for (const engine::Handle<BlockTile>& tile : tiles) {
        if (tile && tile->collider) {
            tile->collider->SetEnabled(enable);
        }
    }
}

void Block::Abandon()
{
    // Gives up the cells and then the piece itself. The handles stay in tiles, so the next Make
    // can offer those cells for reuse.
    for (const engine::Handle<BlockTile>& tile : tiles) {
        if (BlockTile* cell = tile.get()) {
            Vantrel::VTPool::Abandon(*cell);
        }
    }
    Vantrel::VTPool::Abandon(*this);
}

Block* Block::LendQuestPiece(engine::SceneObject& holder)
{
    const engine::Transform& under = holder.transform();
    // Counting down keeps the remaining indices right should a child leave the holder during the
    // loop.
    for (int i = under.childCount() - 1; i >= 0; --i) {
        Block* shown = under.GetChild(i)->sceneObject()->GetComponent<Block>();
        if (shown != nullptr && shown->State == Vantrel::VTRecycler::RECYCLE_STATE::OCCUPIED) {
            // A pulse still running would go on scaling the piece after its next lend.
            engine::Tweens::Kill(*shown->sceneObject());
            shown->Abandon();
        }
    }
    Block* piece = Vantrel::VTPool::GetItem<Block>(questBlockItem, &holder, Vantrel::VTPool::Placement::SetLocally);
    // The pool was told that placement is set locally, so a turn from earlier use is cleared here.
    // Position and scale are not set here, and the result is null if the pool gives no piece.
    if (piece != nullptr) {
        piece->transform().SetLocalRotation(engine::Quat());
    }
    return piece;
}

void Block::ColorTiles(const engine::Color& color)
{
    // Remembered even if no tile is alive; the next Make puts it back to white.
    tilesColor = color;
    for (const engine::Handle<BlockTile>& tile : tiles) {
        if (tile) {
            tile->SetColor(color);
        }
    }
}

void Block::ActiveTilesDropShadow(bool active)
{
    for (const engine::Handle<BlockTile>& tile : tiles) {
        if (tile) {
            tile->ActiveDropShadow(active);
        }
    }
}

void Block::AnimateTileScale(float scale)
{
    for (const engine::Handle<BlockTile>& tile : tiles) {
        if (tile) {
            // The factor is relative to the normal cell size, so 1 brings a tile back to
            // TILE_SCALE.
            tile->AnimateScale(TLConst::TILE_SCALE * scale);
        }
    }
}

// Changes only the look of the cells and hides the video button. The flag and the glow belong to
// SetIsMagicBlock.
void Block::ChangeToMagicBlock()
{
    SetIsEnabledVideoButton(false);
    for (const engine::Handle<BlockTile>& tile : tiles) {
        if (!tile) {
            continue;
        }
        if (tile->HasStar()) {
            tile->SetStar(false);
        }
        tile->ShowMagicBlock();
    }
}

void Block::SetIsMagicBlock(bool value)
{
    isMagicBlock = value;
    ShowEffect(glow, value);
}

void Block::ShowShine(bool active)
{
    engine::SetShown(shine, active);
}

void Block::ShinngQuestBlock()
{
    ShowShine(true);
}

std::string Block::IndicatorTweenId() const
{
    // The suffix keeps this id apart from the "_Rot" id and the bare instance number of SnapTo, so
    // stopping the indicator leaves turns and moves alone.
    return std::to_string(sceneObject()->GetInstanceID()) + "indicator";
}

// Returns the looping sequence paused, so the caller has to start it, or nothing if the piece has
// no indicator.
std::optional<engine::Sequence> Block::AnimateIndicator()
{
    if (!indicator) {
        return std::nullopt;
    }
    // Must come before the effect is shown, because stopping hides that effect. It also sets the
    // ring back to angle 0 for the new turn.
    StopAnimationIndicator();
    ShowEffect(indicatorAppear, true);
    engine::Handle<engine::SpriteRenderer> ring = indicator;
    // A restarted indicator stays on screen: the sequence's first step comes a frame later.
    engine::SetShown(ring, true);
    engine::Sequence sequence = engine::Sequence::Create();
    // Each loop has to show the ring again, since the callback at the end of the turn hides it.
    sequence.InsertCallback(0.0f, [ring] { engine::SetShown(ring, true); })
        .Insert(0.0f, engine::Tween::LocalRotate(*indicator->sceneObject(), {0.0f, 0.0f, -FULL_TURN},
                                                 INDICATOR_TURN_TIME, engine::RotateMode::Fast)
                          .SetEase(engine::Ease::Linear))
        .InsertCallback(INDICATOR_TURN_TIME, [ring] { engine::SetShown(ring, false); })
        .SetId(IndicatorTweenId())
        .SetLoops(-1)
        .Pause();
    return sequence;
}

void Block::StopAnimationIndicator()
{
    engine::Tweens::Kill(IndicatorTweenId());
    engine::SetShown(indicatorAppear, false);
    if (indicator) {
        // Killing the tween can leave the ring at any angle, so it is set straight here.
        indicator->transform().SetLocalEulerAngles(engine::Vec3::Zero());
        engine::SetShown(indicator, false);
    }
}

void Block::PlayIndicatorRing()
{
    if (indicatorRing) {
        // Stopping first makes a ring effect that is still playing start over.
        indicatorRing->Stop();
        indicatorRing->Play();
    }
}

bool Block::IsEnabledVideoButton() const
{
    return videoButton && videoButton->activeSelf();
}

void Block::SetIsEnabledVideoButton(bool value)
{
    // Asking for the state it already has changes nothing, so a repeated true neither restarts the
    // bounce nor picks the gift image anew.
    if (!videoButton || IsEnabledVideoButton() == value) {
        return;
    }
    videoButton->SetActive(value);
    if (!value) {
        StopAnimateScaleVideoButton();
        return;
    }
    // A stored count of 0 shows giftImage1 and a count of 1 or more giftImage2.
    const bool firstOffer = engine::Preferences::GetInt(VIDEO_SHOW_COUNT_KEY, 0) <= 0;
    engine::SetShown(giftImage1, firstOffer);
    engine::SetShown(giftImage2, !firstOffer);
    AnimateScaleVideoButton();
}

void Block::AnimateScaleVideoButton()
{
    // The former bounce is completed first, so that two do not move the badge at once.
    bounceAnimation.Complete();
    if (!videoButton) {
        return;
    }
    engine::Handle<engine::SceneObject> badge = videoButton;
    bounceAnimation = VTCommon::SceneNodeExt2::Bounce(*videoButton, VIDEO_BOUNCE_RISE, VIDEO_BOUNCE_COUNT,
                                                      VIDEO_BOUNCE_TIME, VIDEO_BUTTON_TWEEN_ID, [badge] {
                                                          if (badge) {
                                                              // The badge rests at the local origin, so a bounce
                                                              // that ends anywhere else leaves no offset behind.
                                                              badge->transform().SetLocalPosition(engine::Vec3::Zero());
                                                          }
                                                      });
}

void Block::StopAnimateScaleVideoButton()
{
    engine::Tweens::Complete(VIDEO_BUTTON_TWEEN_ID);
}

void Block::OnPointerDown(const engine::PointerEventData&)
{
    // While a booster is armed the press raises no event, and glow and shine stay as they are.
    if (BlockServices::IsBoosterArmed()) {
        return;
    }
    // The event needs a press that began in this frame; the effects below are hidden either way.
    if (engine::Input::pointerPressedThisFrame()) {
        OnMouseDownEvent.Invoke(this);
    }
    if (isMagicBlock) {
        // Hides the glow while the piece is held. isMagicBlock stays set, which is how OnPointerUp
        // knows to bring it back.
        ShowEffect(glow, false);
    }
    ShowShine(false);
}

void Block::OnPointerDrag(const engine::PointerEventData&)
{
    OnMouseDragEvent.Invoke();
}

void Block::OnPointerUp(const engine::PointerEventData&)
{
    if (engine::Input::pointerReleasedThisFrame()) {
        OnMouseUpEvent.Invoke();
    }
    if (isMagicBlock) {
        ShowEffect(glow, true);
    }
}

} // namespace puzzle
