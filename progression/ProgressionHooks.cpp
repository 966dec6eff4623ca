/*
 * Connects this subsystem to the service seams by filling hook structs with functions and small
 * lambdas and passing each to its Install. Nearly all of the work happens later, when a hook is
 * called. The wallet and the quests are built by AddFrameworkComponents, which is handed to Module
 * as a callback.
 */
#include "progression/ProgressionHooks.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Context.h"
#include "framework/Module.h"
#include "framework/ProgressionServices.h"
#include "gameplay/PlaySceneServices.h"
#include "gameplay/PropsRewardServices.h"
#include "gameplay/ResultPopupServices.h"
#include "gameplay/TavlorServices.h"
#include "progression/AdItemLayout.h"
#include "progression/AdRewardManager.h"
#include "progression/PursewellContext.h"
#include "progression/QuestBannerButton.h"
#include "progression/QuestBannerHandler.h"
#include "progression/QuestManager.h"
#include "progression/TLQuest.h"
#include "progression/TLQuestEvents.h"
#include "progression/TLQuestTable.h"
#include "progression/Wallet.h"
#include "puzzle/board/BlockServices.h"
#include "progression/BoxRewardHandler.h"
#include "progression/CardBoardPopup.h"
#include "progression/CheckInHelper.h"
#include "progression/ProgressionPopups.h"
#include "progression/QuestPopupHandler.h"
#include "shell/Scene.h"

namespace Vantrel {
namespace {

constexpr const char* kQuestHolderName = "Quests";

// The wallet and the quests live on the framework's template object, so they outlast every
// scene; a lent shape whose time ran out while the app was closed leaves at once.
void AddFrameworkComponents(engine::SceneObject& holder)
{
    // The definitions are loaded before the component exists, because its constructor takes them
    // and its Awake builds the wallet from them.
    holder.AddComponent<PursewellContext>(PursewellContext::LoadDefinitions());
    engine::SceneObject* quests = engine::World::Create(kQuestHolderName, &holder);
    quests->AddComponent<Quest::QuestManager>();
    quests->AddComponent<QuestBannerHandler>();
    // The quests go onto the same holder as the manager and the banner handler, which are added
    // first.
    TLQuestTable::MakeQuests(*quests);
    TLQuest::CheckExpireTime();
}

void ForEachRewardQuest(const puzzle::BlockServices::QuestVisitor& visit)
{
    // Quests that offer no reward interface are skipped, and a visitor that returns false ends the
    // walk early.
    for (Quest::Quest* registered : Quest::QuestManager::Quests()) {
        puzzle::IRewardQuest* quest = registered->AsRewardQuest();
        if (quest && !visit(*quest))
            return;
    }
}

bool SellsThroughGoogle()
{
    // The cast gives null when there is no context or one of another class; Google is then
    // assumed, the same default storeType uses without a platform.
    const auto* pursewell = dynamic_cast<const PursewellContext*>(Context::Pursewell());
    const PlatformContext::StoreType store = pursewell ? pursewell->storeType() : PlatformContext::StoreType::GoogleStore;
    return store == PlatformContext::StoreType::GoogleStore;
}

void InstallWalletHooks()
{
    ProgressionServices::Install({ [](const std::string& itemId, int count, const std::string& where) {
                                      Wallet::Gain(itemId, count, where);
                                  },
                                   [] { return Wallet::Save(); } });
    ProgressionServices::InstallItemLookup([](const std::string& itemId) { return Wallet::Get(itemId) != nullptr; });
    // PlaySceneServices gets three partial installs: wallet here, quest button and rewards below.
    // Each sets different members, so the result depends on Install keeping the entries that a
    // later call leaves empty. The same holds for TavlorServices and ResultPopupServices, which
    // get two each.
    PlaySceneServices::Hooks scene;
    scene.subscribeWallet = [](std::function<void()> onChanged) {
        // The wallet reports the item and a number, but the scene's listener takes no arguments,
        // so this wrapper drops both. The returned token is what unsubscribeWallet needs later.
        return Wallet::SubscribeItemChanged([onChanged = std::move(onChanged)](const InventoryItem&, int) {
            if (onChanged)
                onChanged();
        });
    };
    scene.unsubscribeWallet = [](int token) { Wallet::UnsubscribeItemChanged(token); };
    PlaySceneServices::Install(std::move(scene));
    ResultPopupServices::Hooks result;
    result.isGoogleStore = SellsThroughGoogle;
    ResultPopupServices::Install(std::move(result));
}

void InstallQuestHooks()
{
    TLQuestEvents::Connect();
    puzzle::BlockServices::Hooks blocks;
    blocks.forEachQuest = ForEachRewardQuest;
    puzzle::BlockServices::Install(std::move(blocks));
    TavlorServices::Hooks tavlor;
    // Lets the controller repeat the expiry check that AddFrameworkComponents makes once at
    // creation.
    tavlor.expireTimedRewards = TLQuest::CheckExpireTime;
    TavlorServices::Install(std::move(tavlor));
    PlaySceneServices::Hooks scene;
    scene.dressQuestButton = [](engine::SceneObject& button) { QuestBannerButton::Dress(button); };
    PlaySceneServices::Install(std::move(scene));
}

// The daily check-in, the floating reward box and the card collection.
void InstallRewardHooks()
{
    PlaySceneServices::Hooks scene;
    scene.isCheckInShownToday = CheckInHelper::isCheckInPopupShowToday;
    scene.recordCheckInShown = CheckInHelper::saveCheckInPopShowTime;
    scene.closeFloatingReward = BoxRewardHandler::Close;
    PlaySceneServices::Install(std::move(scene));
    TavlorServices::Hooks controller;
    controller.showFloatingReward = BoxRewardHandler::Show;
    TavlorServices::Install(std::move(controller));
    ResultPopupServices::Hooks result;
    // The popup name is looked up when the hook runs, so it does not matter that
    // ProgressionPopups::Register comes after this in Install.
    result.openCardCollection = [] { Scene::ShowPopup(CardBoardPopup::kPopupName); };
    result.openQuests = [] { Scene::ShowPopup(QuestPopupHandler::kPopupName); };
    ResultPopupServices::Install(std::move(result));
}

} // namespace

void ProgressionHooks::Install() {
    PropsRewardServices::Hooks props;
    props.hasRemainingRewardPropTimes = AdRewardManager::HasRemainingRewardPropTimes;
    props.recordRewardPropTime = AdRewardManager::IncreaseRewardPropTimes;
    // Both ad hooks call TavlorServices at the time of use, so its own hooks need not be filled
    // yet. The second argument of ShowRewardAd is left empty here.
    props.canShowRewardAd = [] { return TavlorServices::CanShowRewardAd(); };
    props.showRewardAd = [](std::function<void()> onEarned) { TavlorServices::ShowRewardAd(std::move(onEarned), {}); };
    PropsRewardServices::Install(std::move(props));
    AdItemLayout::Register();
    InstallWalletHooks();
    InstallQuestHooks();
    // Only the function is passed: the wallet and the quests come into being when it is called
    // with a holder object.
    Module::AddComponents("WalletAndQuests", AddFrameworkComponents);
    InstallRewardHooks();
    ProgressionPopups::Register();
}

}  // namespace Vantrel
