/*
 * Checks which links UrlOpener passes on to the desktop's opener, and in what form. The fixture
 * swaps the process spawner for a lambda that records the argument list and returns a chosen
 * result, so no program is started. Open's return value and the recorded list together show
 * whether a link was accepted.
 */
#include "engine/native/UrlOpener.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UrlOpener::SetSpawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return spawnResult;
        });
    }
    void TearDown() override { UrlOpener::ResetSpawner(); }

    std::vector<std::vector<std::string>> spawned;
    bool spawnResult = true;
};

} // namespace

TEST_F(UrlOpenerTest, AcceptsOnlyWebAndMarketLinks)
{
    struct Case {
        const char* url;
        bool accepted;
    };
    // The scheme is matched without regard to case. A leading dash, a missing scheme, nothing
    // after the scheme, and spaces or line breaks are all refused.
    const Case cases[] = {
        { "https://example.com/privacy", true },
        { "http://example.com", true },
        { "HTTPS://example.com", true },
        { "market://details?id=com.vantrel.unknown", true },
        { "market://search?c=apps&q=blocks", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "mailto:someone@example.com", false },
        { "-h", false },
        { "", false },
        { "https:", false },
        { "https://example.com/a b", false },
        { "https://example.com/\n--help", false },
        { "example.com", false },
    };
    for (const auto& c : cases) {
        spawned.clear();
        EXPECT_EQ(UrlOpener::Open(c.url), c.accepted) << c.url;
        // A refused link must not reach the spawner at all, beyond Open returning false.
        EXPECT_EQ(spawned.size(), c.accepted ? 1u : 0u) << c.url;
    }
}

TEST_F(UrlOpenerTest, HandsTheLinkAsOneArgumentToTheOpener)
{
    // Shell characters must arrive unchanged inside a single argument, which shows that no shell
    // splits or expands the link.
    const std::string url = "https://example.com/?a=1&b=$(id)`id`;c";
    ASSERT_TRUE(UrlOpener::Open(url));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{ "xdg-open", url }));
}

TEST_F(UrlOpenerTest, ReportsAnOpenerThatCouldNotStart)
{
    spawnResult = false;
    EXPECT_FALSE(UrlOpener::Open("https://example.com"));
}
