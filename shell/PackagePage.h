// One page of a level package: its level buttons laid out in a grid of packageWidth x
// packageHeight centred on the page, row 0 at the top. The buttons are made once from the
// scroller's level template and only moved afterwards.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Vantrel {

class ZeltUIScrollPage;

class PackagePage : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> levels;
    int packageWidth = 0;
    int packageHeight = 0;

    // Takes the grid's size, spacing and template from the scroller and places every level.
    void Reset(const ZeltUIScrollPage& scrollPage);
    // The level at index; null past the end.
    engine::SceneObject* operator[](int index) const;
};

} // namespace Vantrel
