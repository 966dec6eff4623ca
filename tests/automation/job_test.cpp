/*
 * Checks how a job runs its request again and again until it answers or fails, and how the replies
 * are written as JSON text. A scripted request stands in for real actions, so a test can choose
 * how many runs stay empty, which status is set and whether it throws. The tests call Process by
 * hand, once per imagined frame, and then look at the job's state, its signal and its response.
 * The last test covers number formatting alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/Job.h"
#include "automation/Responses/ErrorResponse.h"
#include "automation/Responses/JSONResponse.h"
#include "automation/Responses/StringResponse.h"
#include "automation/TextForm.h"

namespace automationtest {
namespace {

using Orvane::Job;
using Orvane::JobRequest;
using Orvane::JobResponse;

// Answers after `framesBeforeReply` empty runs, with the status it is told to set, or throws.
class ScriptedRequest : public JobRequest {
public:
    ScriptedRequest(const nlohmann::json& params, int framesBeforeReply, int status, bool throws)
        : JobRequest(&params), framesLeft_(framesBeforeReply), status_(status), throws_(throws)
    {
    }
    // A null result means "not yet, run me again". With framesLeft_ at 2, the first two calls
    // return null and the third answers. The throw comes before the countdown, so a throwing
    // request fails on its first run.
    std::unique_ptr<JobResponse> Process() override
    {
        if (throws_)
            throw std::runtime_error("the element went away");
        if (framesLeft_-- > 0)
            return nullptr;
        auto response = std::make_unique<Orvane::Responses::StringResponse>("done");
        response->SetStatus(status_);
        return response;
    }

private:
    int framesLeft_;
    int status_;
    bool throws_;
};

std::shared_ptr<Job> MakeJob(int frames, int status, bool throws)
{
    const nlohmann::json params = nlohmann::json::object();
    return std::make_shared<Job>("Scripted", std::make_unique<ScriptedRequest>(params, frames, status, throws));
}

// Await would block on an unfinished job. The stop is requested beforehand, so it returns at once,
// and its result tells whether the job has signalled.
bool Signalled(Job& job)
{
    std::stop_source stopped;
    stopped.request_stop();
    return job.Await(stopped.get_token());
}

// With two empty runs, the job must stay RUNNING, unsignalled and without a response until the
// third.
TEST(Job, RunsUntilTheRequestAnswersAndSignalsOnlyThen)
{
    auto job = MakeJob(2, 0, false);
    for (int frame = 0; frame < 2; ++frame) {
        job->Process();
        EXPECT_EQ(job->State(), Job::EState::RUNNING);
        EXPECT_FALSE(Signalled(*job));
        EXPECT_EQ(job->Response(), nullptr);
    }
    job->Process();
    EXPECT_EQ(job->State(), Job::EState::COMPLETE);
    EXPECT_TRUE(Signalled(*job));
    EXPECT_EQ(job->Response()->ToJsonText(), R"({"status":"0","value":"done"})");
}

TEST(Job, EndsInErrorWithTheFailuresMessage)
{
    struct Case {
        std::shared_ptr<Job> job;
        Job::EState state;
        std::string reply;
    };
    // A job built without a request ends in an error that quotes its name as the unhandled action.
    const std::vector<Case> cases = {
        // A request that answers has succeeded, whatever status it set.
        {MakeJob(0, 13, false), Job::EState::COMPLETE, R"({"status":"0","value":"done"})"},
        {MakeJob(0, 0, true), Job::EState::ERROR, R"({"status":"13","value":"the element went away"})"},
        {std::make_shared<Job>("closepopup", nullptr), Job::EState::ERROR,
         R"({"status":"13","value":"Server: unhandled action: closepopup"})"},
    };
    for (const Case& c : cases) {
        c.job->Process();
        EXPECT_EQ(c.job->State(), c.state);
        EXPECT_TRUE(Signalled(*c.job));
        EXPECT_EQ(c.job->Response()->ToJsonText(), c.reply);
    }
    // Fail ends a job from outside. After one of its five empty runs it is still running, and
    // whoever waits for it gets the given message with status 13.
    auto stopped = MakeJob(5, 0, false);
    stopped->Process();
    stopped->Fail("Server: stopped");
    EXPECT_EQ(stopped->Response()->ToJsonText(), R"({"status":"13","value":"Server: stopped"})");
}

TEST(JobResponseShapes, AreWrittenAsCompactJson)
{
    using Orvane::Responses::JSONResponse;
    struct Point {
        int x, y, z;
    };
    const std::vector<Point> none;
    // Each property value is already text, which is why the numbers appear in quotes in the
    // expected JSON.
    const auto formatter = [](const Point& p) {
        return JobResponse::PropertyList{
            {"x", std::to_string(p.x)}, {"y", std::to_string(p.y)}, {"z", std::to_string(p.z)}};
    };
    struct Case {
        std::unique_ptr<JobResponse> response;
        std::string text;
    };
    // Filled with push_back because a Case owns its response through a unique_ptr, and an
    // initializer list would have to copy it.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<JobResponse>(JobResponse::PropertyList{{"x", "1"}, {"y", "2"}, {"z", "3"}}),
                     R"({"status":"0","value":{"x":"1","y":"2","z":"3"}})"});
    cases.push_back({JSONResponse::FromArray<Point>({{3, 2, 1}}, formatter),
                     R"({"status":"0","value":[{"x":"3","y":"2","z":"1"}]})"});
    cases.push_back({JSONResponse::FromArray<Point>(none, formatter), R"({"status":"0","value":[]})"});
    cases.push_back({std::make_unique<Orvane::Responses::ErrorResponse>(), R"({"status":"13","value":""})"});
    // The byte \xff is not valid UTF-8, so it is written as the replacement character (ef bf bd)
    // and the reply remains valid JSON.
    cases.push_back({std::make_unique<Orvane::Responses::StringResponse>("say \"hi\"\n\xff"),
                     "{\"status\":\"0\",\"value\":\"say \\\"hi\\\"\\n\xef\xbf\xbd\"}"});
    for (const Case& c : cases)
        EXPECT_EQ(c.response->ToJsonText(), c.text);
    JobResponse response(std::string("x"));
    EXPECT_EQ(response.Status(), 0);
    // The status is a number in code but text in the reply: NoSuchElement reads as 7 from Status()
    // and as "7" in the node.
    response.SetStatus(JobResponse::EStatus::NoSuchElement);
    EXPECT_EQ(response.Node()["status"], "7");
    EXPECT_EQ(response.Status(), 7);
}

TEST(TextForm, GroupsThousandsWithTwoDecimals)
{
    struct Case {
        double value;
        std::string text;
    };
    // Rounding comes before grouping, so 999.999 becomes 1000.00 and gains a comma. A negative
    // value that rounds to zero loses its sign: -0.001 gives "0.00".
    const Case cases[] = {{0, "0.00"},
                          {1234.5, "1,234.50"},
                          {1234567.891, "1,234,567.89"},
                          {-1234.5, "-1,234.50"},
                          {999.999, "1,000.00"},
                          {-0.001, "0.00"},
                          {100, "100.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(Orvane::TextForm::GroupedTwoDecimals(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace automationtest
