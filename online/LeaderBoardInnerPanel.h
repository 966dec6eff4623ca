// The panel of "LeaderBoardPopup": one view of the leaderboard cache at a time, chosen by the
// period tabs (today, all time) and the scope tabs (world, the player's country). Each opening
// shows the cached rows at once when there are some, logs the device in, asks for a user name
// the first time, and fetches the view; a reply for a view the player has left is dropped.
// The tab state lasts the whole run. The name editor closes with a message when the session
// ended before the confirm. Rows come from the pool and go back to it on each rebuild.
// Main thread; the rebuild after a reply runs one frame later.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputField.h"
#include "engine/input/ScrollableArea.h"
#include "engine/render/TextRenderer.h"
#include "online/LeaderBoardItem.h"
#include "online/LeaderBoardObjectPool.h"
#include "online/LeaderBoardRowData.h"

namespace Vantrel {

class AccountServerTool;
class LeaderBoardServerTool;

class LeaderBoardInnerPanel : public engine::Component {
public:
    static constexpr const char* kPopupName = "LeaderBoardPopup";
    static constexpr const char* kEmptyNameToast = "Name can't be empty";
    static constexpr const char* kSessionEndedToast = "Your session ended, please try again";
    static constexpr const char* kRetryFailedToast = "Still no connection to the leaderboard, please try again later";
    static constexpr const char* kDateOn = "Image/leaderboard/lb_date_on";
    static constexpr const char* kDateOff = "Image/leaderboard/lb_date_off";
    static constexpr const char* kLocalOn = "Image/leaderboard/lb_local_btn_on";
    // Rows are 100 design pixels apart.
    static constexpr float kRowStep = 1.0f;
    // How far above the view's top the first row may scroll before it is recycled, and below
    // which the rows before it are wanted back.
    static constexpr float kRecycleAbove = 2.0f * kRowStep;
    static constexpr float kRefillBelow = kRowStep;

    LeaderBoardObjectPool leaderBoardItemViewPool;
    // The own row as a separate item; kept hidden, the own row is the list's first.
    engine::Handle<LeaderBoardItem> myLeaderBoardItem;

    engine::Handle<engine::SceneObject> loadingImg, loadingText, errorText, retryButton, editNamePopup;
    engine::Handle<engine::InputField> editNameInput;
    engine::Handle<engine::SceneObject> scrollContent, worldImageObj, countryImageObj, localBoard, rankPanel;
    engine::Handle<engine::ScrollableArea> scrollView;
    engine::Handle<engine::SceneObject> todayBtn, totalBtn;
    engine::Handle<engine::TextRenderer> countryText, countryUnselectText, worldText, worldUnselectText;
    std::optional<std::string> newName;
    std::vector<LeaderBoardRowData> userDatas;
    std::list<engine::Handle<LeaderBoardItem>> rowViews;
    bool isLoading = false;

    // The view lasts the whole run, so the popup opens again where it was left.
    static inline std::string curLocateType = "global";
    static inline std::string curDateType = "daily";
    static void ResetView();

    LeaderBoardInnerPanel();

    void OnEnable() override;
    void OnDisable() override;

    void loadData();
    // RETRY: loads again, and a failure this time is said in a toast as well as by the error.
    void onClickRetry();
    void onClickDaliy();
    void onClickTotal();
    void onClickLocateCountry();
    void onClickLocateWorld();
    void onClickClose();
    void onEndEditName(const std::string& text);
    void onClickConfirmName();
    // The scroll recycler: with the content scrolled up by `contentOffset`, puts the first row
    // back in the pool once it is well above the view (true), or tells whether rows before
    // the first one are wanted (the first row is near the top and is not row 0).
    bool ArrangeRows(float contentOffset);

private:
    AccountServerTool& Account();
    LeaderBoardServerTool& Rankings();
    bool HasCachedList() const;
    void obtainLeaderBoardData(bool hasDataNow);
    void initLeaderBoardData();
    void ClearRows();
    void BuildRows();
    void ShowError(bool shown);
    // The load failed with nothing to show: the error, and after a retry a toast.
    void FailLoading();
    void ShowLoading();
    void HideLoading();
    void ShowEditor(bool shown);
    void UpdateTabs();
    void ReportView();
    void SwitchTo(std::string& field, const char* value);

    bool retrying_ = false;
};

} // namespace Vantrel
