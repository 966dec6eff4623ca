#include "shell/EditorSceneAdapter.h"

namespace Vantrel {

void EditorSceneAdapter::OnEnterScene(const std::any& param) {
    if (editor) editor->OnEnterScene(param);
}

}  // namespace Vantrel
