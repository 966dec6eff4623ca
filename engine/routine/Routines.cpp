/*
 * Runs coroutines step by step on behalf of components. StartEntry gives a routine an id, runs its
 * first step and files the entry if it is still live. Tick then walks the filed entries once a
 * frame, stops those whose owner is gone or was deactivated, resumes those whose wait is over and
 * sweeps out the ended ones. Stopping marks an entry and frees its coroutine only if it is not
 * being resumed; the entry itself leaves the list later, in a sweep. Everything shares one
 * unlocked SchedulerState, so calls must stay on one thread.
 */
#include "engine/routine/Routines.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct Entry {
    RoutineId id;
    Handle<Component> owner;
    unsigned ownerDeactivations;
    std::string name;
    Routine routine;
    bool stopped = false;
    bool finished = false;  // mirrors routine.done(), so that sweeps need not touch the frame

    // Comparing deactivation counts, rather than asking whether the object is active now, also
    // ends routines of an object that was switched off and on again between two ticks.
    bool OwnerStillRuns() const {
        Component* c = owner.get();
        return c && c->sceneObject()->deactivationCount() == ownerDeactivations;
    }
    bool Live() const { return !stopped && !finished; }
};

struct NamedFactories {
    Handle<Component> owner;
    std::unordered_map<std::string, Routines::Factory> factories;
};

struct SchedulerState {
    // Held by value for a cache-friendly tick. Nothing is added to `entries` while a routine
    // of it runs: starts during a tick wait in `startedWhileTicking`, and a routine in its
    // first step lives in its Start call (`starting`) until that step is over.
    std::vector<Entry> entries;
    std::vector<Entry> startedWhileTicking;
    // These point at locals of StartEntry calls still on the stack, so each pointer must be popped
    // before its call returns.
    std::vector<Entry*> starting;
    bool ticking = false;
    bool sweepNeeded = false;  // some entry stopped or finished since the last sweep
    RoutineId nextId = 1;
    // A stack, because a routine's step may start another routine, whose first step then runs
    // inside it.
    std::vector<RoutineId> running;  // routines being resumed right now, innermost last
    std::unordered_map<int, NamedFactories> named;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

[[maybe_unused]] const bool kInstalled = [] {
    FrameLoop::AddHook(FramePhase::Routines, &Routines::Tick);
    World::AddResetListener(&Routines::Clear);
    return true;
}();

// Covers all three places an entry can be, so that a routine can be found and stopped even during
// its own first step. The visitor must not add or remove entries.
template <typename Visit>
void ForEachEntry(Visit&& visit) {
    SchedulerState& state = State();
    for (Entry& e : state.entries) visit(e);
    for (Entry& e : state.startedWhileTicking) visit(e);
    for (Entry* e : state.starting) visit(*e);
}

// Stopped and finished entries are found too until they are swept, so callers check Live() where
// it matters. The pointer holds only until the containers next change.
Entry* FindEntry(RoutineId id) {
    Entry* found = nullptr;
    ForEachEntry([&](Entry& e) {
        if (e.id == id) found = &e;
    });
    return found;
}

bool IsResuming(RoutineId id) {
    const auto& running = State().running;
    return std::find(running.begin(), running.end(), id) != running.end();
}

void StopEntry(Entry& e) {
    e.stopped = true;
    State().sweepNeeded = true;
    // A routine cannot be destroyed while it runs; it ends when it next suspends.
    if (!IsResuming(e.id)) e.routine.reset();
}

// Step returns false once the whole routine has ended, which sets `finished`. The id is on
// `running` during the step, so a Stop from inside only sets the flag; the caller must then drop
// the stopped routine.
void Resume(Entry& e) {
    SchedulerState& state = State();
    state.running.push_back(e.id);
    e.finished = !e.routine.Step();
    state.running.pop_back();
}

RoutineId StartEntry(Component* owner, Routine routine, std::string name) {
    if (!owner) {
        Log::Error("A routine needs an owner component to start");
        return 0;
    }
    if (!routine.valid()) {
        Log::Error("An empty routine cannot start on '" + owner->name() + "'");
        return 0;
    }
    SceneObject* object = owner->sceneObject();
    if (!object->activeInHierarchy()) {
        Log::Error("A routine cannot start on '" + object->name() + "': the object is inactive");
        return 0;
    }
    SchedulerState& state = State();
    Entry entry{state.nextId++, Handle<Component>(owner), object->deactivationCount(), std::move(name), std::move(routine)};
    // Listed before the first step, so the routine can already be stopped by owner or name from
    // within it.
    state.starting.push_back(&entry);
    Resume(entry);
    state.starting.pop_back();
    const RoutineId id = entry.id;
    // A routine that ended or was stopped in its first step is not filed; its coroutine is
    // destroyed with the local entry on return.
    if (entry.Live()) {
        (state.ticking ? state.startedWhileTicking : state.entries).push_back(std::move(entry));
    }
    return id;
}

void Sweep(SchedulerState& state) {
    // Cleared first, so that a stop made by a destructor at the end of this sweep asks for another
    // one.
    state.sweepNeeded = false;
    std::vector<Entry> finished;
    std::size_t kept = 0;
    for (Entry& e : state.entries) {
        if (e.Live()) {
            // Compacts in place and keeps the start order. With A live, B stopped and C live, B
            // goes to `finished`, C moves into slot 1, `kept` ends at 2 and slot 2 is erased. The
            // target slot has always been moved from already, so no coroutine is destroyed by the
            // assignment.
            if (&state.entries[kept] != &e) state.entries[kept] = std::move(e);
            ++kept;
        } else {
            finished.push_back(std::move(e));
        }
    }
    state.entries.erase(state.entries.begin() + static_cast<std::ptrdiff_t>(kept), state.entries.end());
    finished.clear();  // frames go last: a routine's locals may call back in here
}

}  // namespace

