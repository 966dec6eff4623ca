/*
 * Keeps a cell's painted state in plain fields and redraws its sprites from them. Init and
 * PlaceBlock first set hasBlock and hasStar, then call ShowBlock, which reads both. Two colour
 * tables turn a paint colour into a sprite name and a shape. The pointer calls leave the state
 * alone and only raise the cell's events, with the cell as argument.
 */
#include "puzzle/editor/BoardTile.h"

#include "engine/core/Log.h"
#include "engine/input/BoxCollider.h"

namespace ETemplate {

using puzzle::TILE_COLOR;
using puzzle::TLConst;

// Lookups use at(), which throws for a missing key, so a new paint colour needs an entry here and
// in blockTypeDic.
const std::map<TILE_COLOR, std::string>& BoardTile::colorDic()
{
    static const std::map<TILE_COLOR, std::string> names{
        {TILE_COLOR::BLUE, "blue"}, {TILE_COLOR::GREEN, "green"}, {TILE_COLOR::MINT, "mint"},
        {TILE_COLOR::ORANGE, "orange"}, {TILE_COLOR::PINK, "pink"}, {TILE_COLOR::RED, "red"},
        {TILE_COLOR::VIOLET, "violet"},
    };
    return names;
}

const std::map<TILE_COLOR, TLConst::BLOCK_TYPE>& BoardTile::blockTypeDic()
{
    using Type = TLConst::BLOCK_TYPE;
    static const std::map<TILE_COLOR, Type> shapes{
        {TILE_COLOR::BLUE, Type::T4_6}, {TILE_COLOR::GREEN, Type::T3_3}, {TILE_COLOR::MINT, Type::T1_1},
        {TILE_COLOR::ORANGE, Type::T4_1}, {TILE_COLOR::PINK, Type::T3_1}, {TILE_COLOR::RED, Type::T5_1},
        {TILE_COLOR::VIOLET, Type::T2_1},
    };
    return shapes;
}

bool BoardTile::CanPlaceBlock() const
{
    return enable && !hasBlock && (boardType == TLConst::BOARD_TYPE::BASIC || boardType == TLConst::BOARD_TYPE::JELLY);
}

void BoardTile::SwitchTypeElements(TLConst::BOARD_TYPE type)
{
    for (std::size_t i = 0; i < typeElements.size(); ++i) {
        if (typeElements[i]) {
            // A null entry keeps its slot, so positions still match the type values.
            typeElements[i]->SetActive(static_cast<int>(i) == static_cast<int>(type));
        }
    }
}

void BoardTile::InitWithType(TLConst::BOARD_TYPE type)
{
    // blockType is left as it was; Init and PlaceBlock set it.
    boardType = type;
    enable = true;
    hasBlock = false;
    hasStar = false;
    SwitchTypeElements(type);
    if (block) {
        block->sceneObject()->SetActive(false);
    }
    if (star) {
        star->sceneObject()->SetActive(false);
    }
}

void BoardTile::ShowBlock(const std::string& colorName)
{
    if (block) {
        block->SetSprite(BLOCK_SPRITE_PREFIX + colorName);
        block->SetColor(engine::Color::White());
        block->sceneObject()->SetActive(hasBlock);
    }
    if (star) {
        star->sceneObject()->SetActive(hasBlock && hasStar);
    }
}

void BoardTile::Init(TLConst::BOARD_TYPE type, TLConst::BLOCK_TYPE shape, bool filled, bool starred)
{
    // Goes first because it clears hasBlock and hasStar, which are set below.
    InitWithType(type);
    blockType = shape;
    hasBlock = filled;
    hasStar = starred;
    ShowBlock(TLConst::COLOR()[static_cast<std::size_t>(shape)]);
}

void BoardTile::PlaceBlock(const puzzle::ETileInfo& tileInfo)
{
    hasStar = tileInfo.hasStar;
    blockType = blockTypeDic().at(tileInfo.color);
    // An emptied cell still takes the stroke's shape and star flag; ShowBlock hides both sprites
    // while hasBlock is false.
    hasBlock = !hasBlock;
    ShowBlock(colorDic().at(tileInfo.color));
}

void BoardTile::OnPointerDown(const engine::PointerEventData&)
{
    OnMouseDownEvent.Invoke(this);
}

void BoardTile::OnPointerEnter(const engine::PointerEventData&)
{
    OnMouseEnterEvent.Invoke(this);
}

void BoardTile::OnPointerUp(const engine::PointerEventData&)
{
    OnMouseUpEvent.Invoke(this);
}

void BoardTile::OnTriggerEnter(engine::BoxCollider& other)
{
    engine::Log::Info("ETemplate.BoardTile : contact with " + other.sceneObject()->name());
}

} // namespace ETemplate
