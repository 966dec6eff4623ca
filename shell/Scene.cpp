/*
 * Carries the calls by which screens change scene, stack popups, show overlays, lock input and
 * find cameras. Its own state sits in one `SceneState`; popup calls go on to `PopupStack`, which
 * calls back through `SceneStage`, and names are resolved by `ScreenRegistry`. A scene change
 * waits for its place in line, then runs a transition's out half and in half around the switch of
 * the current scene. An engine scene change first drops the popups, loads the new scene beside the
 * old one, unloads the old and ends in an ordinary `ChangeTo`.
 */
#include "shell/Scene.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <utility>

#include "engine/core/EngineScenes.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "framework/Debugger.h"
#include "framework/LogAndroidGridge.h"
#include "framework/TaskManager.h"
#include "framework/VTPool.h"
#include "shell/AdsShellServices.h"
#include "shell/BackKeyCheck.h"
#include "shell/CustomTransition.h"
#include "shell/DelayTransition.h"
#include "shell/FadeTransition.h"
#include "shell/HexagonSpotlightTransition.h"
#include "shell/IGameScene.h"
#include "shell/IHandlerBase.h"
#include "shell/IndicatorWithMessage.h"
#include "shell/InterstitialTransition.h"
#include "shell/MessageBlock.h"
#include "shell/PopupStack.h"
#include "shell/ScreenRegistry.h"
#include "shell/SpotlightTransition.h"
#include "shell/StarSpotlightTransition.h"
#include "shell/UICamera.h"

namespace Vantrel {

using Diagnostics::Debugger;
using engine::SceneObject;
using engine::SendOptions;

namespace {

constexpr const char* kSceneTag = "kvz";
constexpr const char* kBlurReplacementTemplate = "messageBlock";
constexpr const char* kBlurReplacementName = "blurReplacement";
constexpr float kBlurReplacementFade = 0.85f;
constexpr float kLoadHoldProgress = 0.9f;
// Stretches the range 0 to 0.9 over 0 to 1: a progress of 0.45 is shown as about 0.5.
constexpr float kLoadProgressStretch = 1.11111f;

struct SceneState {
    engine::Handle<SceneObject> currentScene;
    // Made by the first `SetBlur` and reused; if the object is destroyed the handle empties and
    // `SetBlur` makes another.
    engine::Handle<SceneObject> blurReplacement;
    bool hasEnteredFirstScene = false;
    CircularQuene<std::string> history{Scene::kHistoryCapacity};
    float sceneChangeTime = Scene::kDefaultSceneChangeTime;
    bool moveBackward = false;
    bool allowOverLap = true;
    float loadingProgress = 0;
    bool isLocked = false;
    bool enableAndroidEscapeEvent = false;
    Scene::Events events;
    // Scene changes in the order they were asked; the front one runs.
    std::deque<std::uint64_t> changeTurns;
    // Rises with each turn, so a turn's number is its own and can be erased by value.
    std::uint64_t nextChangeTurn = 1;
    std::map<std::string, std::unique_ptr<Transition>, std::less<>> transitions;
    std::unique_ptr<Transition> defaultFade;
    // Not owned: points at an entry of `transitions` or at `defaultFade`, and is never null.
    Transition* transition = nullptr;

    SceneState() {
        AddKind(std::make_unique<FadeTransition>());
        AddKind(std::make_unique<DelayTransition>());
        AddKind(std::make_unique<SpotlightTransition>());
        AddKind(std::make_unique<StarSpotlightTransition>());
        AddKind(std::make_unique<HexagonSpotlightTransition>());
        AddKind(std::make_unique<CustomTransition>());
        AddKind(std::make_unique<InterstitialTransition>());
        // A fade apart from the one in the table, so there is a transition to use before
        // `SetTransitionName` is first called.
        defaultFade = std::make_unique<FadeTransition>();
        transition = defaultFade.get();
    }

