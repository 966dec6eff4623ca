#include "online/LeaderBoardObjectPool.h"

#include "engine/core/SceneObject.h"

namespace Vantrel {

LeaderBoardItem* LeaderBoardObjectPool::Take(engine::SceneObject& parent)
{
    while (!idleRowObjects.empty()) {
        engine::Handle<LeaderBoardItem> row = idleRowObjects.back();
        idleRowObjects.pop_back();
        // A row destroyed with its parent while idle is skipped.
        if (row)
            return row.get();
    }
    return rowTemplate ? rowTemplate(parent) : nullptr;
}

void LeaderBoardObjectPool::Return(LeaderBoardItem& row)
{
    row.sceneObject()->SetActive(false);
    idleRowObjects.emplace_back(&row);
}

} // namespace Vantrel
