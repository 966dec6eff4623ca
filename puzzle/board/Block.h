// Block is one piece: a shape of TLConst::BLOCK_TYPE laid out as pooled cells (BlockTile) with
// stars on some of them, a rotation, and a few visual aids (the rotate-mode indicator, a ring
// burst, the magic block's glow, the shine of a newly dealt reward shape and the rewarded-video
// badge). It is itself a pooled object (templates "block" and "questBlock"). It turns the
// pointer's press, drag and release on its colliders into three static events that the game
// controller and the tutorial follow; the controller does the dragging and placing. The hand
// (BlockManager) makes pieces for play, the quest screens make display copies. A returned
// piece keeps its cells as hidden children and takes them back first when it is made again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/IPointerHandler.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/VTPool.h"
#include "framework/VTRecycler.h"
#include "puzzle/IntGrid.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/BlockEvent.h"
#include "puzzle/board/BlockTile.h"
#include "puzzle/board/BoardMask.h"

namespace puzzle {

class Block : public Vantrel::VTRecycler, public engine::IPointerHandler {
public:
    // Quarter turns clockwise, modulo 4.
    enum class ROTATION : int { A0, A90, A180, A270, COUNT };

    // Pool templates.
    static constexpr const char* POOL_BLOCK = "block";
    static constexpr const char* POOL_QUEST_BLOCK = "questBlock";
    static constexpr const char* POOL_BLOCK_TILE = "blockTile";
    static constexpr const char* POOL_QUEST_BLOCK_TILE = "questBlockTile";

    static constexpr const char* ROTATE_SOUND = "rotate";
    static constexpr const char* VIDEO_BUTTON_TWEEN_ID = "video_button";
    static constexpr const char* VIDEO_SHOW_COUNT_KEY = "REWARD_VIDEO_MAGIC_BLOCK_SHOW_COUNT";
    static constexpr float ROTATE_TIME = 0.2f;
    static constexpr float SNAP_TIME = 0.2f;
    static constexpr float SNAP_LIFT_Z = 3.2f;
    static constexpr float TILE_SCALE_TIME = 0.2f;
    static constexpr float INDICATOR_TURN_TIME = 2.0f;
    static constexpr float VIDEO_BOUNCE_RISE = 0.5f;
    static constexpr int VIDEO_BOUNCE_COUNT = 30;
    static constexpr float VIDEO_BOUNCE_TIME = 1.5f;

    // Pieces made since the hand was last cleared (saved with the running game).
    static inline int drawCount = 0;
    static inline BlockEvent<Block*> OnMouseDownEvent;
    static inline BlockEvent<> OnMouseDragEvent;
    static inline BlockEvent<> OnMouseUpEvent;
    static inline BlockEvent<> OnRotateEvent;

    // Parts of the piece's template (any of them may be missing).
    engine::Handle<engine::SpriteRenderer> indicator;
    engine::Handle<engine::ParticleEmitter> indicatorAppear;
    engine::Handle<engine::ParticleEmitter> indicatorRing;
    engine::Handle<engine::ParticleEmitter> glow;
    engine::Handle<engine::SceneObject> shine;
    engine::Handle<engine::SceneObject> videoButton;
    engine::Handle<engine::SpriteRenderer> giftImage1;
    engine::Handle<engine::SpriteRenderer> giftImage2;

    TLConst::BLOCK_TYPE Type() const { return type; }
    ROTATION Rotation() const { return rotation; }
    // The shape in its current orientation, [row, column], row 0 at the bottom.
    const IntGrid& Matrix() const { return matrix; }
    // The same cells in the board mask's layout, kept with the matrix for the fit checks.
    const BoardMask::Shape& MaskShape() const { return maskShape; }
    // Cells in creation order: rows from the bottom up, each row left to right.
    const std::vector<engine::Handle<BlockTile>>& Tiles() const { return tiles; }
    float OffsetX() const { return offsetX; }
    float OffsetY() const { return offsetY; }
    bool IsSnapping() const { return isSnapping; }

