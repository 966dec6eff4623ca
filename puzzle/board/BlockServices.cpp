#include "puzzle/board/BlockServices.h"

#include <utility>

#include "engine/core/HookSet.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace puzzle {

namespace {

struct State {
    BlockServices::Hooks hooks;
    bool boosterNoted = false;
};

State& Current()
{
    static State state;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&BlockServices::Reset);
    return state;
}

void NoteOnce(bool& noted, const char* line)
{
    if (!noted) {
        noted = true;
        engine::Log::Info(line);
    }
}

} // namespace

void BlockServices::Install(Hooks hooks)
{
    State& state = Current();
    engine::ReplaceWhenSet(state.hooks.isBoosterArmed, hooks.isBoosterArmed);
    engine::ReplaceWhenSet(state.hooks.forEachQuest, hooks.forEachQuest);
}

void BlockServices::Reset()
{
    Current() = State{};
}

bool BlockServices::IsBoosterArmed()
{
    State& state = Current();
    if (!state.hooks.isBoosterArmed) {
        NoteOnce(state.boosterNoted, "BlockServices: no booster state installed, no booster is armed");
        return false;
    }
    return state.hooks.isBoosterArmed();
}

void BlockServices::ForEachQuest(const QuestVisitor& visit)
{
    State& state = Current();
    if (state.hooks.forEachQuest) {
        state.hooks.forEachQuest(visit);
    }
}

} // namespace puzzle
