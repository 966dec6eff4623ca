#pragma once
// Small steps the board's source files share (the board is split by concern over several
// sources): random ranges for its effects and a warning said once.

#include <string>

namespace puzzle::BoardShared {

// Both ends included; the ends may come in either order.
float Range(float a, float b);
// The maximum excluded.
int Range(int min, int max);
void WarnOnce(bool& warned, const std::string& message);

} // namespace puzzle::BoardShared
