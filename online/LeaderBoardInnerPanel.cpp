/*
 * Shows one ranking view at a time, from the cache first and then from the server. loadData draws
 * cached rows or the loading image, then logs in; its callback either opens the name editor or
 * goes on to obtainLeaderBoardData, whose successful reply queues initLeaderBoardData. Rows are
 * read from LeaderBoardCache and not from the reply, so the cache must be filled by then. The two
 * static tab strings decide which view is meant throughout, and the callbacks hold the panel by a
 * handle they check, since it can be gone when they run.
 */
#include "online/LeaderBoardInnerPanel.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/MainThreadDispatcher.h"
#include "engine/tween/Tweens.h"
#include "framework/LogAndroidGridge.h"
#include "framework/ToastBridge.h"
#include "gameplay/PlaySceneServices.h"
#include "online/AccountServerTool.h"
#include "online/LeaderBoardCache.h"
#include "online/LeaderBoardContants.h"
#include "online/LeaderBoardPopupLayout.h"
#include "online/LeaderBoardServerTool.h"
#include "online/OnlineTools.h"
#include "online/PlayerInfoCache.h"
#include "shell/Scene.h"

namespace Vantrel {

namespace {

using Date = LeaderBoardContants::DateType;
using Locate = LeaderBoardContants::LocateType;

constexpr const char* kTag = LeaderBoardContants::TAG;
constexpr const char* kFuncClick = "lb_func_btn_click";
constexpr const char* kEditNameShow = "lb_edit_name_pop_show";
constexpr const char* kEditNameConfirm = "lb_edit_name_confirm";
constexpr const char* kWorldToday = "lb_world_today_query";
constexpr const char* kWorldTotal = "lb_world_total_query";
constexpr const char* kLocalToday = "lb_local_today_query";
constexpr const char* kLocalTotal = "lb_local_total_query";
constexpr float kRowOffset = 0.5f;

[[maybe_unused]] const bool kResets = engine::ProcessState::Register(&LeaderBoardInnerPanel::ResetView);

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active)
{
    if (object)
        object->SetActive(active);
}

void SetActive(const engine::Handle<engine::TextRenderer>& text, bool active)
{
    if (text)
        text->sceneObject()->SetActive(active);
}

// selectedScaleX is the tab's horizontal scale when selected; its negative mirrors the image
// otherwise. UpdateTabs passes 1 for today and -1 for all time, so both tabs share one sign: 1 and
// 1 with today selected, -1 and -1 with all time.
void LookOfDateTab(const engine::Handle<engine::SceneObject>& tab, bool selected, float selectedScaleX)
{
    if (!tab)
        return;
    if (auto* image = tab->GetComponent<engine::SpriteRenderer>())
        image->SetSprite(selected ? LeaderBoardInnerPanel::kDateOn : LeaderBoardInnerPanel::kDateOff);
    const float x = selected ? selectedScaleX : -selectedScaleX;
    tab->transform().SetLocalScale({ x, 1, 1 });
}

} // namespace

void LeaderBoardInnerPanel::ResetView()
{
    curLocateType = Locate::GLOBAL;
    curDateType = Date::TODAY;
}

LeaderBoardInnerPanel::LeaderBoardInnerPanel()
{
    Answer("onClickRetry", [this] { onClickRetry(); });
    Answer("onClickConfirmName", [this] { onClickConfirmName(); });
}

AccountServerTool& LeaderBoardInnerPanel::Account() { return OnlineTools::On<AccountServerTool>(*sceneObject()); }

LeaderBoardServerTool& LeaderBoardInnerPanel::Rankings()
{
    return OnlineTools::On<LeaderBoardServerTool>(*sceneObject());
}

// The boards stay hidden until initLeaderBoardData fills them; with cached rows that happens
// inside loadData, in the same call. The tabs are redrawn because the chosen view outlives the
// panel.
void LeaderBoardInnerPanel::OnEnable()
{
    PlaySceneServices::StatsEvent(kFuncClick);
    SetActive(localBoard, false);
    SetActive(rankPanel, false);
    UpdateTabs();
    loadData();
}

void LeaderBoardInnerPanel::OnDisable()
{
    LogAndroidGridge::d(true, "Lb", "LeaderBoardInnerPanel OnDisable");
    // An editor left open would otherwise still show at the next OnEnable, which does not close
    // it.
    ShowEditor(false);
}

bool LeaderBoardInnerPanel::HasCachedList() const
{
    return LeaderBoardCache::INSTANCE().getTargetUserRanks(curDateType, curLocateType) != nullptr;
}

