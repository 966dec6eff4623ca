// What the play scene needs of subsystems that sit above the gameplay or are not built yet:
// the booster bar, the first-game tutorial, the daily check-in popup, the competition strip,
// the online tools (login, ranking preload), the floating reward box, the wallet's change
// callback, the network state, the banner's height, the native statistics channel and the quests button's badge. Each
// call goes through a replaceable function; until a subsystem installs its own the default
// does nothing and says so once in the log. The defaults answer: offline, no tutorial page,
// check-in already shown, login failed, no competition, no banner. The tutorial's absence
// means the first game is a normal new game. Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Vantrel {

class Tavlor;

class PlaySceneServices {
public:
    // One opponent of the competition in play: country code and simulated score.
    struct CompetitionRunner {
        std::string country;
        int score = 0;
    };
    // The competition in play at one second of the game, as the strip draws it.
    struct CompetitionView {
        int topScore = 0;
        std::vector<CompetitionRunner> runners;
        std::string playerCountry;
    };

    struct Hooks {
        // Booster bar: refresh every button; restore the train button after the tutorial.
        std::function<void()> refreshBoosters;
        std::function<void()> restoreTrainButton;
        // A booster button pressed (the booster's integer value); a board cell released with
        // that booster armed, before the board handles it.
        std::function<void(int type)> processPropsClick;
        std::function<void(void* tile, int type)> boardTouchBefore;
        // First-game tutorial: prepare the page for the controller (false: no tutorial is
        // built, so the first game is a normal one); whether its page shows; the skip event;
        // the step setter.
        std::function<bool(Tavlor& tavlor)> setupTutorial;
        std::function<bool()> isTutorialActive;
        std::function<int(std::function<void()> onSkip)> subscribeTutorialSkip;
        std::function<void(int token)> unsubscribeTutorialSkip;
        std::function<void(int step)> setTutorialStep;
        // Daily check-in popup: shown today; record today as shown.
        std::function<bool()> isCheckInShownToday;
        std::function<void()> recordCheckInShown;
        // Network and online tools.
        std::function<bool()> isOnline;
        std::function<void(std::function<void(bool)> done)> autoLogin;
        std::function<void()> preloadRankings;
        // Competition strip: request a competition for the new game (done(true) shows the
        // strip); hide the strip.
        std::function<void(std::function<void(bool)> done)> startCompetition;
        std::function<void()> hideCompetition;
        // The competition in play at that second (none: no competition); its top score raised
        // to the player's; one runner icon of the strip drawn with a country and whose it is.
        std::function<std::optional<CompetitionView>(int second)> competitionView;
        std::function<void(int score)> raiseCompetitionTopScore;
        std::function<void(engine::SceneObject& icon, const std::string& country, bool isMe)> updateCompetitionIcon;
        // The banner's height in pixels (0: no banner).
        std::function<int()> bannerHeightInPixel;
        // Floating reward box closed without its ad; wallet change listener.
        std::function<void()> closeFloatingReward;
        std::function<int(std::function<void()> onChanged)> subscribeWallet;
        std::function<void(int token)> unsubscribeWallet;
        // Native statistics channel.
        std::function<void(const std::string& name)> statsEvent;
        // The quests button of the pause and result popups, made: the quests add its badge.
        std::function<void(engine::SceneObject& button)> dressQuestButton;
    };

    static void Install(Hooks hooks);
    static void Reset();

    static void RefreshBoosters();
    static void RestoreTrainButton();
    static void ProcessPropsClick(int type);
    static void BoardTouchBefore(void* tile, int type);
    static bool SetupTutorial(Tavlor& tavlor);
    static bool IsTutorialActive();
    static int SubscribeTutorialSkip(std::function<void()> onSkip);
    static void UnsubscribeTutorialSkip(int token);
    static void SetTutorialStep(int step);
    static bool IsCheckInShownToday();
    static void RecordCheckInShown();
    static bool IsOnline();
    static void AutoLogin(std::function<void(bool)> done);
    static void PreloadRankings();
    static void StartCompetition(std::function<void(bool)> done);
    static void HideCompetition();
    static std::optional<CompetitionView> GetCompetitionView(int second);
    static void RaiseCompetitionTopScore(int score);
    static void UpdateCompetitionIcon(engine::SceneObject& icon, const std::string& country, bool isMe);
    static int BannerHeightInPixel();
    static void CloseFloatingReward();
    static int SubscribeWallet(std::function<void()> onChanged);
    static void UnsubscribeWallet(int token);
    static void StatsEvent(const std::string& name);
    static void DressQuestButton(engine::SceneObject& button);
};

}  // namespace Vantrel
