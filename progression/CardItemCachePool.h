// The card list's row objects: rows the list lets go are parked, hidden, on the pool's own
// object and handed out again before a new row is built, so switching tabs and reopening the
// popup rebuild the list without making every row afresh. CardInnerPannel drives it.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Vantrel {

class CardItemCachePool {
public:
    // `parking` holds the idle rows; it stays hidden.
    void SetParking(engine::SceneObject* parking) { parking_ = parking; }

    // A row under `content` at list position `index`: a parked one when there is one.
    engine::SceneObject* Obtain(engine::SceneObject& content, int index);
    // Parks the row (destroys it when the pool has no parking).
    void Release(engine::SceneObject* row);
    int parkedCount() const;

private:
    engine::Handle<engine::SceneObject> parking_;
    std::vector<engine::Handle<engine::SceneObject>> parked_;
};

}  // namespace Vantrel
