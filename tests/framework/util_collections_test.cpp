/*
 * Checks three small helpers: a bounded list that drops its oldest entry when full, a cast of
 * untyped elements to a typed list, and a visitor for JSON arrays that passes over anything else.
 */
#include "framework/AotSafe.h"
#include "framework/ArrayListExtensions.h"
#include "framework/CircularQuene.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

using Vantrel::AotSafe;
using Vantrel::ArrayListExtensions;
using Vantrel::CircularQuene;

namespace {

std::vector<std::string> Contents(const CircularQuene<std::string>& queue)
{
    return {queue.begin(), queue.end()};
}

} // namespace

TEST(CircularQueneTest, KeepsTheNewestEntriesAndPopsTheLast)
{
    CircularQuene<std::string> history(10);
    for (int i = 1; i <= 11; ++i) {
        history.Add("scene" + std::to_string(i));
    }
    // With room for 10, the eleventh Add pushes out scene1, so index 0 is now scene2 and index 9
    // the newest.
    ASSERT_EQ(history.Count(), 10u);
    EXPECT_EQ(history[0], "scene2");
    EXPECT_EQ(history[9], "scene11");

    EXPECT_EQ(history.Pop(), "scene11");
    EXPECT_EQ(history.Pop(), "scene10");
    EXPECT_EQ(history.Count(), 8u);
    history.Add("again");
    // Guards the next line, since back() on an empty vector is undefined.
    ASSERT_FALSE(Contents(history).empty());
    EXPECT_EQ(Contents(history).back(), "again");
}

TEST(CircularQueneTest, PopOfAnEmptyListIsAnIndexError)
{
    CircularQuene<int> queue(2);
    EXPECT_THROW(queue.Pop(), std::out_of_range);
    queue.Add(1);
    queue.Pop();
    // Emptied by Pop, the list must fail in the same way as one that was never filled.
    EXPECT_THROW(queue.Pop(), std::out_of_range);
}

TEST(ArrayListExtensionsTest, CastsEachElementAndPassesEmptyOnes)
{
    const std::vector<std::any> untyped{std::string("a"), std::any(), std::string("c")};
    // The empty element keeps its place as a default string, so the result still has three
    // entries.
    EXPECT_EQ(ArrayListExtensions::ToList<std::string>(untyped), (std::vector<std::string>{"a", "", "c"}));

    const std::vector<std::any> mixed{std::string("a"), 3};
    // An element of another type is not converted: the int 3 makes the whole call throw.
    EXPECT_THROW(ArrayListExtensions::ToList<std::string>(mixed), std::bad_any_cast);
}

TEST(AotSafeTest, VisitsListElementsInOrderAndNothingElse)
{
    std::vector<int> seen;
    const std::function<void(int)> collect = [&](int value) { seen.push_back(value); };

    const nlohmann::json list = nlohmann::json::array({3, 1, 2});
    AotSafe::ForEach<int>(&list, collect);
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));

    seen.clear();
    const nlohmann::json nothing;
    // nlohmann reads a braced list of string-keyed pairs as an object, so this is {"a": 1} and not
    // an array.
    const nlohmann::json notAList = {{"a", 1}};
    // A null pointer, a JSON null and an object are passed over without a call or an exception.
    AotSafe::ForEach<int>(nullptr, collect);
    AotSafe::ForEach<int>(&nothing, collect);
    AotSafe::ForEach<int>(&notAList, collect);
    EXPECT_TRUE(seen.empty());

    const nlohmann::json wrongType = nlohmann::json::array({"x"});
    // Inside a real array a wrong element type is not skipped: "x" cannot be read as int and
    // throws.
    EXPECT_THROW(AotSafe::ForEach<int>(&wrongType, collect), nlohmann::json::type_error);
}
