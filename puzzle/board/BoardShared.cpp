#include "puzzle/board/BoardShared.h"

#include <algorithm>
#include <random>

#include "framework/Debugger.h"

namespace puzzle::BoardShared {

namespace {

// The engine's unseeded generator: star flights and shakes need not repeat on resume.
std::mt19937& Generator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

float Range(float a, float b)
{
    std::uniform_real_distribution<float> draw(std::min(a, b), std::max(a, b));
    return draw(Generator());
}

int Range(int min, int max)
{
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<int> draw(min, max - 1);
    return draw(Generator());
}

void WarnOnce(bool& warned, const std::string& message)
{
    if (!warned) {
        warned = true;
        Vantrel::Diagnostics::Debugger::LogWarning(message);
    }
}

} // namespace puzzle::BoardShared
