/*
 * Converts one booster stack to and from its stored JSON text. Fields gives the key-to-member
 * table for the type, and FromJson accepts a parsed stack only after IsBooster has confirmed its
 * type.
 */
#include "gameplay/GameProps.h"

#include <algorithm>

#include "puzzle/BoundedJson.h"
#include "puzzle/JsonWriter.h"

namespace Vantrel {

namespace {
// A stored stack is two small integers: anything much longer is not ours.
constexpr puzzle::JsonBounds kStoredBounds{256, 2};
}  // namespace

bool GameProps::IsBooster(PropsType propsType) {
    // Relies on the boosters being numbered from 0 without gaps: None (-1) and a value such as 4
    // both fail.
    const int value = static_cast<int>(propsType);
    return value >= 0 && value < kBoosterCount;
}

const char* GameProps::TypeName(PropsType propsType) {
    switch (propsType) {
        case PropsType::Train: return "Train";
        case PropsType::Barrel: return "Barrel";
        case PropsType::Color: return "Color";
        case PropsType::Refresh: return "Refresh";
        case PropsType::None: break;
    }
    return "None";
}

const puzzle::JsonFields<GameProps>& GameProps::Fields() {
    // Built on the first call and shared afterwards. The key strings are part of the stored
    // format, so renaming one would stop existing stacks from reading back.
    static const puzzle::JsonFields<GameProps> fields("GameProps", {
                                                                       {"type", &GameProps::type},
                                                                       {"count", &GameProps::count},
                                                                   });
    return fields;
}

std::string GameProps::ToJson() const {
    puzzle::JsonWriterSettings settings;
    settings.prettyPrint = false;
    return puzzle::JsonWriter::Serialize(*this, settings);
}

std::optional<GameProps> GameProps::FromJson(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::optional<GameProps> props = puzzle::ParseBounded<GameProps>(text, kStoredBounds);
    // The enum can hold an integer that names no booster, so the type is checked after parsing.
    if (!props || !IsBooster(props->type)) return std::nullopt;
    props->count = std::max(0, props->count);
    return props;
}

}  // namespace Vantrel
