// The object tree of "ContinuePopup" and its registration in the screen catalog: a panel with
// the two layouts (A: title, score and count-down ring; B: the same with a chest and the two
// titles "continue" and "new best"), the play-on button and the no-thanks button, all wired to
// the popup's handler. Sizes are those of the app popups' camera (AppPopupLayout).
#pragma once

#include "engine/core/SceneObject.h"

namespace Vantrel {

class ContinuePopupHandler;

class ContinuePopupLayout {
public:
    static void Register();
    static void Build(engine::SceneObject& root);

private:
    static engine::SceneObject* BuildLayout(engine::SceneObject& root, const char* name, bool withChest,
                                            ContinuePopupHandler& handler);
};

}  // namespace Vantrel
