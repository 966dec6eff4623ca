#include "framework/Base64.h"
#include "framework/UrlEscaper.h"

#include <gtest/gtest.h>

using Vantrel::Base64;
using Vantrel::Base64Error;
using Vantrel::UrlEscaper;

TEST(CipherBase64, EncodesAndDecodesTheStandardVectors)
{
    struct Case {
        const char* plain;
        const char* encoded;
    };
    const Case cases[] = { { "", "" }, { "f", "Zg==" }, { "fo", "Zm8=" }, { "foo", "Zm9v" }, { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" }, { "foobar", "Zm9vYmFy" }, { "\xFF\xFE", "//4=" } };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64::Decode(c.encoded), c.plain);
    }
}

TEST(CipherBase64, RefusesMalformedText)
{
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
    EXPECT_EQ(UrlEscaper::EscapeStrict("v1.0_x-Y9 a"), "v1%2e0%5fx-Y9+a");
    EXPECT_EQ(UrlEscaper::Unescape("v1%2e0%5fx-Y9+a"), "v1.0_x-Y9 a");
}

TEST(CipherUrlEscaper, UnescapeKeepsMalformedSequences)
{
    EXPECT_EQ(UrlEscaper::Unescape("100%"), "100%");
    EXPECT_EQ(UrlEscaper::Unescape("%zz%4"), "%zz%4");
    EXPECT_EQ(UrlEscaper::Unescape("%41%2B"), "A+");
}
