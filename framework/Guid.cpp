/*
 * Builds GUID text from 16 random bytes, fixing the version and variant bits before writing them
 * out as hex.
 */
#include "framework/Guid.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <random>

namespace Vantrel {
namespace {

constexpr size_t kBytes = 16;
constexpr char kHex[] = "0123456789abcdef";

std::array<uint8_t, kBytes> RandomBytes()
{
    std::array<uint8_t, kBytes> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // The secure source failed: an identifier must still be produced.
        std::random_device device;
        // Each call yields a wider number, of which the low eight bits are kept.
        for (auto& b : bytes)
            b = static_cast<uint8_t>(device());
    }
    return bytes;
}

} // namespace

std::string Guid::NewText()
{
    auto bytes = RandomBytes();
    // For example 0xAB becomes 0x4B, so the third group starts with 4.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    // For example 0xFF becomes 0xBF; the fourth group starts with 8, 9, a or b.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string text;
    text.reserve(TEXT_LENGTH);
    for (size_t i = 0; i < kBytes; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace Vantrel
