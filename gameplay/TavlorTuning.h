#pragma once
// Timings and values the game controller's files share (the controller is split by concern
// over several sources); each file keeps the ones only it uses to itself.

namespace Vantrel::TavlorTuning {

// The range a set's seed is drawn from.
inline constexpr int SEED_RANGE = 64000;
// How far a piece that cannot go anywhere is dimmed.
inline constexpr float DIM_ALPHA = 0.5f;
inline constexpr float SCORE_DUR = 0.3f;
inline constexpr float SHAKE_TIME = 0.5f;

} // namespace Vantrel::TavlorTuning
