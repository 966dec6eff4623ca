// ETemplate::BlockTile is one cell of a level-editor piece: its cell sprite and star. Its box
// collider is part of the piece's click area: a click on it is a click on the piece.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/IPointerHandler.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/VTRecycler.h"

namespace ETemplate {

class BlockTile : public Vantrel::VTRecycler, public engine::IPointerHandler {
public:
    engine::Handle<engine::SpriteRenderer> bg;
    engine::Handle<engine::SpriteRenderer> star;

    void SetSprite(const std::string& spriteName);
    void SetColor(const engine::Color& color);
    // Shows or hides the star and records whether the cell carries one.
    void SetStar(bool active);

    int Index() const { return index; }
    void SetIndex(int value) { index = value; }
    bool HasStar() const { return hasStar; }

    void OnPointerClick(const engine::PointerEventData& data) override;

private:
    int index = 0;
    bool hasStar = false;
};

} // namespace ETemplate
