// The scheduler of frame-stepped routines. Start runs a routine's first step inside the call
// and then resumes it in each frame's Routines phase once its wait is over. Every routine
// belongs to a component: it ends when that component is destroyed or its object leaves the
// active hierarchy, and can be stopped by id, all at once per owner, or by the name it was
// started with. Components register named routine factories for StartByName. Main thread.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"

namespace engine {

class Component;

using RoutineId = std::uint64_t;

class Routines {
public:
    using Factory = std::function<Routine(const std::any& arg)>;

    // Ids start at 1; 0 means "not started" (no owner, or its object is inactive: logged).
    // A routine that finishes in its first step still gets an id (no longer running).
    static RoutineId Start(Component* owner, Routine routine);
    static bool IsRunning(RoutineId id);
    // Stopping a routine from inside itself ends it at its next suspension.
    static void Stop(RoutineId id);
    static void StopAll(Component* owner);

    // Named routines of one component (a factory replaces one of the same name).
    static void Register(Component* owner, std::string name, Factory factory);
    // 0 with a logged error when `owner` has no routine of that name.
    static RoutineId StartByName(Component* owner, std::string_view name, const std::any& arg = {});
    // Stops every running routine that was started on `owner` under `name`.
    static void StopByName(Component* owner, std::string_view name);

    static int runningCount();
    // Resumes every routine whose wait is over; the Routines phase hook.
    static void Tick();
    // Drops every routine and factory (World::Reset does it).
    static void Clear();
};

}  // namespace engine
