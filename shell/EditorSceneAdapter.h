// The scene manager's handler of the level editor's scene: the editor lives below the shell
// and knows nothing of its handler kinds, so this handler on the same root stands for it in
// the scene protocol and passes the entry with its parameter on to the editor.
#pragma once

#include <any>

#include "engine/core/Handle.h"
#include "puzzle/editor/EditorSceneHandler.h"
#include "shell/GameSceneBase.h"

namespace Vantrel {

class EditorSceneAdapter : public GameSceneBase {
public:
    engine::Handle<puzzle::EditorSceneHandler> editor;

    void OnEnterScene(const std::any& param) override;
};

}  // namespace Vantrel
