// Process-wide state (installed hooks, caches, kept native hosts) that must go back to its
// first state between two runs in one process: tests run many in one program. Each holder of
// such state registers, when it is first made, the one function that takes it back; the
// tests' shared start-up calls ResetAll before every test. The game never calls ResetAll.
#pragma once

namespace engine {

class ProcessState {
public:
    using ResetFunction = void (*)();

    // Adds reset to those ResetAll calls; registering the same function again changes nothing.
    // Returns true, so a holder can register from its static initialiser.
    static bool Register(ResetFunction reset);
    // Calls every registered reset, the latest registered first.
    static void ResetAll();
};

} // namespace engine