    // Rebuild the piece in place; mode has no effect. GenerateBlock and GenerateQuestBlock take
    // a rotation (recorded only: the grid keeps its table orientation) and roll the stars;
    // GenerateBlockFromData takes a star flag (1 stars every star cell) as its third argument.
    void GenerateBlock(TLConst::GAME_MODE mode, TLConst::BLOCK_TYPE blockType, int rotationArg);
    void GenerateQuestBlock(TLConst::GAME_MODE mode, TLConst::BLOCK_TYPE blockType, int rotationArg);
    void GenerateBlockFromData(TLConst::GAME_MODE mode, TLConst::BLOCK_TYPE blockType, int starFlag);

    // An animated quarter turn clockwise; callback(piece) and OnRotateEvent follow the tween.
    void Rotate(std::function<void(Block*)> callback);
    // The same change of rotation and matrix, without animation or events.
    void RotateMatrix();
    // A quarter turn clockwise on screen: new[i, k] = old[k, C - 1 - i].
    static IntGrid RotateMatrixCounterClockwise(const IntGrid& oldMatrix);
    // Turns every cell and the video badge by +90 degrees so they stay upright.
    void RotateTiles();

    // Moves the piece to a world position (lifted by SNAP_LIFT_Z); colliders on at the end.
    engine::Tween SnapTo(const engine::Vec3& pos, bool success);
    // The piece's own box collider; every box collider of the piece and of its cells.
    void SetEnableCollider(bool enable);
    void SetEnableChildCollider(bool enable);
    // Returns every cell to the pool, then the piece itself.
    void Abandon();
    // Gives the pieces lent under holder back to their pool and lends a display piece
    // ("questBlock") there, unturned, for the caller to make, place and scale; null when the
    // pool has none.
    static Block* LendQuestPiece(engine::SceneObject& holder);

    void SetTilesColor(const engine::Color& color)
    {
        // The post-move pass tints every piece of the hand after every move; most keep their tint.
        if (color != tilesColor) {
            ColorTiles(color);
        }
    }
    void ActiveTilesDropShadow(bool active);
    void AnimateTileScale(float scale);

    void ChangeToMagicBlock();
    bool IsMagicBlock() const { return isMagicBlock; }
    void SetIsMagicBlock(bool value);

    void ShowShine(bool active);
    void ShinngQuestBlock();

    // The rotate-mode indicator: an unstarted endless sequence, or nothing without an indicator.
    std::optional<engine::Sequence> AnimateIndicator();
    void StopAnimationIndicator();
    void PlayIndicatorRing();

    bool IsEnabledVideoButton() const;
    void SetIsEnabledVideoButton(bool value);
    void AnimateScaleVideoButton();
    // Completes the bounce of every badge (they share one tween id).
    static void StopAnimateScaleVideoButton();

    // Pointer reports on the piece's own collider; its cells forward theirs here.
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    TLConst::BLOCK_TYPE type = TLConst::BLOCK_TYPE::T1_1;
    ROTATION rotation = ROTATION::A0;
    IntGrid matrix;
    BoardMask::Shape maskShape;
    std::vector<engine::Handle<BlockTile>> tiles;
    // The colour every cell in tiles has: cells are coloured through SetTilesColor alone.
    engine::Color tilesColor = engine::Color::White();
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    bool isSnapping = false;
    bool isMagicBlock = false;
    engine::Tween bounceAnimation;

private:
    void ColorTiles(const engine::Color& color);
    enum class StarRule { Random, AllOn, AllOff };

    void SetMatrix(IntGrid grid);
    void Make(TLConst::BLOCK_TYPE blockType, int rotationArg, Vantrel::VTPool::ItemRef& tileTemplate, StarRule rule,
              bool resetMagic);
    void AddTile(Vantrel::VTPool::ItemRef& tileTemplate, int row, int column, const std::string& spriteName,
                 bool starCell, StarRule rule);
    engine::Handle<BlockTile> TakeSpareTile(Vantrel::VTPool::ItemRef& tileTemplate);
    void KeepSpareTiles();
    bool RollStar(StarRule rule) const;
    std::string IndicatorTweenId() const;

    // Cells of earlier shapes, hidden under this piece, to be taken back before the pool is asked;
    // the ones before spareCursor were looked at by the current make.
    std::vector<engine::Handle<BlockTile>> spareTiles;
    std::size_t spareCursor = 0;
};

} // namespace puzzle
