// A page filler that also fills each level button of a level package: levelIndex counts levels
// over all pages, and the level is shown exactly when the filler sets `enable`.
#pragma once

#include "shell/IScrollPage.h"

namespace Vantrel {

class IScrollLevel : public IScrollPage {
public:
    virtual void OnUpdateLevel(ZeltUIScrollPage& scrollPage, engine::SceneObject* level, int pageIndex, int levelIndex,
                               bool& enable) = 0;
};

} // namespace Vantrel
