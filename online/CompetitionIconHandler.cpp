/*
 * Sets the sprites and label of a runner icon, leaving out whichever parts have no object
 * attached.
 */
#include "online/CompetitionIconHandler.h"

#include <optional>

#include "engine/render/Sprites.h"
#include "online/CountryFlag.h"

namespace Vantrel {

void CompetitionIconHandler::UpdateContent(const std::string& country, bool isMe)
{
    if (countryObject) {
        std::optional<std::string> flag = CountryFlag::SpritePath(country);
        // A well-formed code can still lack a sprite; clearing the path here hides the flag object
        // instead of giving it a missing sprite.
        if (flag && !engine::Sprites::Exists(*flag))
            flag.reset();
        countryObject->sceneObject()->SetActive(flag.has_value());
        if (flag)
            countryObject->SetSprite(*flag);
    }
    if (countryRoundObject)
        countryRoundObject->SetSprite(isMe ? kRunnerMe : kRunnerOther);
}

void CompetitionIconHandler::UpdateText(bool isMe)
{
    if (textObject)
        textObject->SetActive(isMe);
}

} // namespace Vantrel
