// ContextPool is the static registry of every live context holder, in the order they were made.
// The level data empties it before each load, so after a load it holds the holders that load
// made; LoadAllContext and SaveAllContext reach every registered holder at once.
#pragma once

#include <vector>

namespace puzzle {

class ContextHolderBase;

class ContextPool {
public:
    static const std::vector<ContextHolderBase*>& list();

    static void Reset();
    // Appends the holder (a holder added twice is listed twice).
    static void Add(ContextHolderBase* holder);
    // Takes every entry of the holder out; holders call it when destroyed.
    static void Remove(ContextHolderBase* holder);

    // Logs "LoadAllContext" and loads each registered holder's record, in registration order.
    static void LoadAllContext();
    // Logs "SaveAllContext" and asks each registered holder to store its record.
    static void SaveAllContext();

private:
    static std::vector<ContextHolderBase*>& instances();
    static std::vector<ContextHolderBase*> Snapshot();
    static bool IsRegistered(const ContextHolderBase* holder);
};

} // namespace puzzle