void LeaderBoardInnerPanel::loadData()
{
    ClearRows();
    ShowError(false);
    // Taken once, before the login, and passed along: it tells whether rows are already on screen,
    // so that a later failure stays quiet instead of putting the error over them.
    const bool refresh = HasCachedList();
    if (refresh)
        initLeaderBoardData();
    else
        ShowLoading();
    engine::Handle<LeaderBoardInnerPanel> self(this);
    Account().autoLogin([self, refresh](bool ok) {
        LogAndroidGridge::d(true, kTag, std::string("autoLogin result ") + (ok ? "true" : "false"));
        if (!self)
            return;
        if (!ok) {
            if (!refresh) self->FailLoading();
            return;
        }
        // Without a user name the load pauses at the editor; onClickConfirmName resumes it with
        // the fetch.
        if (PlayerInfoCache::INSTANCE().HasEditUserName()) {
            self->obtainLeaderBoardData(refresh);
            return;
        }
        self->ShowEditor(true);
        PlaySceneServices::StatsEvent(kEditNameShow);
    });
}

void LeaderBoardInnerPanel::onClickRetry()
{
    // Set before loadData, which clears it again when cached rows can be drawn at once.
    retrying_ = true;
    loadData();
}

// A failed login and a failed fetch both end here, but only when there were no cached rows to
// show. Clearing the flag limits the toast to one per retry.
void LeaderBoardInnerPanel::FailLoading()
{
    HideLoading();
    ShowError(true);
    if (retrying_) ToastBridge::showToast(kRetryFailedToast);
    retrying_ = false;
}

void LeaderBoardInnerPanel::obtainLeaderBoardData(bool hasDataNow)
{
    LogAndroidGridge::d(true, kTag, "obtainLeaderBoardData " + curLocateType + " " + curDateType);
    engine::Handle<LeaderBoardInnerPanel> self(this);
    Rankings().GetRanking(curDateType, curLocateType,
        [self, hasDataNow](const std::string& dateType, const std::string& locateType, bool ok) {
            LogAndroidGridge::d(true, kTag, std::string("GetRanking result ") + (ok ? "true" : "false"));
            // Say the daily view was asked for and the player taps all time before the reply.
            // "daily" no longer matches "total", so the reply draws nothing and its failure shows
            // no error; the tap has started a load of its own.
            if (!self || dateType != curDateType || locateType != curLocateType)
                return;
            if (ok) {
                engine::MainThreadDispatcher::Enqueue([self] {
                    if (self)
                        self->initLeaderBoardData();
                });
                return;
            }
            if (!hasDataNow) self->FailLoading();
        });
}

// Runs both for cached rows in loadData and after a reply, so it has to clear the rows an earlier
// run drew. A view without a list ends up with no rows.
void LeaderBoardInnerPanel::initLeaderBoardData()
{
    retrying_ = false;
    HideLoading();
    LeaderBoardCache& cache = LeaderBoardCache::INSTANCE();
    SetActive(localBoard, true);
    for (const auto* caption : { &countryText, &countryUnselectText }) {
        if (*caption)
            (*caption)->SetText(LeaderBoardItem::PlainName(cache.getCountryName()));
    }
    SetActive(rankPanel, true);
    ClearRows();
    userDatas.clear();
    if (const LeaderBoardCache::RankList* list = cache.getTargetUserRanks(curDateType, curLocateType)) {
        if (myLeaderBoardItem)
            myLeaderBoardItem->sceneObject()->SetActive(false);
        // The own row goes first and is added only along with a list, so 50 cached entries make 51
        // rows. A rank of 0 is shown as "-".
        const LeaderBoardCache::RankRow own = cache.getTargetMyRank(curDateType, curLocateType);
        LeaderBoardRowData me;
        me.userName = PlayerInfoCache::INSTANCE().UserName();
        me.score = own ? own->score : 0;
        me.order = own ? own->ranking : 0;
        me.countryIso = cache.GetMyCountryIso();
        me.isMe = true;
        userDatas.push_back(me);
        for (const UserRankEntity& entry : *list)
            userDatas.push_back({ entry.ranking, -1, entry.username, entry.score, entry.countryIso, false });
    }
    LogAndroidGridge::d(true, kTag, "initLeaderBoardData rows " + std::to_string(userDatas.size()));
    BuildRows();
}

// The idle rows stay in the pool for the next rebuild rather than being destroyed and made
// again from the template.
void LeaderBoardInnerPanel::ClearRows()
{
    if (myLeaderBoardItem)
        myLeaderBoardItem->sceneObject()->SetActive(false);
    for (const engine::Handle<LeaderBoardItem>& row : rowViews) {
        if (row)
            leaderBoardItemViewPool.Return(*row);
    }
    rowViews.clear();
}

void LeaderBoardInnerPanel::BuildRows()
{
    if (!scrollContent)
        return;
    for (std::size_t r = 0; r < userDatas.size(); ++r) {
        LeaderBoardItem* row = leaderBoardItemViewPool.Take(*scrollContent);
        if (!row)
            return;
        engine::SceneObject* object = row->sceneObject();
        object->SetActive(true);
        if (object->transform().parent() != &scrollContent->transform())
            object->transform().SetParent(&scrollContent->transform(), false);
        // Rows hang downwards from the content's origin: row 0 at y -0.5, row 1 at -1.5, row 2 at
        // -2.5. Three rows make a content length of 3.
        object->transform().SetLocalPosition({ 0, -(kRowStep * static_cast<float>(r) + kRowOffset), 0 });
        row->initItemData(static_cast<int>(r), userDatas[r]);
        rowViews.emplace_back(row);
    }
    if (scrollView)
        scrollView->SetContentLength(kRowStep * static_cast<float>(userDatas.size()));
}

