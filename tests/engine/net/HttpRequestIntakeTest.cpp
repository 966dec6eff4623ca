/*
 * Feeds HttpRequestIntake directly, without sockets, with heads that are already split into
 * method, target, path and headers. Begin() judges the head, Append() adds body pieces against the
 * cap, and TakeRequest() hands out the result. A status of 0 means accepted so far; any other
 * value is the HTTP status of the refusal, which then sticks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/HttpRequestIntake.h"

namespace engine {
namespace {

// Small enough for short test data to cross each limit: a fifth header, a 300-byte value or a
// 17-byte body is too much.
HttpRequestIntake::Limits SmallLimits()
{
    HttpRequestIntake::Limits limits;
    limits.maxHeadBytes = 256;
    limits.maxHeaders = 4;
    limits.maxBodyBytes = 16;
    return limits;
}

struct HeadCase {
    std::string method;
    std::string target;
    HttpHeaders headers;
    int status;
};

// Begin() must return the verdict and also keep it for refusal(). Each case gets a fresh intake,
// since a refusal would carry over to the next.
TEST(HttpRequestIntake, JudgesTheHeadTheLibraryHandsOver)
{
    // Neighbouring cases mark the borders: a length of 16 is accepted and 17 gives 413; a repeated
    // Content-Length passes if both say 5 but not with 5 and 7. Chunked is accepted for POST and
    // refused for GET.
    const HeadCase cases[] = {
        {"GET", "/alive", {{"Host", "x"}}, 0},
        {"POST", "/a?q=1", {{"Content-Length", "16"}}, 0},
        {"POST", "/a", {{"Transfer-Encoding", "chunked"}}, 0},
        {"POST", "/a", {{"Content-Length", "5"}, {"content-length", "5"}}, 0},
        {"BREW", "/a", {}, 501},
        {"G(T", "/a", {}, 400},
        {"GET", "a", {}, 400},
        {"GET", "", {}, 400},
        {"GET", std::string("/a\0b", 4), {}, 400},
        {"GET", "/a b", {}, 400},
        {"GET", "/a", {{"No colon", "x"}}, 400},
        {"GET", "/a", {{"X", "a\rb"}}, 400},
        {"GET", "/a", {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}, {"E", "5"}}, 431},
        {"GET", "/a", {{"X", std::string(300, 'a')}}, 431},
        {"GET", "/" + std::string(300, 'a'), {}, 431},
        {"POST", "/a", {{"Content-Length", "-5"}}, 400},
        {"POST", "/a", {{"Content-Length", "99999999999999999999999"}}, 400},
        {"POST", "/a", {{"Content-Length", "5"}, {"Content-Length", "7"}}, 400},
        {"POST", "/a", {{"Content-Length", "17"}}, 413},
        {"POST", "/a", {{"Content-Length", "4"}, {"Transfer-Encoding", "chunked"}}, 400},
        {"POST", "/a", {{"Transfer-Encoding", "chunked"}, {"Transfer-Encoding", "chunked"}}, 400},
        {"GET", "/a", {{"Transfer-Encoding", "chunked"}}, 400},
        {"POST", "/a", {{"Transfer-Encoding", "gzip"}}, 501},
        {"POST", "/a", {{"Content-Type", "multipart/form-data; boundary=x"}}, 415},
        {"POST", "/a", {{"Content-Encoding", "gzip"}}, 415},
        {"POST", "/a", {{"Content-Encoding", "identity"}}, 0},
    };
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.method + " " + c.target.substr(0, 40));
        HttpRequestIntake intake(SmallLimits());
        EXPECT_EQ(intake.Begin(c.method, c.target, c.target, c.headers), c.status);
        EXPECT_EQ(intake.refusal(), c.status);
    }
}

TEST(HttpRequestIntake, CapsTheBodyAcrossItsPiecesAndKeepsTheFirstRefusal)
{
    // The pieces of 10 and 6 bytes fill the cap of 16 exactly, so the single "!" is the byte that
    // goes over.
    HttpRequestIntake intake(SmallLimits());
    ASSERT_EQ(intake.Begin("POST", "/a", "/a", {{"Transfer-Encoding", "chunked"}}), 0);
    EXPECT_EQ(intake.Append("0123456789"), 0);
    EXPECT_EQ(intake.Append("abcdef"), 0);
    EXPECT_EQ(intake.request().body, "0123456789abcdef");
    EXPECT_EQ(intake.Append("!"), 413);
    EXPECT_EQ(intake.Append(""), 413) << "a refused request stays refused";
    EXPECT_TRUE(intake.request().body.empty()) << "nothing of a refused body is kept";

    // Begin() was not called here. Append() reports no refusal, yet stores nothing, so a result of
    // 0 alone doesn't prove that the bytes were kept.
    HttpRequestIntake unbegun(SmallLimits());
    EXPECT_EQ(unbegun.Append("x"), 0);
    EXPECT_TRUE(unbegun.request().body.empty()) << "a body before its head is not taken";
}

TEST(HttpRequestIntake, KeepsTheTargetAsSentAndSortsTheHeaders)
{
    HttpRequestIntake intake;
    // The decoded path is handed in by the caller beside the raw target, and both must come out
    // unchanged. The expected header order is the same with or without regard to case, so this
    // data doesn't settle which is used.
    ASSERT_EQ(intake.Begin("PUT", "/x/y%2Fz?a=1&b", "/x/y/z", {{"zeta", "last"}, {"Alpha", "first"}, {"mid", "m"}}), 0);
    const HttpIncomingRequest request = intake.TakeRequest();
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.target, "/x/y%2Fz?a=1&b");
    EXPECT_EQ(request.path, "/x/y/z");
    const HttpHeaders expected = {{"Alpha", "first"}, {"mid", "m"}, {"zeta", "last"}};
    EXPECT_EQ(request.headers, expected);
}

}  // namespace
}  // namespace engine