RoutineId Routines::Start(Component* owner, Routine routine) { return StartEntry(owner, std::move(routine), {}); }

// An entry whose owner has gone counts as not running at once, even before Tick gets to stop it.
bool Routines::IsRunning(RoutineId id) {
    const Entry* e = FindEntry(id);
    return e && e->Live() && e->OwnerStillRuns();
}

void Routines::Stop(RoutineId id) {
    if (Entry* e = FindEntry(id)) StopEntry(*e);
}

void Routines::StopAll(Component* owner) {
    if (!owner) return;
    const int ownerId = owner->GetInstanceID();
    ForEachEntry([ownerId](Entry& e) {
        if (e.owner.id() == ownerId && !e.stopped) StopEntry(e);
    });
}

void Routines::Register(Component* owner, std::string name, Factory factory) {
    if (!owner) return;
    auto& named = State().named;
    // Drops the factories of destroyed components here, so the map does not keep growing as
    // components come and go.
    std::erase_if(named, [](const auto& pair) { return !pair.second.owner; });
    NamedFactories& slot = named[owner->GetInstanceID()];
    slot.owner = Handle<Component>(owner);
    slot.factories[std::move(name)] = std::move(factory);
}

RoutineId Routines::StartByName(Component* owner, std::string_view name, const std::any& arg) {
    if (!owner) return 0;
    auto& named = State().named;
    auto slot = named.find(owner->GetInstanceID());
    const Factory* factory = nullptr;
    if (slot != named.end() && slot->second.owner) {
        auto it = slot->second.factories.find(std::string(name));
        if (it != slot->second.factories.end()) factory = &it->second;
    }
    if (!factory) {
        Log::Error("No routine named '" + std::string(name) + "' on '" + owner->name() + "'");
        return 0;
    }
    Routine routine;
    try {
        // Calls a copy, because the factory may itself call Register or Clear, which could replace
        // or destroy the stored one while it runs. Only making the coroutine is guarded here; its
        // first step runs later, in StartEntry.
        routine = Factory(*factory)(arg);
    } catch (const std::exception& e) {
        Log::Error("Routine '" + std::string(name) + "' could not be made: " + e.what());
        return 0;
    }
    return StartEntry(owner, std::move(routine), std::string(name));
}

void Routines::StopByName(Component* owner, std::string_view name) {
    if (!owner) return;
    const int ownerId = owner->GetInstanceID();
    ForEachEntry([&](Entry& e) {
        if (e.owner.id() == ownerId && e.name == name && !e.stopped) StopEntry(e);
    });
}

int Routines::runningCount() {
    int count = 0;
    ForEachEntry([&count](const Entry& e) { count += e.Live() && e.OwnerStillRuns() ? 1 : 0; });
    return count;
}

void Routines::Tick() {
    SchedulerState& state = State();
    state.ticking = true;
    // Starts made during the loop go to `startedWhileTicking`, so they neither extend this pass
    // nor move the entry being resumed.
    const std::size_t count = state.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = state.entries[i];
        if (!e.Live()) continue;
        // Checked before the wait, since a WaitUntil condition may use the component that is gone.
        if (!e.OwnerStillRuns()) {
            StopEntry(e);
            continue;
        }
        bool over = false;
        try {
            over = e.routine.WaitOver();
        } catch (const std::exception& ex) {
            Log::Error(std::string("A routine's wait condition failed: ") + ex.what());
            StopEntry(e);
            continue;
        } catch (...) {
            Log::Error("A routine's wait condition failed");
            StopEntry(e);
            continue;
        }
        if (over) Resume(e);
        // A routine that stopped itself during Resume has now suspended, so its coroutine can be
        // destroyed.
        if (e.stopped) e.routine.reset();
        if (!e.Live()) state.sweepNeeded = true;
    }
    // `ticking` is still true here, so a routine started by a destructor during the sweep lands in
    // `startedWhileTicking` and is filed just below.
    if (state.sweepNeeded) Sweep(state);
    // These had their first step this frame, so they are first checked for resuming in the next
    // Tick.
    for (auto& e : state.startedWhileTicking) state.entries.push_back(std::move(e));
    state.startedWhileTicking.clear();
    state.ticking = false;
}

// `nextId` is left alone, so an id kept from before the clear never matches a routine started
// after it.
void Routines::Clear() {
    SchedulerState& state = State();
    // Frames are destroyed outside the containers: a routine's locals may call back in here.
    std::vector<Entry> dropped;
    dropped.swap(state.entries);
    for (Entry& e : state.startedWhileTicking) dropped.push_back(std::move(e));
    state.startedWhileTicking.clear();
    state.named.clear();
    dropped.clear();
}

}  // namespace engine
