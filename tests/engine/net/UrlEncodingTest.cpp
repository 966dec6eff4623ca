/*
 * Checks percent-encoding and form encoding of single strings, then the queries and form bodies
 * built from name and value pairs. Both tests run tables of inputs with exact expected text, and
 * the trace names the failing row.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/UrlEncoding.h"

namespace engine {
namespace {

TEST(UrlEncoding, EncodesAllButTheUnreservedCharacters)
{
    struct Case {
        std::string text;
        std::string encoded;
        std::string formEncoded;
    };
    // The two encodings differ only for the space, %20 against +. Text beyond ASCII is encoded
    // byte by byte, so the two bytes C3 A9 give %C3%A9. The NUL row needs an explicit length,
    // because a string made from the bare literal would be empty.
    const Case cases[] = {
        {"", "", ""},
        {"azAZ09-._~", "azAZ09-._~", "azAZ09-._~"},
        {"a b", "a%20b", "a+b"},
        {"&=?/#+%", "%26%3D%3F%2F%23%2B%25", "%26%3D%3F%2F%23%2B%25"},
        {"\xC3\xA9", "%C3%A9", "%C3%A9"},
        {"\r\n", "%0D%0A", "%0D%0A"},
        {std::string("\0", 1), "%00", "%00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UrlEncoding::Encode(c.text), c.encoded);
        EXPECT_EQ(UrlEncoding::FormEncode(c.text), c.formEncoded);
    }
}

TEST(UrlEncoding, BuildsQueriesAndFormsInTheGivenOrder)
{
    struct Case {
        std::string url;
        QueryPairs pairs;
        std::string withQuery;
    };
    // Pairs keep their given order, unsorted. A & or = inside a value is escaped so it cannot
    // split the pair, a URL that already has a query is continued with &, and an empty pair still
    // leaves its =.
    const Case cases[] = {
        {"https://h/p", {}, "https://h/p"},
        {"https://h/p", {{"rankingType", "global"}, {"periodType", "daily"}},
         "https://h/p?rankingType=global&periodType=daily"},
        {"https://h/p", {{"b", "2"}, {"a", "1"}}, "https://h/p?b=2&a=1"},
        {"https://h/p", {{"q", "x y&z=1"}}, "https://h/p?q=x%20y%26z%3D1"},
        {"https://h/p?z=0", {{"a", "1"}}, "https://h/p?z=0&a=1"},
        {"https://h/p", {{"", ""}}, "https://h/p?="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withQuery);
        EXPECT_EQ(UrlEncoding::AppendQuery(c.url, c.pairs), c.withQuery);
    }
    EXPECT_EQ(UrlEncoding::FormBody({{"data", "eyJ9+/="}, {"hash", "a b"}}), "data=eyJ9%2B%2F%3D&hash=a+b");
    EXPECT_EQ(UrlEncoding::FormBody({}), "");
}

}  // namespace
}  // namespace engine
