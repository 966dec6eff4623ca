// BlockTile is one cell of a piece: a coloured cell sprite, a star drawn on it when the cell
// carries a star, and a drop shadow shown while the piece is lifted. It is a pooled object
// (templates "blockTile" and "questBlockTile") whose box collider is its part of the piece's
// touch area: pointer reports on it are passed to the piece. The piece (Block) lends, lays out and returns its cells; the game controller
// reads their star flags when the piece is placed.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/ITriggerHandler.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/VTRecycler.h"

namespace puzzle {

class BlockTile : public Vantrel::VTRecycler,
                  public engine::IPointerHandler,
                  public engine::ITriggerHandler {
public:
    static constexpr const char* TAG = "BlockTile";
    static constexpr const char* MAGIC_SPRITE = "block_gold";
    static constexpr float SCALE_TIME = 0.2f;

    // Parts of the cell's template.
    engine::Handle<engine::SpriteRenderer> bg;
    engine::Handle<engine::SpriteRenderer> star;
    engine::Handle<engine::SpriteRenderer> dropShadow;
    // The cell's part of the piece's touch area.
    engine::Handle<engine::BoxCollider> collider;

    bool HasStar() const { return hasStar; }
    int Index() const { return index; }
    void SetIndex(int value) { index = value; }

    // The cell sprite by name.
    void SetSprite(const std::string& spriteName);
    // Tints the cell sprite and the star alike.
    void SetColor(const engine::Color& color);
    // Shows or hides the star and records whether the cell carries one.
    void SetStar(bool active);
    void ActiveDropShadow(bool active);
    // Uniform scale tween to `scale` in 0.2 s; its id is the instance id of the cell's parent
    // (the piece), so completing the piece's tweens ends it too.
    void AnimateScale(float scale);
    void ShowMagicBlock();

    // A press, drag or release on the cell's collider is one on its piece.
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    // A contact only leaves a debug line.
    void OnTriggerEnter(engine::BoxCollider& other) override;

    bool hasStar = false;
    int index = 0;
};

} // namespace puzzle