    void AddKind(std::unique_ptr<Transition> kind) {
        // Read before `kind` is moved away. A second kind with the same name would replace the
        // first.
        std::string name = kind->Name();
        transitions[std::move(name)] = std::move(kind);
    }
};

SceneState& State() {
    static SceneState state;
    // The flag exists for its initialiser, which registers `Reset` once, on the first call.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&Scene::Reset);
    return state;
}

// One scene change's place in line: taken when the change is asked, given back when it ends
// (or is dropped), so that two changes never run side by side.
class ChangeTurn {
public:
    ChangeTurn() : turn_(State().nextChangeTurn++) { State().changeTurns.push_back(turn_); }
    // Erases by number and not from the front, as a change dropped while waiting leaves from the
    // middle of the line.
    ~ChangeTurn() { std::erase(State().changeTurns, turn_); }
    ChangeTurn(const ChangeTurn&) = delete;
    ChangeTurn& operator=(const ChangeTurn&) = delete;
    bool IsFront() const { return !State().changeTurns.empty() && State().changeTurns.front() == turn_; }

private:
    std::uint64_t turn_;
};

// Gives the shortest text that reads back as the same float, whatever the locale: 2.5 becomes
// "2.5". Such a text fits in 32 characters, so the conversion's error code is not looked at.
std::string PlainNumber(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return std::string(buffer, result.ptr);
}

// A screen opened with an empty parameter receives its own root as a `SceneObject*`, so a handler
// must check which type the std::any holds.
std::any ArgumentOrRoot(const std::any& param, SceneObject* root) {
    return param.has_value() ? param : std::any(root);
}

SceneObject* DirectChild(const SceneObject* parent, const char* name) {
    if (!parent) return nullptr;
    engine::Transform* child = parent->transform().Find(name);
    return child ? child->sceneObject() : nullptr;
}

// The smallest box around both: x from 0 to 2 and x from 1 to 5 give x from 0 to 5.
engine::Rect Encapsulate(const engine::Rect& box, const engine::Rect& other) {
    return engine::Rect::MinMax(std::min(box.xMin(), other.xMin()), std::min(box.yMin(), other.yMin()),
                                std::max(box.xMax(), other.xMax()), std::max(box.yMax(), other.yMax()));
}

// Grows `box` over the world bounds of the enabled components of type C on active objects.
template <class C>
engine::Rect GrowOver(engine::Rect box, const SceneObject& go) {
    for (const C* part : go.GetComponentsInChildren<C>()) {
        if (part->enabled()) box = Encapsulate(box, part->worldBounds());
    }
    return box;
}

// A box without size at the object's position. Bounds grow from it, so they take in that position
// even when no part of the object covers it.
engine::Rect PointBox(const SceneObject& go) {
    const engine::Vec2 origin = go.transform().position().xy();
    return {origin.x, origin.y, 0.0f, 0.0f};
}

}  // namespace

Scene::Events& Scene::events() { return State().events; }

// ---- scenes ----

bool Scene::ChangeTo(const std::string& sceneName, std::any param) {
    LogAndroidGridge::d(true, kSceneTag, "Scene.ChangeTo(" + sceneName + ")\n" + Debugger::BuildStackTrace(1));
    // Without a current scene the registries are built first, since the lookup below depends on
    // them. `CoChangeEmberScene` relies on this after it has replaced the engine scene.
    if (!CurrentScene() && !ScreenRegistry::Build()) return false;
    // Checked here so the caller learns of an unknown name at once; the routine looks the name up
    // again when its turn comes.
    if (!ScreenRegistry::Lookup(ScreenKind::Scene, sceneName, "Scene.ChangeTo")) return false;
    StartChange(sceneName, std::move(param), false);
    AdsShellServices::PageView(sceneName);
    return true;
}

bool Scene::StartChange(const std::string& sceneName, std::any param, bool moveBackward) {
    return TaskManager::StartCoroutine(CoChangeScene(sceneName, std::move(param), moveBackward)) != 0;
}

engine::Routine Scene::CoChangeScene(std::string sceneName, std::any param, bool moveBackward) {
    // Lives in the coroutine's frame, so every way out gives the place back through the
    // destructor.
    ChangeTurn turn;
    // With turns 4 and 5 in line, 5 waits here until 4's destructor takes it out.
    if (!turn.IsFront()) co_await engine::WaitUntil([&turn] { return turn.IsFront(); });
    engine::Handle<SceneObject> next = ScreenRegistry::Lookup(ScreenKind::Scene, sceneName, "Scene.ChangeTo");
    if (!next) co_return;
    // Set only once the turn has come; set earlier, it would change how the running change writes
    // the history.
    State().moveBackward = moveBackward;
    Transition& transition = CreateTransition(sceneName, true);
    // Half the time goes to leaving and half to entering: 0.6 s gives 0.3 s each.
    const float half = SceneChangeTime() * 0.5f;
    if (CurrentScene()) co_await transition.TranslateOut(half, next);
    // The target can be destroyed while the out half runs; its handle then tests false and the
    // change ends here.
    if (!next) co_return;
    State().currentScene = next;
    co_await transition.TranslateIn(half, std::move(param));
}

// True also while a change only waits in line. The loading part of an engine scene change takes no
// turn and does not count.
bool Scene::IsChangingScene() { return !State().changeTurns.empty(); }

bool Scene::Back(std::any param) {
    SceneState& state = State();
    if (state.history.Empty()) return false;
    const std::string name = state.history.Pop();
    // Goes past `ChangeTo`, so no page view is logged. The flag keeps the scene being left out of
    // the history; otherwise two screens would lead back to each other forever.
    StartChange(name, std::move(param), true);
    return true;
}

// The temporary's `transition` pointer stays valid after the move: the transitions are on the heap
// and only change owner.
void Scene::Reset() { State() = SceneState(); }

void Scene::ClearHistory() { State().history.Clear(); }
void Scene::AddHistory(const std::string& name) { State().history.Add(name); }
const CircularQuene<std::string>& Scene::History() { return State().history; }

bool Scene::ChangeEmberScene(const std::string& uSceneName, const std::string& sceneName, std::any param,
                             const std::string& loadingScene) {
    const bool loadsLoadingScene = loadingScene != kSkipLoadingScene;
    // Both names are checked before anything is dropped, so a refused call leaves the popups and
    // their queue as they were.
    if (!engine::EngineScenes::IsRegistered(uSceneName) ||
        (loadsLoadingScene && !engine::EngineScenes::IsRegistered(loadingScene))) {
        engine::Log::Error("Scene.ChangeEmberScene : refused an engine scene name that is not registered");
        return false;
    }
    ClearQueuePopup();
    // `Clear` calls nothing back, so the openers of popups still on the stack get no result.
    ClearPopupStack();
    TaskManager::StartCoroutine(CoChangeEmberScene(uSceneName, sceneName, std::move(param), loadingScene));
    return true;
}

engine::Routine Scene::CoChangeEmberScene(std::string uSceneName, std::string sceneName, std::any param,
                                          std::string loadingScene) {
    if (CurrentScene()) co_await State().transition->CoTransitionOut(0);
    State().loadingProgress = 0;
    // A minimum of 0 skips the held load, so the loading scene leaves `LoadingProgress` at 0 for
    // the target scene to move.
    if (loadingScene != kSkipLoadingScene) co_await LoadAdditiveScene(loadingScene, 0);
    co_await LoadAdditiveScene(uSceneName, 2.0f * SceneChangeTime());
    // The old engine scene leaves at the end of the frame of its unload; its containers
    // must be gone before the registries are built again.
    co_await engine::NextFrame{};
    // `ChangeTo` builds the registries only when there is no current scene; one still alive here
    // would keep the old screens registered.
    Debugger::Assert(CurrentScene() == nullptr);
    ChangeTo(sceneName, std::move(param));
}

engine::Routine Scene::LoadAdditiveScene(std::string sname, float minTranstionSec) {
    // Taken before the load, as the active scene is switched below and this one is then unloaded.
    const std::string previous = engine::EngineScenes::GetActive().name();
    const auto load = engine::EngineScenes::LoadAdditive(sname);
    if (!load) co_return;
    if (minTranstionSec > 0) {
        // Activation is held back so that even a quick load fills its minimum time.
        load->SetAllowSceneActivation(false);
        double summed = 0;
        for (;;) {
            // The slower of clock and load counts. With a minimum of 2 s, 1 s passed and the load
            // at 0.9, p is 0.5 and the progress shown about 0.56. Once the load is that far, the
            // clock lets go at 1.8 s, not 2 s.
            const float p = std::min(static_cast<float>(summed / minTranstionSec), load->progress());
            if (p >= kLoadHoldProgress) break;
            State().loadingProgress = std::clamp(p * kLoadProgressStretch, 0.0f, 1.0f);
            co_await engine::NextFrame{};
            summed += engine::Time::deltaTime();
        }
        load->SetAllowSceneActivation(true);
        State().loadingProgress = 1;
    }
    while (!load->isDone()) co_await engine::NextFrame{};

    const engine::EngineScene loaded = engine::EngineScenes::GetByName(sname);
    if (!loaded.IsValid()) {
        engine::Log::Error("nextScene IsValid false");
        co_return;
    }
    if (CurrentScene()) {
        // No next screen is known yet, hence the null. Clearing the handle afterwards makes the
        // closing `ChangeTo` start like a first scene, with no out half.
        co_await State().transition->TranslateOut(SceneChangeTime() * 0.5f, nullptr);
        State().currentScene.reset();
    }
    engine::EngineScenes::SetActive(loaded);
    // Pooled objects and running tweens may refer to objects of the old engine scene, so both are
    // dealt with before it is unloaded.
    VTPool::Clear();
    engine::Tweens::CompleteAll(false);
    // Unloading goes by name, which could not tell the new scene from the old one if both had the
    // same.
    if (previous != sname) engine::EngineScenes::Unload(previous);
}

SceneObject* Scene::CurrentScene() { return State().currentScene.get(); }

float Scene::SceneChangeTime() { return State().sceneChangeTime; }
// Negative times count as 0, and 0 also makes `LoadAdditiveScene` skip its held load.
void Scene::SetSceneChangeTime(float seconds) { State().sceneChangeTime = std::max(0.0f, seconds); }
float Scene::LoadingProgress() { return State().loadingProgress; }
void Scene::SetLoadingProgress(float progress) { State().loadingProgress = progress; }
bool Scene::hasEnteredFirstScene() { return State().hasEnteredFirstScene; }
float Scene::popupBaseDepth() { return ScreenRegistry::popupBaseDepth(); }

void Scene::OnWillLeaveScene() {
    SceneObject* scene = CurrentScene();
    if (!scene) return;
    // Comes first, so touches are already blocked when the handler hears that its scene is
    // leaving.
    SetCurtain(scene, true);
    scene->SendMessage("OnWillLeaveScene");
}

void Scene::OnDidLeaveScene(SceneObject* nextScene) {
    SceneState& state = State();
    SceneObject* scene = CurrentScene();
    if (!scene) return;
    // Sent before the scene is switched off, so the handler still runs on an active object.
    scene->SendMessage("OnLeaveScene", {}, SendOptions::RequireReceiver);
    scene->SetActive(false);
    // The scene left is recorded unless the change goes back. With `allowOverLap` off, changing
    // from a scene to itself adds nothing either.
    if (!state.moveBackward && (state.allowOverLap || nextScene != scene)) state.history.Add(scene->name());
    if (state.events.onSceneLeaved) state.events.onSceneLeaved();
}

void Scene::OnWillEnterScene(std::any param) {
    SceneObject* scene = CurrentScene();
    if (!scene) return;
    scene->SetActive(true);
    // Activation, data exchange, then the enter message: `ShowOverlay` keeps the same order, and
    // handlers may count on their data being there on entry.
    scene->SendMessage("DoDataExchange", {}, SendOptions::RequireReceiver);
    scene->SendMessage("OnEnterScene", ArgumentOrRoot(param, scene), SendOptions::RequireReceiver);
    // Follows the enter message so that preferences the handler set while entering are written
    // too.
    engine::Preferences::Save();
    if (State().events.onSceneEntered) State().events.onSceneEntered();
}

void Scene::OnDidEnterScene() {
    SceneObject* scene = CurrentScene();
    if (!scene) return;
    scene->SendMessage("OnDidEnterScene");
    // An open popup keeps the curtain on, as the scene beneath it must not take touches.
    if (!IsPopupOpen()) SetCurtain(scene, false);
    if (!State().hasEnteredFirstScene) RecordBootTime();
}

// Runs when the first scene has fully entered; the flag set at its end stops later entries from
// recording again until `Reset` clears it.
void Scene::RecordBootTime() {
    const double seconds = engine::Time::realtimeSinceStartup();
    AdsShellServices::LogEvent(kBootTimeEvent, {PlainNumber(seconds), ""});
    engine::Preferences::SetFloat(kBootTimeKey, static_cast<float>(seconds));
    State().hasEnteredFirstScene = true;
}

// ---- popups ----

namespace {

// The scene as the popup stack sees it.
class SceneStage final : public PopupStage {
public:
    engine::Camera* CameraOf(const SceneObject* member) override { return Scene::GetCamera(member); }
    void SetCurtain(SceneObject* member, bool isOn) override { Scene::SetCurtain(member, isOn); }
    void SetSceneLayerCurtains(bool isOn) override { Scene::SetSceneLayerCurtains(isOn); }
    void PopupOpened() override {
        if (Scene::events().onPopupOpened) Scene::events().onPopupOpened();
    }
    void PopupClosed() override {
        if (Scene::events().onPopupClosed) Scene::events().onPopupClosed();
    }
};

SceneStage sceneStage;
// Hands the stage to `PopupStack` during static initialisation; the comma expression only gives
// the flag a value. `sceneStage` is defined above it and so is constructed first.
[[maybe_unused]] const bool stageSet = (PopupStack::SetStage(&sceneStage), true);

}  // namespace

bool Scene::ShowPopup(std::string_view popupName, std::any param, PopupCallback onClose) {
    return PopupStack::Show(popupName, std::move(param), std::move(onClose));
}

// The name plays no part: the top popup is the one that closes, whatever name is passed.
bool Scene::ClosePopup(std::string_view, std::any param) { return PopupStack::Close(std::move(param)); }

bool Scene::QueuePopup(std::string_view popupName, std::any param, PopupCallback onClose) {
    return PopupStack::Queue(popupName, std::move(param), std::move(onClose));
}

SceneObject* Scene::CurrentPopup() { return PopupStack::CurrentPopup(); }
bool Scene::IsPopupOpen() { return CurrentPopup() != nullptr; }
bool Scene::IsPopupOpen(std::string_view popupName) { return PopupStack::IsOpen(popupName); }
bool Scene::IsPopupShowing() { return PopupStack::PopupShowAnimationCount() > 0; }
bool Scene::IsPopupClosing() { return PopupStack::IsPopupClosing(); }
int Scene::PopupShowAnimationCount() { return PopupStack::PopupShowAnimationCount(); }
bool Scene::RegistPopup(SceneObject& popupRoot) { return ScreenRegistry::Register(ScreenKind::Popup, popupRoot); }
void Scene::ClearQueuePopup() { PopupStack::ClearQueue(); }
void Scene::ClearPopupStack() { PopupStack::Clear(); }

// ---- overlays ----

bool Scene::ShowOverlay(std::string_view overlayName, std::any param) {
    SceneObject* overlay = ScreenRegistry::Lookup(ScreenKind::Overlay, overlayName, "Scene.ShowOverlay");
    if (!overlay) return false;
    overlay->SetActive(true);
    overlay->SendMessage("DoDataExchange", {}, SendOptions::RequireReceiver);
    overlay->SendMessage("OnEnterUIOveray", ArgumentOrRoot(param, overlay), SendOptions::RequireReceiver);
    // Lifted last, so the overlay takes touches only after its handler has entered.
    SetCurtain(overlay, false);
    return true;
}

bool Scene::CloseOverlay(std::string_view overlayName) {
    SceneObject* overlay = ScreenRegistry::Lookup(ScreenKind::Overlay, overlayName, "Scene.CloseOverlay");
    if (!overlay) return false;
    overlay->SendMessage("OnLeaveUIOveray", {}, SendOptions::RequireReceiver);
    overlay->SetActive(false);
    // Left on while hidden, so the next `ShowOverlay` starts covered until it lifts the curtain
    // itself.
    SetCurtain(overlay, true);
    return true;
}

// ---- lock, curtain and back key ----

void Scene::Lock() { Lock(false, ""); }
void Scene::Lock(const std::string& message) { Lock(true, message); }
void Scene::Lock(bool enableCurtain) { Lock(enableCurtain, kDefaultLockMessage); }

// `enableCurtain` decides only whether the indicator with its message appears; the curtains that
// stop touches go on either way.
void Scene::Lock(bool enableCurtain, const std::string& message) {
    // With a popup open only its own curtain is needed, as the stack already covers everything
    // beneath it.
    if (SceneObject* popup = CurrentPopup()) {
        SetCurtain(popup, true);
    } else if (CurrentScene()) {
        SetSceneLayerCurtains(true);
    }
    if (enableCurtain) IndicatorWithMessage::Show(message);
    State().isLocked = true;
}

// Works on whatever is on top now, which may not be what `Lock` covered. Locks are not counted:
// one call ends any number of them.
void Scene::Unlock() {
    if (SceneObject* popup = CurrentPopup()) {
        SetCurtain(popup, false);
    } else if (CurrentScene()) {
        SetSceneLayerCurtains(false);
    }
    IndicatorWithMessage::Hide();
    State().isLocked = false;
}

bool Scene::IsLocked() { return State().isLocked; }
bool Scene::EnableAndroidEscapeEvent() { return State().enableAndroidEscapeEvent; }

void Scene::SetEnableAndroidEscapeEvent(bool enable) {
    State().enableAndroidEscapeEvent = enable;
    if (enable) {
        BackKeyCheck::Subscribe();
    } else {
        BackKeyCheck::Unsubscribe();
    }
}

void Scene::Escape() {
    // The top popup goes before the scene. Nothing is closed here; the screen's own "OnEscape"
    // answer decides what happens.
    SceneObject* target = CurrentPopup() ? CurrentPopup() : CurrentScene();
    if (!target) {
        engine::Log::Warning("Escape : Does not response any scene or popup.");
        return;
    }
    target->SendMessage("OnEscape");
}

void Scene::SetCurtain(SceneObject* sceneMember, bool isOn) {
    // Null is allowed, as `SetSceneLayerCurtains` passes the current scene unchecked.
    if (!sceneMember) return;
    SceneObject* curtain = GetCurtain(sceneMember);
    auto* collider = curtain ? curtain->GetComponent<engine::BoxCollider>() : nullptr;
    Debugger::Assert(collider != nullptr);
    // Sized each time it goes on, so it fits the camera's view at that moment; switching off needs
    // no size.
    if (isOn && collider) {
        if (const engine::Camera* cam = GetCamera(sceneMember)) {
            const engine::Vec2 view = GetCameraSizeInWorldSpace(*cam);
            collider->SetSize(engine::Vec3{view.x, view.y, 1.0f} * kCurtainScale);
            // A view that starts at the camera is covered from its middle.
            if (const auto* kit = cam->sceneObject()->GetComponent<UICamera>(); kit && kit->HasBottomLeftOrigin())
                collider->SetCenter({view.x * 0.5f, view.y * 0.5f, 0.0f});
        }
    }
    // Sent before the curtain object switches, and also when the screen has no curtain child.
    sceneMember->SendMessage("OnCurtainActive", isOn);
    if (curtain) curtain->SetActive(isOn);
}

void Scene::SetSceneLayerCurtains(bool isOn) {
    SetCurtain(CurrentScene(), isOn);
    for (SceneObject* overlay : ScreenRegistry::ActiveOverlays()) SetCurtain(overlay, isOn);
}

bool Scene::SupportsFastBlur() { return false; }

void Scene::SetBlur(engine::Camera& cam, bool on) {
    SceneState& state = State();
    // Made on the first call, even one that switches the blur off. If the template gives nothing
    // the handle stays empty and the next call tries again.
    if (!state.blurReplacement) {
        SceneObject* block = engine::Templates::Instantiate(kBlurReplacementTemplate);
        if (!block) return;
        block->SetName(kBlurReplacementName);
        if (auto* messageBlock = block->GetComponent<MessageBlock>()) messageBlock->fadeTarget = kBlurReplacementFade;
        state.blurReplacement = block;
    }
    auto* messageBlock = state.blurReplacement->GetComponent<MessageBlock>();
    if (!messageBlock) return;
    if (on) {
        state.blurReplacement->SetActive(true);
        messageBlock->Show(cam);
    } else {
        messageBlock->Hide();
    }
}

void Scene::SetBlur(engine::Camera& cam, bool on, engine::Color color) {
    SetBlur(cam, on);
    // The block can still be missing after the call above, when its template could not be
    // instantiated.
    if (auto* messageBlock = State().blurReplacement ? State().blurReplacement->GetComponent<MessageBlock>() : nullptr)
        messageBlock->SetPlaneColor(color);
}

void Scene::BlockBanner(engine::Camera& cam) {
    SceneObject* holder = cam.sceneObject();
    // An existing collider is reused, so repeated calls resize one strip and don't pile up more.
    auto* collider = engine::GetOrAddComponent<engine::BoxCollider>(*holder);
    collider->SetEnabled(true);
    const engine::Vec2 view = GetCameraSizeInWorldSpace(cam);
    const float bannerHeight = view.y * kBannerHeightShare;
    collider->SetSize({view.x, bannerHeight, 1.0f});
    // Centres the strip on the bottom edge. If the view were 10 high and the share 0.1, the strip
    // would be 1 high with its centre at (1 - 10) / 2 = -4.5, spanning -5 to -4.
    collider->SetCenter({0.0f, (bannerHeight - view.y) * 0.5f, 0.0f});
}

// ---- transitions ----

std::string Scene::TransitionName() { return State().transition->Name(); }

Transition* Scene::FindTransition(const std::string& name) {
    const auto& table = State().transitions;
    const auto it = table.find(name);
    return it == table.end() ? nullptr : it->second.get();
}

void Scene::SetTransitionName(const std::string& name) {
    if (name == TransitionName()) return;
    Transition* kind = FindTransition(name);
    Debugger::Assert(kind != nullptr);
    // An unknown name leaves the current transition in place.
    if (!kind) {
        engine::Log::Error("KeyNotFoundException: The given key '" + name +
                           "' was not present in the dictionary. (Scene.TransitionName)");
        return;
    }
    State().transition = kind;
    engine::Log::Info("New transition name - " + name);
}

// Both arguments are ignored and nothing is created: every change gets the one transition set at
// that moment, so two running side by side would share it.
Transition& Scene::CreateTransition(const std::string&, bool) { return *State().transition; }

// ---- messages and lookups ----

std::vector<SceneObject*> Scene::MessageRoots() {
    std::vector<SceneObject*> roots;
    if (SceneObject* scene = CurrentScene()) roots.push_back(scene);
    // Top popup first, as the stack lists them; inactive ones are left out.
    for (SceneObject* popup : PopupStack::Popups()) {
        if (popup->activeInHierarchy()) roots.push_back(popup);
    }
    for (SceneObject* overlay : ScreenRegistry::ActiveOverlays()) roots.push_back(overlay);
    return roots;
}

engine::Camera* Scene::SceneCamera() {
    SceneObject* scene = CurrentScene();
    Debugger::Assert(scene != nullptr);
    return scene ? GetCamera(scene) : nullptr;
}

engine::Camera* Scene::PopupCamera() {
    SceneObject* popup = CurrentPopup();
    Debugger::Assert(popup != nullptr);
    return popup ? GetCamera(popup) : nullptr;
}

engine::Camera* Scene::TopOverlayCamera() {
    engine::Camera* top = nullptr;
    for (SceneObject* overlay : ScreenRegistry::ActiveOverlays()) {
        engine::Camera* cam = GetCamera(overlay);
        // Depths of 0 or less don't count, and a tie keeps the overlay met first. Null when no
        // overlay qualifies.
        if (cam && cam->depth() > 0 && (!top || cam->depth() > top->depth())) top = cam;
    }
    return top;
}

// Looks at the object's own components in order and returns the first that is a handler; children
// are not searched.
engine::Component* Scene::GetHandler(const SceneObject* go) {
    if (!go) return nullptr;
    for (int i = 0; i < go->componentCount(); ++i) {
        engine::Component* component = go->componentAt(i);
        if (dynamic_cast<IHandlerBase*>(component)) return component;
    }
    return nullptr;
}

// The camera must sit on the named child of the screen's root. Otherwise this asserts and returns
// null, so callers still test the result.
engine::Camera* Scene::GetCamera(const SceneObject* sceneMember) {
    SceneObject* holder = DirectChild(sceneMember, kCameraChildName);
    engine::Camera* cam = holder ? holder->GetComponent<engine::Camera>() : nullptr;
    Debugger::Assert(cam != nullptr);
    return cam;
}

SceneObject* Scene::GetCurtain(const SceneObject* sceneMember) {
    SceneObject* curtain = DirectChild(sceneMember, kCurtainChildName);
    Debugger::Assert(curtain != nullptr);
    return curtain;
}

// `go` must not be null. A root object gives null, which ends the walk in `FindCameraForObject`.
SceneObject* Scene::ParentOf(SceneObject* go) {
    engine::Transform* parent = go->transform().parent();
    return parent ? parent->sceneObject() : nullptr;
}

engine::Camera* Scene::FindCameraForObject(SceneObject* go) {
    for (SceneObject* at = go; at; at = ParentOf(at)) {
        // Only objects with a handler are asked for a camera. One with no camera at or below it
        // doesn't end the search; the walk goes on upwards.
        if (!GetHandler(at)) continue;
        if (engine::Camera* cam = at->GetComponentInChildren<engine::Camera>()) return cam;
    }
    return nullptr;
}

SceneObject* Scene::FindInChildren(SceneObject* go, std::string_view name) {
    // Tests the object itself before its children, depth first. An inactive object is skipped with
    // everything under it.
    if (!go || !go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    for (engine::Transform* child : go->transform().children()) {
        if (SceneObject* found = FindInChildren(child->sceneObject(), name)) return found;
    }
    return nullptr;
}

engine::Rect Scene::GetBound(const SceneObject& go) {
    const engine::Rect origin = PointBox(go);
    engine::Rect box = GrowOver<engine::Renderer>(origin, go);
    box = GrowOver<engine::BoxCollider>(box, go);
    // Moves the box so the object's position becomes the origin: an object at x 10 with a part
    // from 8 to 13 gives x -2 and width 5.
    return {box.x - origin.x, box.y - origin.y, box.width, box.height};
}

// Counts renderers only and stays in world coordinates, unlike `GetBound`.
engine::Rect Scene::GetRenderBound(const SceneObject& go) { return GrowOver<engine::Renderer>(PointBox(go), go); }

engine::Vec2 Scene::GetCameraSizeInWorldSpace(const engine::Camera& cam) {
    if (const auto* kit = cam.sceneObject()->GetComponent<UICamera>()) {
        const engine::Rect extents = kit->screenExtents();
        return {extents.width, extents.height};
    }
    // The orthographic size is half the height: size 5 with aspect 0.5 gives a view 10 high and 5
    // wide.
    const float height = 2.0f * cam.orthographicSize();
    return {height * cam.aspect(), height};
}

bool Scene::IsSceneRoot(const SceneObject* go) { return HasHandlerTyped<IGameScene>(go); }

SceneObject* Scene::FindSceneRoot(SceneObject* go) { return FindHandler<IGameScene>(go); }

void Scene::TurnOnCamera(SceneObject* scene, bool isOn) {
    if (engine::Camera* cam = FindCameraForObject(scene)) cam->SetEnabled(isOn);
    // Goes off whichever way the camera is switched.
    SetCurtain(scene, false);
}

}  // namespace Vantrel
