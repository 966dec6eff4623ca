// GameProps is one booster stack: which booster and how many the player holds. The booster
// bar keeps one per booster in the preference store as compact JSON ({"type":0,"count":2});
// the grant flows, the tutorial and the offer popups name boosters by PropsType.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/JsonFields.h"

namespace Vantrel {

class GameProps {
public:
    enum class PropsType : int { None = -1, Train = 0, Barrel = 1, Color = 2, Refresh = 3 };
    static constexpr int kBoosterCount = 4;

    PropsType type = PropsType::None;
    int count = 0;

    GameProps() = default;
    GameProps(PropsType propsType, int propsCount) : type(propsType), count(propsCount) {}

    // The four boosters, None excluded.
    static bool IsBooster(PropsType propsType);
    static bool IsBooster(int propsType) { return IsBooster(static_cast<PropsType>(propsType)); }
    // "Train", "Barrel", "Color", "Refresh"; "None" for anything else.
    static const char* TypeName(PropsType propsType);

    // Compact JSON, members in declaration order.
    std::string ToJson() const;
    // The stored text of a stack; nothing when it is not a valid stack (bad JSON, a type
    // outside the boosters). A negative count reads as 0.
    static std::optional<GameProps> FromJson(std::string_view text);

    static const puzzle::JsonFields<GameProps>& Fields();
};

}  // namespace Vantrel
