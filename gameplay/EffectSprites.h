// The pictures of the in-game effects that the engine's built-in art does not carry: the
// new-best picture and the pointing hand of the magic-block lesson. Painted on first use under
// the names the effect templates ask for; the play screens register them at start-up.
#pragma once

namespace Vantrel {

class EffectSprites {
public:
    static constexpr const char* kNewBest = "txt_newbest";
    static constexpr const char* kHand = "icon_hand";

    static void Register();
};

}  // namespace Vantrel
