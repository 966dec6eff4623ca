// The scene manager's handler of the level editor's scene: the editor lives below the shell
// and knows nothing of its handler kinds, so this handler on the same root stands for it in
// the scene protocol and passes the entry with its parameter on to the editor. It answers the
// back key as the play scene does, with the quit confirmation, so the editor has a way out.
#pragma once

#include <any>

#include "engine/core/Handle.h"
#include "puzzle/editor/EditorSceneHandler.h"
#include "shell/GameSceneBase.h"

namespace Vantrel {

class EditorSceneAdapter : public GameSceneBase {
public:
    engine::Handle<puzzle::EditorSceneHandler> editor;

    EditorSceneAdapter();

    void OnEnterScene(const std::any& param) override;
    void OnEscape();
};

}  // namespace Vantrel
