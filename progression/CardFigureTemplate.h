// The card figures: one object template per card, under the name the card table gives its
// figure ("CardPeople/Prefabs/Blue/Archer", "CardDinosaur/Meshes/Rex"). A figure is the card's
// picture on a "Body" that faces away from the viewer as a model is authored (the detail
// panel turns it round), with a ClipAnimator acting out a few motions as small moves of the
// picture; the other motion names fall back to "Idle". Registered with the popup's look.
#pragma once

#include <string>

#include "progression/CardBaseInfo.h"

namespace Vantrel {

class CardFigureTemplate {
public:
    static constexpr const char* kDefaultMotion = "Idle";

    static std::string TemplateName(const CardBaseInfo& card);
    // A template for every card of the table.
    static void RegisterAll();
};

}  // namespace Vantrel
