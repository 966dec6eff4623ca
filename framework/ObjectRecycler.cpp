/*
 * Lends out scene instances of one template from a list that grows on demand, with no record of
 * use beyond the active flag: an inactive instance is free, an active one is taken. Init fills the
 * list with hidden instances, nextFree shows one, and freeObject hides it again for the next
 * caller. The list holds handles, so an instance may be destroyed elsewhere, and each pass over
 * the list tests for that.
 */
#include "framework/ObjectRecycler.h"

#include "engine/core/Templates.h"

#include <algorithm>

namespace Vantrel {

ObjectRecycler::ObjectRecycler(std::string objectToRecycle, int totalObjectsAtStart, engine::SceneObject* parent)
    : objectToRecycle(std::move(objectToRecycle)), totalObjectsAtStart(totalObjectsAtStart), parent(parent)
{
}

void ObjectRecycler::Init()
{
    for (int i = 0; i < totalObjectsAtStart; ++i) {
        if (engine::SceneObject* made = Make()) {
            made->SetActive(false);
        }
    }
}

engine::SceneObject* ObjectRecycler::Make()
{
    engine::SceneObject* made = engine::Templates::Instantiate(objectToRecycle, parent.get());
    if (made != nullptr) {
        objectList.emplace_back(made);
    }
    return made;
}

engine::SceneObject* ObjectRecycler::nextFree()
{
    // Handles of destroyed instances go first, because the search below dereferences every item
    // left.
    std::erase_if(objectList, [](const engine::Handle<engine::SceneObject>& item) { return !item; });
    auto hidden = std::find_if(objectList.begin(), objectList.end(),
                               [](const engine::Handle<engine::SceneObject>& item) { return !item->activeSelf(); });
    engine::SceneObject* item = hidden != objectList.end() ? hidden->get() : Make();
    if (item == nullptr) {
        return nullptr;
    }
    item->SetActive(true);
    Announce();
    return item;
}

void ObjectRecycler::freeObject(engine::SceneObject* objectToFree)
{
    if (objectToFree == nullptr) {
        return;
    }
    objectToFree->SetActive(false);
    Announce();
}

void ObjectRecycler::freeAll()
{
    for (const auto& item : objectList) {
        if (item) {
            item->SetActive(false);
        }
    }
}

void ObjectRecycler::Announce()
{
    if (!onObjectRecyclerChanged) {
        return;
    }
    // With 5 live instances of which 2 are shown, the handler gets (3, 5).
    const auto available = std::count_if(objectList.begin(), objectList.end(),
                                         [](const engine::Handle<engine::SceneObject>& item) { return item && !item->activeSelf(); });
    onObjectRecyclerChanged(static_cast<int>(available), static_cast<int>(objectList.size()));
}

} // namespace Vantrel
