// The hashed form of a message name: messages by name are matched by this 64-bit value
// first (then by text), so a send costs one hash and a few integer compares per component.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class MessageId {
public:
    static constexpr std::uint64_t Of(std::string_view name) {
        std::uint64_t hash = kOffsetBasis;
        for (char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= kPrime;
        }
        return hash;
    }

private:
    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;
};

}  // namespace engine
