/*
 * Checks HttpRequestReader, which takes raw bytes through Feed() and moves from Reading to
 * Complete or Failed. One table lists requests with their expected outcome, and each is fed both
 * in one piece and byte by byte, since a network may split a request anywhere. A last test looks
 * closely at one parsed request.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/HttpRequestReader.h"

namespace engine {
namespace {

using State = HttpRequestReader::State;

// Which fields count depends on `state`: `status` is compared for Failed, `path` and `body` for
// Complete, and a Reading case checks the state alone.
struct Case {
    std::string bytes;
    State state;
    int status;  // when Failed
    std::string path;
    std::string body;
};

// Low limits keep the table short. Length 17 is one over the body cap, and the 300-byte lines
// exceed the head limit.
HttpRequestReader::Limits SmallLimits()
{
    HttpRequestReader::Limits limits;
    limits.maxHeadBytes = 256;
    limits.maxHeaders = 4;
    limits.maxBodyBytes = 16;
    return limits;
}

// Some accepted forms are lenient: bare line feeds, an empty line before the request, and a broken
// escape such as "%zz", which is kept as it is. In the chunked case "3;x=1" gives "abc" and "2"
// gives "de", so the body is "abcde", with extension and trailer left out. Two chunks of 9 would
// make 18, over the cap of 16, so the second size line is refused before its data arrives. The
// endless "GET /aaa" fails without any line end.
const Case kCases[] = {
    {"GET /alive HTTP/1.1\r\nHost: x\r\n\r\n", State::Complete, 0, "/alive", ""},
    {"GET /echo/a%20b?q=%41 HTTP/1.0\n\n", State::Complete, 0, "/echo/a b", ""},
    {"\r\nGET /bad%zz HTTP/1.1\r\n\r\n", State::Complete, 0, "/bad%zz", ""},
    {"POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", State::Complete, 0, "/a", "hello"},
    {"POST /a HTTP/1.1\r\nContent-Length: 0\r\n\r\n", State::Complete, 0, "/a", ""},
    {"POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3;x=1\r\nabc\r\n2\r\nde\r\n0\r\nT: 1\r\n\r\n",
     State::Complete, 0, "/a", "abcde"},
    {"POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhel", State::Reading, 0, "", ""},
    {"GET /a HTTP/1.1\r\nHost: x\r\n", State::Reading, 0, "", ""},
    {"NONSENSE\r\n\r\n", State::Failed, 400, "", ""},
    {"GET  /a HTTP/1.1\r\n\r\n", State::Failed, 400, "", ""},
    {"GET a HTTP/1.1\r\n\r\n", State::Failed, 400, "", ""},
    {std::string("GET /a\0b HTTP/1.1\r\n\r\n", 22), State::Failed, 400, "", ""},
    {"GET /a HTTP/9.9\r\n\r\n", State::Failed, 505, "", ""},
    {"BREW /a HTTP/1.1\r\n\r\n", State::Failed, 501, "", ""},
    {"GET /a HTTP/1.1\r\nNo colon\r\n\r\n", State::Failed, 400, "", ""},
    {"GET /a HTTP/1.1\r\nA: 1\r\n folded\r\n\r\n", State::Failed, 400, "", ""},
    {"GET /a HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\nE: 5\r\n\r\n", State::Failed, 431, "", ""},
    {"GET /a HTTP/1.1\r\nX: " + std::string(300, 'a') + "\r\n\r\n", State::Failed, 431, "", ""},
    {"GET /" + std::string(300, 'a'), State::Failed, 431, "", ""},
    {"POST /a HTTP/1.1\r\nContent-Length: -5\r\n\r\n", State::Failed, 400, "", ""},
    {"POST /a HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", State::Failed, 400, "", ""},
    {"POST /a HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 7\r\n\r\nabcde", State::Failed, 400, "", ""},
    {"POST /a HTTP/1.1\r\nContent-Length: 17\r\n\r\n", State::Failed, 413, "", ""},
    {"POST /a HTTP/1.1\r\nContent-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n", State::Failed, 400, "", ""},
    {"GET /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", State::Failed, 400, "", ""},
    {"POST /a HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", State::Failed, 501, "", ""},
    {"POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n", State::Failed, 400, "", ""},
    {"POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcX\r\n", State::Failed, 400, "", ""},
    {"POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n123456789\r\n9\r\n", State::Failed, 413, "", ""},
    {"POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffffff\r\n", State::Failed, 400, "", ""},
    {"POST /a HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=x\r\nContent-Length: 1\r\n\r\nx",
     State::Failed, 415, "", ""},
    {"POST /a HTTP/1.1\r\nContent-Encoding: gzip\r\nContent-Length: 1\r\n\r\nx", State::Failed, 415, "", ""},
};

TEST(HttpRequestReader, ReadsOrRefusesEachRequestWholeOrByteByByte)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.bytes.substr(0, 60));
        HttpRequestReader whole(SmallLimits());
        HttpRequestReader bytewise(SmallLimits());
        whole.Feed(c.bytes);
        // The view points at a loop variable that is gone after the call, so the reader has to
        // copy what it keeps. Feeding continues to the last byte whatever the state, so an early
        // refusal must hold its first status.
        for (char byte : c.bytes)
            bytewise.Feed(std::string_view(&byte, 1));
        for (const HttpRequestReader* reader : {&whole, &bytewise}) {
            EXPECT_EQ(reader->state(), c.state);
            if (c.state == State::Failed) {
                EXPECT_EQ(reader->errorStatus(), c.status);
            }
            if (c.state == State::Complete) {
                EXPECT_EQ(reader->request().path, c.path);
                EXPECT_EQ(reader->request().body, c.body);
            }
        }
    }
}

TEST(HttpRequestReader, KeepsTheTargetAsSentAndSortsTheHeaders)
{
    HttpRequestReader reader;
    // The header spacing varies on purpose: blanks around "last" must be trimmed, and
    // "Alpha:first" has none to trim. In the path "%2F" becomes a slash and the query is dropped,
    // while the target keeps both.
    reader.Feed("PUT /x/y%2Fz?a=1&b HTTP/1.1\r\nzeta:  last \r\nAlpha:first\r\nmid: m\r\n\r\n");
    ASSERT_EQ(reader.state(), State::Complete);
    EXPECT_EQ(reader.request().method, "PUT");
    EXPECT_EQ(reader.request().target, "/x/y%2Fz?a=1&b");
    EXPECT_EQ(reader.request().path, "/x/y/z");
    const HttpHeaders expected = {{"Alpha", "first"}, {"mid", "m"}, {"zeta", "last"}};
    EXPECT_EQ(reader.request().headers, expected);
}

}  // namespace
}  // namespace engine
