// EditorTemplates registers the object templates the level editor copies: "EditorBoardTile"
// (a grid cell with its type elements, block and star sprites and a box collider),
// "EditorBlock" (an empty piece that knows its cell template) and "EditorBlockTile" (a piece
// cell with its sprite, star and collider). Drop takes an editor object out of its parent at
// once and destroys it at the end of the frame: the editor never pools its objects.
#pragma once

#include "engine/core/SceneObject.h"

namespace puzzle {

class EditorTemplates {
public:
    static constexpr const char* BOARD_TILE = "EditorBoardTile";
    static constexpr const char* BLOCK = "EditorBlock";
    static constexpr const char* BLOCK_TILE = "EditorBlockTile";
    static constexpr int TYPE_ORDER = 0;
    static constexpr int BLOCK_ORDER = 1;
    static constexpr int STAR_ORDER = 2;

    static void Register();
    static void Drop(engine::SceneObject* object);
};

} // namespace puzzle
