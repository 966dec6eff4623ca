// The base component of every pooled object. It holds the object's pool state and the
// three hooks the pool calls: Release hides a returned object, Reset shows a lent one, and
// IsRecycleable tells whether it may be lent again. VTPool drives the state and threads its
// free list through the reusable instances.
#pragma once

#include "engine/core/Component.h"

namespace Vantrel {

class VTRecycler : public engine::Component {
public:
    enum class RECYCLE_STATE {
        ABANDONED = 0, // returned, waiting for the pool's recycle pass
        PREPARED = 1,  // reusable
        OCCUPIED = 2,  // lent out
    };

    ~VTRecycler() override;

    RECYCLE_STATE State = RECYCLE_STATE::PREPARED;

    // Default: the object is inactive.
    virtual bool IsRecycleable() const;
    // Default: deactivate the object.
    virtual void Release();
    // Default: activate the object.
    virtual void Reset();

    bool IsPrepared() const { return State == RECYCLE_STATE::PREPARED && IsRecycleable(); }

private:
    friend class VTPool;

    int pool_ = -1; // the pool that made this instance
    unsigned long long made_ = 0; // its place in the pool's creation order
    bool listed_ = false;
    VTRecycler* previousFree_ = nullptr;
    VTRecycler* nextFree_ = nullptr;
};

} // namespace Vantrel