bool LeaderBoardInnerPanel::ArrangeRows(float contentOffset)
{
    if (rowViews.empty() || !rowViews.front())
        return false;
    LeaderBoardItem& first = *rowViews.front();
    // With row 0 at y -0.5, an offset of 2.6 gives 2.1, above the limit of 2, and the row is
    // recycled. Row 1 at -1.5 then gives 1.1 and stays; scrolled back to 2.4 it gives 0.9, below
    // 1, and as its rawNum is above 0, earlier rows are wanted.
    const float above = contentOffset + first.sceneObject()->transform().localPosition().y;
    if (above > kRecycleAbove) {
        leaderBoardItemViewPool.Return(first);
        rowViews.pop_front();
        return true;
    }
    return above < kRefillBelow && first.rawNum > 0;
}

void LeaderBoardInnerPanel::ShowError(bool shown)
{
    SetActive(errorText, shown);
    SetActive(retryButton, shown);
}

void LeaderBoardInnerPanel::ShowLoading()
{
    isLoading = true;
    SetActive(loadingImg, true);
    SetActive(loadingText, false);
}

// Does nothing unless ShowLoading ran before, so callers need not check.
void LeaderBoardInnerPanel::HideLoading()
{
    if (!isLoading)
        return;
    isLoading = false;
    if (loadingImg)
        engine::Tweens::Complete(*loadingImg);
    SetActive(loadingImg, false);
    SetActive(loadingText, false);
}

void LeaderBoardInnerPanel::ShowEditor(bool shown) { SetActive(editNamePopup, shown); }

void LeaderBoardInnerPanel::UpdateTabs()
{
    const bool today = curDateType == Date::TODAY;
    LookOfDateTab(todayBtn, today, 1.0f);
    LookOfDateTab(totalBtn, !today, -1.0f);
    const bool country = curLocateType == Locate::COUNTRY;
    SetActive(countryImageObj, country);
    SetActive(countryText, country);
    SetActive(countryUnselectText, !country);
    SetActive(worldImageObj, !country);
    SetActive(worldText, !country);
    SetActive(worldUnselectText, country);
}

void LeaderBoardInnerPanel::ReportView()
{
    const bool today = curDateType == Date::TODAY;
    if (curLocateType == Locate::GLOBAL)
        PlaySceneServices::StatsEvent(today ? kWorldToday : kWorldTotal);
    else
        PlaySceneServices::StatsEvent(today ? kLocalToday : kLocalTotal);
}

// The field is one of the two static tab strings. It is written first because UpdateTabs,
// ReportView and loadData all read it; a tap on the tab already chosen stops before any event or
// request.
void LeaderBoardInnerPanel::SwitchTo(std::string& field, const char* value)
{
    if (field == value)
        return;
    field = value;
    UpdateTabs();
    ReportView();
    loadData();
}

void LeaderBoardInnerPanel::onClickDaliy() { SwitchTo(curDateType, Date::TODAY); }
void LeaderBoardInnerPanel::onClickTotal() { SwitchTo(curDateType, Date::TOTAL); }
void LeaderBoardInnerPanel::onClickLocateCountry() { SwitchTo(curLocateType, Locate::COUNTRY); }
void LeaderBoardInnerPanel::onClickLocateWorld() { SwitchTo(curLocateType, Locate::GLOBAL); }

void LeaderBoardInnerPanel::onClickClose() { Scene::ClosePopup(kPopupName, false); }

void LeaderBoardInnerPanel::onEndEditName(const std::string& text) { newName = text; }

void LeaderBoardInnerPanel::onClickConfirmName()
{
    if (!newName || newName->empty()) {
        ToastBridge::showToast(kEmptyNameToast);
        return;
    }
    ShowEditor(false);
    // The account sends nothing and never answers once the session is over: say so instead
    // of waiting for it.
    if (!PlayerInfoCache::INSTANCE().isLogin()) {
        ToastBridge::showToast(kSessionEndedToast);
        // Cached rows stay up without an error; only a view that has none gets the error and the
        // retry button.
        ShowError(!HasCachedList());
        return;
    }
    PlaySceneServices::StatsEvent(kEditNameConfirm);
    engine::Handle<LeaderBoardInnerPanel> self(this);
    // The result is ignored: the ranking is fetched whether or not the new name was accepted. The
    // cache is asked again at that moment, as its content may have changed while waiting.
    Account().EditName(*newName, [self](bool) {
        if (self)
            self->obtainLeaderBoardData(self->HasCachedList());
    });
}

} // namespace Vantrel
