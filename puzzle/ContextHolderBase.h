// ContextHolderBase is what the context pool sees of a context holder: every holder joins the
// pool when it is made (copies too) and leaves it when it is destroyed, so the pool never
// points at a holder that is gone. The typed part is ContextHolder<T>.
#pragma once

#include <string>

#include "puzzle/JsonContextHolder.h"

namespace puzzle {

class ContextHolderBase : public JsonContextHolder {
public:
    virtual ~ContextHolderBase();

    // Where the record lives; empty when the holder names no place.
    const std::string& GetKey() const { return key; }
    // Loads the record from the JSON file system; false when nothing was stored.
    virtual bool LoadContext() = 0;
    // Stores the record. The game's holders keep nothing, so by default this stores nothing.
    virtual void SaveContext() {}

protected:
    ContextHolderBase();
    ContextHolderBase(const ContextHolderBase& other);
    ContextHolderBase& operator=(const ContextHolderBase& other) = default;
};

} // namespace puzzle
