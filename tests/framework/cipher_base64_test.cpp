/*
 * Checks Base64 and UrlEscaper in both directions, since a cipher text passes through both on its
 * way into a request. Encoding is compared with fixed texts and with a second, slower encoder
 * written out in the test. Malformed input is where the two differ: Base64 throws Base64Error,
 * while UrlEscaper leaves a broken sequence as it stands.
 */
#include "framework/Base64.h"
#include "framework/UrlEscaper.h"

#include <gtest/gtest.h>

#include <string>

using Vantrel::Base64;
using Vantrel::Base64Error;
using Vantrel::UrlEscaper;

TEST(CipherBase64, EncodesAndDecodesTheStandardVectors)
{
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // The last pair reaches the end of the alphabet: FF FE is 111111 111111 1110, padded with two
    // zero bits to 111000, so the indexes 63, 63, 56 give "//4" and one "=" fills the group.
    const Case cases[] = { { "", "" }, { "f", "Zg==" }, { "fo", "Zm8=" }, { "foo", "Zm9v" }, { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" }, { "foobar", "Zm9vYmFy" }, { "\xFF\xFE", "//4=" } };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64::Decode(c.encoded), c.plain);
    }
}

// Every byte in every place of a group of three, against a digit-at-a-time reading of the alphabet.
TEST(CipherBase64, EveryByteInEveryPlaceOfAGroup)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int place = 0; place < 3; ++place) {
        std::string plain;
        std::string expected;
        for (int byte = 0; byte < 256; ++byte) {
            std::string group(3, '\x5A');
            group[static_cast<size_t>(place)] = static_cast<char>(byte);
            // The casts to unsigned char matter: where char is signed, a byte from 0x80 up would
            // be sign-extended and overwrite the higher bits of n.
            const unsigned n = (static_cast<unsigned char>(group[0]) << 16) | (static_cast<unsigned char>(group[1]) << 8)
                | static_cast<unsigned char>(group[2]);
            for (int shift : { 18, 12, 6, 0 })
                expected += alphabet[(n >> shift) & 63];
            plain += group;
        }
        EXPECT_EQ(Base64::Encode(plain), expected) << "place " << place;
        EXPECT_EQ(Base64::Decode(expected), plain) << "place " << place;
    }
}

TEST(CipherBase64, RefusesMalformedText)
{
    // In order: a short group, a letter after padding, padding first, a lone digit with just 6
    // bits, a trailing newline, padding before the last group, and a space inside.
    for (const char* text : { "Zg=", "Zg=a", "=Zg=", "Z===", "Zm9v\n", "Zg==Zm9v", "Zm 9" })
        EXPECT_THROW(Base64::Decode(text), Base64Error) << text;
}

TEST(CipherUrlEscaper, EscapesReservedCharactersInLowerCaseHex)
{
    struct Case {
        const char* plain;
        const char* escaped;
    };
    const Case cases[] = {
        { "2026-12-17 16:07:36 GMT", "2026-12-17+16%3a07%3a36+GMT" },
        { "a+b/c=", "a%2bb%2fc%3d" },
        { "v1.0_x", "v1.0_x" },
        { "\xC3\xA9", "%c3%a9" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEscaper::Escape(c.plain), c.escaped);
        EXPECT_EQ(UrlEscaper::Unescape(c.escaped), c.plain);
    }
    // The strict form also escapes '.' and '_' but keeps '-', and the same Unescape reads both
    // forms.
    EXPECT_EQ(UrlEscaper::EscapeStrict("v1.0_x-Y9 a"), "v1%2e0%5fx-Y9+a");
    EXPECT_EQ(UrlEscaper::Unescape("v1%2e0%5fx-Y9+a"), "v1.0_x-Y9 a");
}

TEST(CipherUrlEscaper, UnescapeKeepsMalformedSequences)
{
    EXPECT_EQ(UrlEscaper::Unescape("100%"), "100%");
    // "%zz" has no hex digits and "%4" has just one, so both stay literal. Below, "%2B" shows that
    // upper-case hex is read too and that a decoded plus is not turned into a space.
    EXPECT_EQ(UrlEscaper::Unescape("%zz%4"), "%zz%4");
    EXPECT_EQ(UrlEscaper::Unescape("%41%2B"), "A+");
}
