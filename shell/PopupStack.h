// The stack of open popups above the current scene. Showing pushes a popup, gives its camera
// the depth above the popup below (or the base depth over the scene) and puts the curtain on
// everything beneath, and the top popup's veil dims what it covers; closing always closes the top popup, plays its hide motion, hands the
// result to the opener's callback and then shows a popup queued behind it, in its place. A
// close is refused while another close or any show is still running. Scene is the facade and
// the stage (SetStage); the sequences run as routines on the persistent task runner. Main thread.
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "shell/PopupItem.h"
#include "shell/PopupStage.h"

namespace Vantrel {

class PopupStack {
public:
    // The scene the popups stand over; without one, popups show with no curtains or depth.
    static void SetStage(PopupStage* stage);

    // False (key-not-found logged, nothing changed) for a popup name that is not registered.
    static bool Show(std::string_view popupName, std::any param, PopupItem::Callback onClose);
    // False when refused (another close or a show running) or when no popup is open.
    static bool Close(std::any result);
    static bool Queue(std::string_view popupName, std::any param, PopupItem::Callback onClose);

    static engine::SceneObject* CurrentPopup();
    static bool IsOpen(std::string_view popupName);
    static bool IsPopupClosing();
    static int PopupShowAnimationCount();
    // Roots of the stack's items, top first.
    static std::vector<engine::SceneObject*> Popups();

    static void ClearQueue();
    // Forgets every item without closing, deactivating or calling back anything.
    static void Clear();

private:
    static engine::SceneObject* TopPopup();
    static void StartShow(engine::SceneObject* popup, std::any param, engine::SceneObject* prev);
    static void PlaceAbove(engine::SceneObject& popup, engine::SceneObject* prev);
    static void UncoverAfterClose();
    // The popup's veil that dims what lies below it.
    static void SetDim(engine::SceneObject* popup, bool on);
    static engine::Routine CoShowPopupInternal(engine::Handle<engine::SceneObject> popup, std::any param,
                                               engine::Handle<engine::SceneObject> prev);
    static bool OnStack(const engine::SceneObject* popup);
    // `stacked`: the popup is still on the stack below (shown twice) as its close starts.
    static engine::Routine CoClosePopupInternal(engine::Handle<engine::SceneObject> popup, PopupItem closed,
                                                engine::Handle<engine::SceneObject> below, std::any result,
                                                bool stacked);
};

}  // namespace Vantrel
