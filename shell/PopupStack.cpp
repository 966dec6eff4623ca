/*
 * Runs the stack of open popups: Show pushes an entry and starts a routine that places, activates
 * and animates it, and Close pops the top entry and starts one that hides it and then starts a
 * queued follower. The stack changes at once, while the visible work is spread over frames. Two
 * guards record running shows and closes, and Close is refused while either is active. Objects are
 * held by handle and checked again after each wait, since a popup may be destroyed meanwhile.
 * Curtains and cameras are reached through the stage.
 */
#include "shell/PopupStack.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Veil.h"
#include "framework/LogAndroidGridge.h"
#include "framework/TaskManager.h"
#include "shell/AdsShellServices.h"
#include "shell/IAnimationHandler.h"
#include "shell/ScreenRegistry.h"

namespace Vantrel {
namespace {

using engine::SceneObject;
using engine::SendOptions;

constexpr const char* kSceneTag = "kvz";
constexpr const char* kShowTag = "leaderboard";
// Depth between a popup's camera and its dimming veil.
constexpr float kDimBelowCamera = 0.01f;
// A popup's UI canvases draw just above its own camera, under any popup stacked on it.
constexpr float kCanvasAboveCamera = 0.5f;

// One state for the whole process. Show and Close keep currentPopup in step with the root of the
// top entry.
struct StackState {
    std::vector<PopupItem> stack;  // top last
    engine::Handle<SceneObject> currentPopup;
    bool isPopupClosing = false;
    int showAnimationCount = 0;
};

// Not owned; while it is null, popups still open and close, but without curtains, camera depths or
// dimming.
PopupStage* stage = nullptr;

void SetCurtainOf(SceneObject* popup, bool isOn) {
    if (stage) stage->SetCurtain(popup, isOn);
}

StackState& State() {
    static StackState state;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register([] { State() = StackState(); });
    return state;
}

// Counts one running show for as long as it runs, also when its routine is dropped midway,
// so a stopped runner cannot leave every later close refused.
class ShowCount {
public:
    ShowCount() { ++State().showAnimationCount; }
    ~ShowCount() { Release(); }
    ShowCount(const ShowCount&) = delete;
    ShowCount& operator=(const ShowCount&) = delete;
    void Release() {
        if (released_) return;
        released_ = true;
        --State().showAnimationCount;
    }

private:
    // Set by the first Release, so the destructor that follows an early one does not lower the
    // count twice.
    bool released_ = false;
};

// The same for the one close that may run.
class ClosingFlag {
public:
    ClosingFlag() { State().isPopupClosing = true; }
    ~ClosingFlag() { Release(); }
    ClosingFlag(const ClosingFlag&) = delete;
    ClosingFlag& operator=(const ClosingFlag&) = delete;
    void Release() {
        if (released_) return;
        released_ = true;
        State().isPopupClosing = false;
    }

private:
    // After an early Release a callback may start another close; without this, the destructor of
    // the first would clear the flag of the second.
    bool released_ = false;
};

std::string NameOf(const SceneObject* object) { return object ? object->name() : "null"; }

// Without an argument the "OnEnterPopup" handler receives the popup's own root.
std::any EnterArgument(const std::any& param, SceneObject* root) {
    return param.has_value() ? param : std::any(root);
}

}  // namespace

void PopupStack::SetStage(PopupStage* newStage) { stage = newStage; }

// Null for an empty stack, and also when the top entry's object is gone.
SceneObject* PopupStack::TopPopup() {
    const auto& stack = State().stack;
    return stack.empty() ? nullptr : stack.back().popup.get();
}

SceneObject* PopupStack::CurrentPopup() { return State().currentPopup.get(); }
bool PopupStack::IsPopupClosing() { return State().isPopupClosing; }
int PopupStack::PopupShowAnimationCount() { return State().showAnimationCount; }

bool PopupStack::OnStack(const SceneObject* popup) {
    for (const PopupItem& item : State().stack) {
        if (item.popup.get() == popup) return true;
    }
    return false;
}

bool PopupStack::IsOpen(std::string_view popupName) {
    for (const PopupItem& item : State().stack) {
        if (item.popup && item.popup->name() == popupName) return true;
    }
    return false;
}

std::vector<SceneObject*> PopupStack::Popups() {
    std::vector<SceneObject*> popups;
    const auto& stack = State().stack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (it->popup) popups.push_back(it->popup.get());
    }
    return popups;
}

