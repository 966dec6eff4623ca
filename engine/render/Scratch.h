// Scratch: a buffer a thread keeps from one band of pixel work to the next (a band's filtered
// values, a row of blended pixels). Made afresh for each band, one large enough for malloc to
// map would be faulted in again every time, which costs more than the band's work. Declared
// thread_local by its user; it only grows, and holds whatever the last band left in it.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// At least count elements of buffer, grown if need be.
template <class T>
T* Scratch(std::vector<T>& buffer, std::size_t count) {
    if (buffer.size() < count) buffer.resize(count);
    return buffer.data();
}

}  // namespace engine
