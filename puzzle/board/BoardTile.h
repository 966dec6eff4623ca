// BoardTile is one cell of the play board: its type, whether it holds a block (and of which
// shape, for the colour), its star flag, and all of its looks: the block and its star, the
// drag preview, the line highlight, the removal particles, the hint mark, the grey game-over
// overlay and the glow of the board-emptied sweep. It is a pooled object (template
// "boardTile") that the Board lends for one grid; the board and the game controller drive it.
// A press released on its collider and a contact with its trigger raise the static events
// that the board's booster part follows. While lent, every change of its fill, type or
// preview is written to the board's bit mask.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/ITriggerHandler.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Rgba8.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/VTRecycler.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/BlockEvent.h"

namespace puzzle {

class Block;
class Board;

class BoardTile : public Vantrel::VTRecycler, public engine::IPointerHandler, public engine::ITriggerHandler {
public:
    static constexpr const char* POOL_NAME = "boardTile";
    static constexpr const char* FADE_OUT_ID_PREFIX = "FaidOut";
    static constexpr const char* GLOW_ROUTINE = "CoAnimateGlow";
    static constexpr const char* BLOCK_SPRITE_PREFIX = "block_";
    static constexpr const char* STAR_SPRITE = "block_star";
    static constexpr const char* MAGIC_SPRITE = "block_gold";
    static constexpr const char* MAGIC_STAR_SPRITE = "block_star_gold";
    static constexpr float FADE_OUT_TIME = 0.3f;
    static constexpr float SHADOW_ALPHA = 0.5f;
    static constexpr float HINT_FADE_TIME = 0.8f;
    static constexpr int HINT_LOOPS = 3;
    static constexpr float GRAY_TIME = 0.5f;
    static constexpr float GLOW_TIME = 0.4f;

    // A press that began on this cell was released over it or elsewhere.
    static inline BlockEvent<BoardTile*> OnMouseUpEvent;
    // This cell's trigger met another box (a booster effect).
    static inline BlockEvent<engine::BoxCollider*, BoardTile*> OnCollisionHappened;

    // The colour of each colour name, and its index into `materials`.
    static const std::map<std::string, engine::Rgba8>& colorDic();
    static const std::map<std::string, int>& colorIndexDic();

    // Parts of the cell's template (any of them may be missing).
    engine::Handle<engine::SpriteRenderer> block;
    engine::Handle<engine::SpriteRenderer> star;
    engine::Handle<engine::ParticleEmitter> disappearParticle;
    engine::Handle<engine::ParticleEmitter> blockCrash;
    engine::Handle<engine::ParticleEmitter> bigPiece;
    engine::Handle<engine::ParticleEmitter> smallPiece;
    engine::Handle<engine::SpriteRenderer> gray;
    engine::Handle<engine::SpriteRenderer> shadow;
    engine::Handle<engine::SpriteRenderer> shadowStar;
    engine::Handle<engine::SpriteRenderer> hint;
    engine::Handle<engine::ParticleEmitter> glowParticle;
    // One element per board type, indexed by the type's value.
    std::vector<engine::Handle<engine::SceneObject>> typeElements;
    // Particle sprites, indexed by colour index.
    std::vector<std::string> materials;

    // Set-up of a lent cell.
    void InitWithType(TLConst::BOARD_TYPE type);
    void Init(TLConst::BOARD_TYPE type, TLConst::BLOCK_TYPE shape, bool filled, bool starred);
    void SwitchTypeElements(TLConst::BOARD_TYPE type);
    void InitParticle(TLConst::BLOCK_TYPE shape);

    // Fills the cell with the piece's colour; the star shows when the star flag is set.
    void PlaceBlock(Block* piece);
    // The look of a placed cell held back while the piece still moves onto it, and shown then
    // (its star too while the star is the cell's or waits to fly from it).
    void HidePlacedLook();
    void ShowPlacedLook();
    void AnimateFaidOutBlock();
    void RemoveBlockSlient();
    // Clears the fill and forgets the piece; the looks stay.
    void RemoveBlock();

    // The drag preview.
    void ShowShadow(const Block& piece);
    void HideShadow();
    bool HasShadow() const;

    // Line highlight and removal looks.
    void HighlightBlock(const Block& piece);
    void ClearHighlightBlock();
    void RemoveBlockUI();
    void RemoveBlockSquareUI();

    // Hint, grey and glow looks.
    void ShowHint();
    void HideHint();
    // The mark is shown and its fade has not moved since ShowHint: showing it again would
    // change nothing. True for a cell without a mark.
    bool HintJustShown() const;
    void AnimateTileToGray();
    void InActiveGrayTile();
    void AnimateGlow();

    // The colour name of the last shape; empty for a shape outside the table.
    std::string GetBlockColor() const;
    Block* GetPlacedBlock() const { return placedBlock.get(); }

    int Index() const { return index; }
    int HorIndex() const { return horIndex; }
    int VerIndex() const { return verIndex; }
    TLConst::BOARD_TYPE BoardType() const { return boardType; }
    TLConst::BLOCK_TYPE BlockType() const { return blockType; }
    bool Enable() const { return enable; }
    bool HasBlock() const { return hasBlock; }
    bool CanPlaceBlock() const;
    bool HasStar() const { return hasStar; }
    void SetHasStar(bool value) { hasStar = value; }
    bool IsAnimateOn() const { return isAnimateOn; }
    void SetIsAnimateOn(bool value) { isAnimateOn = value; }
    bool IsFaidOutAnimationPlaying() const { return isFaidOutAnimationPlaying; }

    // The board that lends the cell places it in its grid and mirrors it in its mask.
    void AttachToBoard(Board* owner, int cellIndex, int row, int column);

    void Awake() override;
    void Release() override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnTriggerEnter(engine::BoxCollider& other) override;

private:
    // Sprite and particle look of a shape's colour.
    void ApplyShapeLook(TLConst::BLOCK_TYPE shape);
    void SetMaterial(engine::ParticleEmitter* emitter, const std::string& colorName) const;
    void ResetCommonLooks();
    void SyncBoard() const;
    std::string FadeOutId() const;
    engine::Routine CoAnimateGlow();

    engine::Handle<Block> placedBlock;
    engine::Handle<Board> board;
    bool isFaidOutAnimationPlaying = false;
    TLConst::BOARD_TYPE boardType = TLConst::BOARD_TYPE::EMPTY;
    TLConst::BLOCK_TYPE blockType = TLConst::BLOCK_TYPE::T1_1;
    int index = 0;
    int horIndex = 0;
    int verIndex = 0;
    bool enable = false;
    bool hasBlock = false;
    bool hasStar = false;
    bool isAnimateOn = false;
    engine::Tween hintTween;
    engine::Tween grayTween;
};

} // namespace puzzle