bool PopupStack::Show(std::string_view popupName, std::any param, PopupItem::Callback onClose) {
    SceneObject* popup = ScreenRegistry::Lookup(ScreenKind::Popup, popupName, "Scene.ShowPopup");
    if (!popup) return false;
    StackState& state = State();
    state.currentPopup = popup;
    // Read before the push; afterwards the top would be the new popup itself.
    SceneObject* prev = TopPopup();
    state.stack.emplace_back(popup, param, std::move(onClose));
    LogAndroidGridge::d(true, kSceneTag, "ShowPopup:" + popup->name() + ";prevPopup = " + NameOf(prev));
    // Marks the entry as started, so the end of a later close does not take it for a waiting
    // follower and show it again.
    state.stack.back().hasShown = true;
    StartShow(popup, std::move(param), prev);
    LogAndroidGridge::d(true, kSceneTag, "ShowPopupInternal");
    if (stage) stage->PopupOpened();
    return true;
}

void PopupStack::StartShow(SceneObject* popup, std::any param, SceneObject* prev) {
    TaskManager::StartCoroutine(CoShowPopupInternal(popup, std::move(param), prev));
}

// Gives each popup a depth band one unit above the one below. With a base depth of 10, the first
// popup has its veil at 9.99, camera at 10 and canvases at 10.5; the second has 10.99, 11 and
// 11.5, so its veil covers the whole first popup.
void PopupStack::PlaceAbove(SceneObject& popup, SceneObject* prev) {
    if (!stage) return;
    engine::Camera* cam = stage->CameraOf(&popup);
    if (prev) {
        engine::Camera* prevCam = stage->CameraOf(prev);
        if (cam && prevCam) cam->SetDepth(prevCam->depth() + 1.0f);
        stage->SetCurtain(prev, true);
        // Only the top popup keeps its veil, otherwise the scene would darken further with every
        // popup opened.
        SetDim(prev, false);
    } else {
        if (cam) cam->SetDepth(ScreenRegistry::popupBaseDepth());
        stage->SetSceneLayerCurtains(true);
    }
    if (cam) {
        for (engine::Canvas* canvas : popup.GetComponentsInChildren<engine::Canvas>(true)) {
            canvas->SetDepth(cam->depth() + kCanvasAboveCamera);
        }
    }
    // Comes after the camera has its new depth, because the veil's depth is worked out from it.
    SetDim(&popup, true);
}

void PopupStack::SetDim(SceneObject* popup, bool on) {
    engine::Transform* child = popup && stage ? popup->transform().Find(PopupStage::kDimChildName) : nullptr;
    if (!child) return;
    engine::SceneObject* dim = child->sceneObject();
    const engine::Camera* cam = stage->CameraOf(popup);
    auto* veil = dim->GetComponent<engine::Veil>();
    // Just under the popup's own camera: everything drawn before it, and nothing of it, darkens.
    if (veil && cam) veil->SetDepth(cam->depth() - kDimBelowCamera);
    dim->SetActive(on);
}

// Takes handles, not pointers: the routine can outlive both popups while it waits for the
// animation.
engine::Routine PopupStack::CoShowPopupInternal(engine::Handle<SceneObject> popup, std::any param,
                                                engine::Handle<SceneObject> prev) {
    const std::string name = NameOf(popup.get());
    LogAndroidGridge::d(true, kShowTag, "CoShowPopupInternal: PopupShowAnimationCount++" + name);
    ShowCount running;
    if (!popup) co_return;
    // Depths and curtains are settled before the popup becomes active, so it does not appear in
    // its old place first.
    PlaceAbove(*popup, prev.get());
    popup->SetActive(true);
    popup->SendMessage("DoDataExchange", {}, SendOptions::RequireReceiver);
    popup->SendMessage("OnEnterPopup", EnterArgument(param, popup.get()), SendOptions::RequireReceiver);
    // Checked again because a handler of the messages above may have destroyed the popup.
    if (IAnimationHandler* animation = popup ? popup->GetComponent<IAnimationHandler>() : nullptr) {
        co_await animation->CoShowAnimation();
    }
    // A popup shown meanwhile on top of this one keeps this one's curtain on.
    if (popup && CurrentPopup() == popup.get()) SetCurtainOf(popup.get(), false);
    // Ends the count before "OnDidEnterPopup", so that a handler may close the popup straight away
    // without being refused by this show.
    running.Release();
    LogAndroidGridge::d(true, kShowTag, "CoShowPopupInternal:PopupShowAnimationCount-- " + name);
    if (popup) popup->SendMessage("OnDidEnterPopup");
    AdsShellServices::PageView(name);
}

