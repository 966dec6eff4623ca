/*
 * Checks how a client header of name#value pieces separated by semicolons is split into pairs, and
 * how device identifiers are masked in the form written to logs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "online/CommonClientHeader.h"

namespace Vantrel {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(CommonClientHeaderTest, OnlyPiecesOfExactlyOneNameAndOneValueArePairs)
{
    struct Case {
        std::string text;
        Pairs pairs;
    };
    // b#2#3 has two hash signs and is dropped, while c# and #v have one each and keep an empty
    // side.
    const Case cases[] = {
        { "a#1;b#2", { { "a", "1" }, { "b", "2" } } },
        { "a#1;nohash;b#2#3;c#", { { "a", "1" }, { "c", "" } } },
        { "", {} },
        { ";;a#1;", { { "a", "1" } } },
        { "#v", { { "", "v" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CommonClientHeader::Pairs(c.text), c.pairs);
    }
}

TEST(CommonClientHeaderTest, TheLogFormHidesTheDeviceIdentifiers)
{
    struct Case {
        std::string text;
        std::string redacted;
    };
    // Names match whole and in either case, so uuidx stays; the mask covers everything after the
    // first hash.
    const Case cases[] = {
        { "clientVersionName#1.1.21;gaid#g-1;dpid#d-2;UUID#u-3;packageName#p",
            "clientVersionName#1.1.21;gaid#***;dpid#***;UUID#***;packageName#p" },
        { "uuid#a#b;broken", "uuid#***;broken" },
        { "uuidx#keep", "uuidx#keep" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CommonClientHeader::Redacted(c.text), c.redacted);
    }
}

} // namespace
} // namespace Vantrel
