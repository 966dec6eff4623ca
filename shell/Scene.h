// The manager of the app's screens. Every scene, popup and overlay is a root object of the
// engine scene "Play", registered by name under one of three containers; this one static
// class switches exactly one scene on at a time (with a leave and an enter half through a
// transition), stacks popups above it, blocks input below the top layer with each screen's
// "curtain" child, holds the single-flag lock and routes the back key. It drives every
// screen's handler by messages sent by method name: "DoDataExchange", "OnEnterScene",
// "OnDidEnterScene", "OnWillLeaveScene", "OnLeaveScene", "OnEnterPopup", "OnDidEnterPopup",
// "OnWillLeavePopup", "OnLeavePopup", "OnCurtainActive" and "OnEscape". Multi-frame steps
// run on the framework's persistent task runner, so they survive the screen that started
// them. It also offers the lookups screens share (cameras, curtains, handlers, bounds).
// Names that come from outside reach it as they are: a name that is not registered is
// refused with the key-not-found error before anything changes. Main thread.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "framework/CircularQuene.h"
#include "shell/PopupItem.h"
#include "shell/PopupStage.h"

namespace engine {
class Camera;
}

namespace Vantrel {

class IGameScene;
class Transition;

class Scene {
public:
    using PopupCallback = PopupItem::Callback;

    static constexpr const char* kGameSceneName = "GameScene";
    static constexpr const char* kPopupWndName = "PopupWnd";
    static constexpr const char* kUIOverlayName = "UIOverlay";
    static constexpr const char* kCameraChildName = "cam";
    static constexpr const char* kCurtainChildName = "curtain";
    // A popup's veil: on while it is the top popup, it dims everything drawn below the popup.
    static constexpr const char* kDimChildName = PopupStage::kDimChildName;
    static constexpr const char* kDefaultLockMessage = "Loading...";
    static constexpr const char* kBootTimeKey = "boottime";
    static constexpr const char* kBootTimeEvent = "BootTime";
    static constexpr const char* kSkipLoadingScene = "PASS";
    static constexpr float ESCAPE_TIME_INTERVAL = 1.0f;
    static constexpr float kDefaultSceneChangeTime = 1.0f;
    static constexpr std::size_t kHistoryCapacity = 10;
    // The curtain's collider is the camera's view enlarged by this in every axis.
    static constexpr float kCurtainScale = 1.2f;
    // Share of the view height the banner blocker covers at the bottom.
    static constexpr float kBannerHeightShare = 0.078125f;

    // Raised at the points of the protocol named after them; nothing in the app subscribes.
    struct Events {
        std::function<void()> onSceneEntered;
        std::function<void()> onSceneLeaved;
        std::function<void()> onPopupOpened;
        std::function<void()> onPopupClosed;
    };
    static Events& events();

    // ---- scenes ----

    // Changes to the named scene: the first change of a run (and the first after an
    // engine-scene change) builds the registries and enters without a leave half. A change
    // asked while another runs starts when that one has ended. False, with nothing changed,
    // for a name that is not registered or when a container is missing.
    static bool ChangeTo(const std::string& sceneName, std::any param = {});
    // Back to the newest scene of the history; false when the history is empty.
    static bool Back(std::any param);
    static void ClearHistory();
    // Back to the state before the first scene: no scene, history, popups, lock or listeners.
    static void Reset();
    static void AddHistory(const std::string& name);
    static const CircularQuene<std::string>& History();
    // Loads another engine scene and enters one of its scenes; unknown names are refused.
    static bool ChangeEmberScene(const std::string& uSceneName, const std::string& sceneName, std::any param,
                                 const std::string& loadingScene);
    // Loads an engine scene beside the current one and makes it the active one.
    static engine::Routine LoadAdditiveScene(std::string sname, float minTranstionSec);
    static engine::SceneObject* CurrentScene();
    // Whether a scene change is running or waiting to run.
    static bool IsChangingScene();

    static float SceneChangeTime();
    static void SetSceneChangeTime(float seconds);
    static float LoadingProgress();
    static void SetLoadingProgress(float progress);
    static bool hasEnteredFirstScene();
    static float popupBaseDepth();

    // ---- popups ----

    // False (nothing changed) for a popup name that is not registered; true otherwise.
    static bool ShowPopup(std::string_view popupName, std::any param = {}, PopupCallback onClose = {});
    // Closes the top popup whatever name is passed; false when refused or none is open.
    static bool ClosePopup(std::string_view popupName, std::any param = {});
    // Shows at once when no popup is open, else queues behind the top popup; false for an
    // unregistered name.
    static bool QueuePopup(std::string_view popupName, std::any param = {}, PopupCallback onClose = {});
    static engine::SceneObject* CurrentPopup();
    static bool IsPopupOpen();
    static bool IsPopupOpen(std::string_view popupName);
    static bool IsPopupShowing();
    static bool IsPopupClosing();
    static int PopupShowAnimationCount();
    static bool RegistPopup(engine::SceneObject& popupRoot);
    static void ClearQueuePopup();
    static void ClearPopupStack();

