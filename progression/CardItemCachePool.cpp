/*
 * Hands out list rows, reusing parked ones last in, first out, and building one only when none is
 * left. A row is either in the list or parked here, so the caller must drop its own handle after
 * Release.
 */
#include "progression/CardItemCachePool.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "progression/CardCollectionLayout.h"

namespace Vantrel {

engine::SceneObject* CardItemCachePool::Obtain(engine::SceneObject& content, int index) {
    // Handles of destroyed rows turn empty and must go first, or back() could yield a null row.
    std::erase_if(parked_, [](const auto& row) { return !row; });
    if (parked_.empty()) return CardCollectionLayout::BuildRow(content, index);
    engine::SceneObject* row = parked_.back().get();
    parked_.pop_back();
    row->transform().SetParent(&content.transform(), false);
    // A reused row still has its old list position.
    CardCollectionLayout::PlaceRow(*row, index);
    row->SetActive(true);
    return row;
}

void CardItemCachePool::Release(engine::SceneObject* row) {
    if (!row) return;
    if (!parking_) {
        engine::World::Destroy(row);
        return;
    }
    row->SetActive(false);
    row->transform().SetParent(&parking_->transform(), false);
    parked_.emplace_back(row);
}

int CardItemCachePool::parkedCount() const {
    return static_cast<int>(std::count_if(parked_.begin(), parked_.end(), [](const auto& row) { return static_cast<bool>(row); }));
}

}  // namespace Vantrel
