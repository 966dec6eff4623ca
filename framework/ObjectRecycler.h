// A simpler recycler of instances of one object template: a fixed number made hidden at
// Init, then the first hidden one shown on demand (a new one when all are in use). Every
// change of use is announced with the number of hidden instances and the total.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace Vantrel {

class ObjectRecycler {
public:
    using ChangedHandler = std::function<void(int available, int total)>;

    ObjectRecycler(std::string objectToRecycle, int totalObjectsAtStart, engine::SceneObject* parent = nullptr);

    void Init();
    // The first hidden instance, shown; null when the template cannot be made.
    engine::SceneObject* nextFree();
    void freeObject(engine::SceneObject* objectToFree);
    // Hides every instance without announcing it.
    void freeAll();

    ChangedHandler onObjectRecyclerChanged;

private:
    engine::SceneObject* Make();
    void Announce();

    std::string objectToRecycle;
    int totalObjectsAtStart;
    engine::Handle<engine::SceneObject> parent;
    std::vector<engine::Handle<engine::SceneObject>> objectList;
};

} // namespace Vantrel