// Returns false and changes nothing when a show or close is running or no popup is open; a caller
// must not count on the popup closing.
bool PopupStack::Close(std::any result) {
    StackState& state = State();
    if (state.isPopupClosing) {
        engine::Log::Warning("Scene.ClosePopup : Another popup is closing.");
        return false;
    }
    if (state.showAnimationCount > 0) {
        engine::Log::Warning("Scene.ClosePopup : Another popup is showing.");
        return false;
    }
    if (!CurrentPopup() || state.stack.empty()) return false;

    PopupItem popped = std::move(state.stack.back());
    state.stack.pop_back();
    // Read between the pop and the push, so it is the popup underneath and not the follower. With
    // A below B, and C then D queued on B, closing B gives A here and leaves A and C on the stack,
    // with D queued on C.
    SceneObject* below = TopPopup();
    // The closing routine needs the old callback after popped has become the follower, so it gets
    // a copy without the queue.
    PopupItem closed(popped);
    if (popped.HasNext()) {
        popped.Next();
        state.stack.push_back(std::move(popped));
    }
    state.currentPopup = TopPopup();

    // Taken out first, because closed is moved away in the call below.
    SceneObject* closedRoot = closed.popup.get();
    engine::Log::Info("<<<<<<<<<<<<<<< [ " + NameOf(closedRoot) + " ]");
    // True when the same root is still on the stack, for instance as its own follower. The routine
    // uses it to tell that case from a popup shown anew during the hide.
    const bool stacked = OnStack(closedRoot);
    TaskManager::StartCoroutine(
        CoClosePopupInternal(closedRoot, std::move(closed), below, std::move(result), stacked));
    if (stage) stage->PopupClosed();
    return true;
}

// Once the stack is empty the scene layers get their curtains lifted; otherwise the new top popup
// does, and takes over the veil.
void PopupStack::UncoverAfterClose() {
    if (!stage) return;
    if (State().stack.empty()) {
        stage->SetSceneLayerCurtains(false);
    } else if (SceneObject* top = TopPopup()) {
        stage->SetCurtain(top, false);
        SetDim(top, true);
    }
}

engine::Routine PopupStack::CoClosePopupInternal(engine::Handle<SceneObject> popup, PopupItem closed,
                                                 engine::Handle<SceneObject> below, std::any result,
                                                 bool stacked) {
    ClosingFlag closing;
    if (popup) {
        SetCurtainOf(popup.get(), true);
        popup->SendMessage("OnWillLeavePopup");
    }
    if (IAnimationHandler* animation = popup ? popup->GetComponent<IAnimationHandler>() : nullptr) {
        co_await animation->CoHideAnimation();
    }
    // Shown again while it was leaving: the new show has cut the hide short and keeps it.
    const bool shownAgain = popup && !stacked && OnStack(popup.get());
    if (popup && !shownAgain) {
        popup->SendMessage("OnLeavePopup");
        popup->SetActive(false);
    }
    UncoverAfterClose();
    // Released before the callback, so that the opener can close another popup from inside it.
    closing.Release();

    if (closed.callback) closed.callback(result);
    auto& stack = State().stack;
    // Looks at the stack only after the callback, which may have changed it. A popup the callback
    // opened is already marked as shown; only a follower put there by Close is still unmarked.
    if (stack.empty() || stack.back().hasShown) co_return;
    // Marked before it starts, so that no later close starts it a second time.
    stack.back().hasShown = true;
    SceneObject* follower = stack.back().popup.get();
    std::any followerParam = stack.back().param;
    StartShow(follower, std::move(followerParam), below.get());
}

// With nothing open the popup shows at once. Otherwise it joins the queue of the top entry, and
// followers appear in the order they were queued, one after each close.
bool PopupStack::Queue(std::string_view popupName, std::any param, PopupItem::Callback onClose) {
    SceneObject* popup = ScreenRegistry::Lookup(ScreenKind::Popup, popupName, "Scene.QueuePopup");
    if (!popup) return false;
    auto& stack = State().stack;
    if (stack.empty()) return Show(popupName, std::move(param), std::move(onClose));
    stack.back().Append(PopupItem(popup, std::move(param), std::move(onClose)));
    return true;
}

// Drops the waiting followers without calling their callbacks; the open popups stay.
void PopupStack::ClearQueue() {
    for (PopupItem& item : State().stack) item.ClearQueue();
}

// Forgets the entries along with their queues. No popup is hidden or sent a leave message here,
// and no close callback runs.
void PopupStack::Clear() { State().stack.clear(); }

}  // namespace Vantrel
