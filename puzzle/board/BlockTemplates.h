// BlockTemplates registers the object templates from which the pool makes pieces and their
// cells: "block" (a piece of the hand, with the rotate indicator, effects and video badge),
// "questBlock" (a display piece of the quest screens), "blockTile" and "questBlockTile" (their
// cells). Each is registered under the pool's template folder and the lower-case name, where
// the pool looks templates up. The play scene's set-up calls Register once.
#pragma once

#include <string>

namespace puzzle {

class BlockTemplates {
public:
    static constexpr const char* DEFAULT_FOLDER = "Pool";
    static constexpr int SHADOW_ORDER = 20;
    static constexpr int CELL_ORDER = 21;
    static constexpr int STAR_ORDER = 22;
    static constexpr int EFFECT_ORDER = 23;

    static void Register(const std::string& folder = DEFAULT_FOLDER);
    // The engine template name of a pool name in folder ("Pool/blocktile").
    static std::string TemplateName(const std::string& folder, const std::string& poolName);
};

} // namespace puzzle