    // ---- overlays ----

    static bool ShowOverlay(std::string_view overlayName, std::any param = {});
    static bool CloseOverlay(std::string_view overlayName);

    // ---- lock, curtain and back key ----

    static void Lock();
    static void Lock(const std::string& message);
    // Keeps a text literal from choosing the bool form.
    static void Lock(const char* message) { Lock(std::string(message)); }
    static void Lock(bool enableCurtain);
    static void Lock(bool enableCurtain, const std::string& message);
    // Ends every lock at once: the lock is one flag, not a count.
    static void Unlock();
    static bool IsLocked();
    static bool EnableAndroidEscapeEvent();
    static void SetEnableAndroidEscapeEvent(bool enable);
    // Routes one back-key press: "OnEscape" to the current popup, else to the current scene.
    // A press while a popup slides in or out starts nothing, as a touch does not.
    static void Escape();

    // Switches a screen's curtain; the collider is sized over the camera's view first.
    static void SetCurtain(engine::SceneObject* sceneMember, bool isOn);
    // The curtains of the current scene and of every active overlay.
    static void SetSceneLayerCurtains(bool isOn);
    // This build has no fast blur effect, so the dimming block always stands in for it.
    static bool SupportsFastBlur();
    static void SetBlur(engine::Camera& cam, bool on);
    static void SetBlur(engine::Camera& cam, bool on, engine::Color color);
    static void BlockBanner(engine::Camera& cam);

    // ---- transitions ----

    static std::string TransitionName();
    // Unknown names are refused with the key-not-found error.
    static void SetTransitionName(const std::string& name);
    static Transition& CreateTransition(const std::string& sceneName, bool isEnter);
    // The table's instance of a kind ("Fade", "Delay", "Spotlight", ...); null when unknown.
    static Transition* FindTransition(const std::string& name);

    // The four steps of a change, called by the transitions.
    static void OnWillLeaveScene();
    static void OnDidLeaveScene(engine::SceneObject* nextScene);
    static void OnWillEnterScene(std::any param);
    static void OnDidEnterScene();

    // ---- messages and lookups ----

    // Sends to the current scene, the open popups (top first) and the active overlays whose
    // root carries a component of type T; true when at least one root was sent to.
    template <class T>
    static bool SendMessage(std::string_view messageName, const std::any& param = {},
                            engine::SendOptions options = engine::SendOptions::DontRequireReceiver);

    static engine::Camera* SceneCamera();
    static engine::Camera* PopupCamera();
    static engine::Camera* TopOverlayCamera();

    static engine::Component* GetHandler(const engine::SceneObject* go);
    static engine::Camera* GetCamera(const engine::SceneObject* sceneMember);
    static engine::SceneObject* GetCurtain(const engine::SceneObject* sceneMember);
    static engine::Camera* FindCameraForObject(engine::SceneObject* go);
    static engine::SceneObject* FindInChildren(engine::SceneObject* go, std::string_view name);
    // The box around go's world position and every active renderer, then every active box
    // collider, in go's hierarchy, as a world-space rectangle moved so that go's position is
    // its origin. The view is orthographic along z, so the box is the x and y extent.
    static engine::Rect GetBound(const engine::SceneObject& go);
    // As GetBound over renderers only, left in world space.
    static engine::Rect GetRenderBound(const engine::SceneObject& go);
    static engine::Vec2 GetCameraSizeInWorldSpace(const engine::Camera& cam);

    template <class T>
    static bool HasHandlerTyped(const engine::SceneObject* go) {
        return GetHandlerTyped<T>(go) != nullptr;
    }
    template <class T>
    static T* GetHandlerTyped(const engine::SceneObject* go) {
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    static engine::SceneObject* FindHandler(engine::SceneObject* go) {
        for (engine::SceneObject* at = go; at; at = ParentOf(at)) {
            if (HasHandlerTyped<T>(at)) return at;
        }
        return nullptr;
    }
    static bool IsSceneRoot(const engine::SceneObject* go);
    static engine::SceneObject* FindSceneRoot(engine::SceneObject* go);
    static void TurnOnCamera(engine::SceneObject* scene, bool isOn);

private:
    static engine::SceneObject* ParentOf(engine::SceneObject* go);
    // The roots a typed message may reach: scene, open popups top first, active overlays.
    static std::vector<engine::SceneObject*> MessageRoots();
    static bool StartChange(const std::string& sceneName, std::any param, bool moveBackward);
    static engine::Routine CoChangeScene(std::string sceneName, std::any param, bool moveBackward);
    static engine::Routine CoChangeEmberScene(std::string uSceneName, std::string sceneName, std::any param,
                                              std::string loadingScene);
    static void RecordBootTime();
};

template <class T>
bool Scene::SendMessage(std::string_view messageName, const std::any& param, engine::SendOptions options) {
    bool sent = false;
    for (engine::SceneObject* root : MessageRoots()) {
        if (!root->GetComponent<T>()) continue;
        root->SendMessage(messageName, param, options);
        sent = true;
    }
    return sent;
}

}  // namespace Vantrel
