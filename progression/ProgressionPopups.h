// Registers the progression's popups with the screen catalogue ("CheckInPopup",
// "CheckInRewardPopup", "CardCollectionPopup", "QuestPopup", "QuestRewardPopup") and the
// reward icons under the names the rewards ask for. ProgressionHooks calls Register once at start-up, before the boot builds
// the screens.
#pragma once

namespace Vantrel {

class ProgressionPopups {
public:
    static void Register();
    static void RegisterRewardIcons();
};

}  // namespace Vantrel
