// A runner icon: the competitor's country flag and runner look, with a label shown only on
// the player's own icon. Used by the competition popup's rows and the play scene's strip
// (through the "Competition/CompetitionIcon" template registered by CompetitionPopupLayout).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Vantrel {

class CompetitionIconHandler : public engine::Component {
public:
    static constexpr const char* kRunnerMe = "Competition/sprint_me";
    static constexpr const char* kRunnerOther = "Competition/sprint2";

    engine::Handle<engine::SpriteRenderer> countryObject;
    engine::Handle<engine::SpriteRenderer> countryRoundObject;
    engine::Handle<engine::SceneObject> textObject;

    // The flag shows only for a well-formed code with a flag sprite.
    void UpdateContent(const std::string& country, bool isMe);
    void UpdateText(bool isMe);
};

} // namespace Vantrel
