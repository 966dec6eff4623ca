// ContextPoolAdapter is the level data's door to the context pool: the same three operations,
// forwarded.
#pragma once

namespace puzzle {

class ContextPoolAdapter {
public:
    static void LoadAllContext();
    static void SaveAllContext();
    static void Reset();
};

} // namespace puzzle
