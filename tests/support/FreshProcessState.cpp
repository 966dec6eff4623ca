// Linked into every test program: each test starts from the process-wide state a fresh
// process has, so a program run whole behaves as one test per process does.
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"

namespace {

class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::ProcessState::ResetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::ProcessState::ResetAll(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return true;
}();

} // namespace
