// The queue discipline, stepped frame by frame on manual fibers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "services/web/request/runner/RequestQueue.h"

using namespace VantrelModules::VantrelCloud::RequestManagement;

namespace {

struct Job {
    std::string name;
    RequestPriority priority;
    int startFrame;
    int holdFrames;            // frames it runs once its turn has come
    int terminateFrame = -1;   // its fiber is terminated at the start of this frame
};

// Waits for its turn, records "frame:name", holds its place for a while, then frees it.
Fibers::Coroutine RunJob(std::shared_ptr<RequestQueue> queue, Job job, std::shared_ptr<int> frame,
                         std::shared_ptr<std::vector<std::string>> log) {
    Fibers::EnumeratorResult<RequestQueueData> place;
    Fibers::Coroutine waiting = queue->WaitForTurn(job.priority, place);
    co_yield std::move(waiting);
    log->push_back(std::to_string(*frame) + ":" + job.name);
    for (int i = 0; i < job.holdFrames; ++i) co_yield nullptr;
    queue->RequestDone(place.value());
}

std::vector<std::string> Play(const std::vector<Job>& jobs, int frames) {
    auto queue = std::make_shared<RequestQueue>(std::make_shared<RequestPriorityQueue>());
    auto frame = std::make_shared<int>(0);
    auto log = std::make_shared<std::vector<std::string>>();
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers;
    for (std::size_t i = 0; i < jobs.size(); ++i) fibers.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual));
    for (*frame = 0; *frame < frames; ++*frame) {
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (jobs[i].startFrame == *frame) fibers[i]->Start(RunJob(queue, jobs[i], frame, log));
            if (jobs[i].terminateFrame == *frame) fibers[i]->Terminate();
            if (!fibers[i]->IsTerminated()) fibers[i]->Step();
        }
    }
    return *log;
}

constexpr auto D = RequestPriority::Default;
constexpr auto I = RequestPriority::Interactive;

}  // namespace

TEST(RequestQueueTest, DisciplineScenarios) {
    struct Scenario {
        const char* what;
        std::vector<Job> jobs;
        std::vector<std::string> expected;
    };
    const Scenario scenarios[] = {
        {"two Default requests of one frame run in entry order, the second in the step the first frees",
         {{"a", D, 0, 2}, {"b", D, 0, 1}},
         {"0:a", "2:b"}},
        {"an Interactive request started while a Default one runs is sent at once",
         {{"d", D, 0, 5}, {"i", I, 1, 1}},
         {"0:d", "1:i"}},
        {"a Default request waits while an Interactive one is queued or running",
         {{"i1", I, 0, 3}, {"i2", I, 1, 2}, {"d", D, 1, 1}},
         {"0:i1", "3:i2", "5:d"}},
        {"a waiting request whose fiber is terminated leaves the queue and the next proceeds",
         {{"a", D, 0, 3}, {"b", D, 1, 1, 2}, {"c", D, 1, 1}},
         {"0:a", "3:c"}},
        {"Interactive requests wait only for earlier Interactive ones",
         {{"d", D, 0, 4}, {"i1", I, 1, 2}, {"i2", I, 1, 1}},
         {"0:d", "1:i1", "3:i2"}},
    };
    for (const Scenario& s : scenarios) EXPECT_EQ(Play(s.jobs, 12), s.expected) << s.what;
}

TEST(RequestQueueTest, PriorityQueueAnswersForTheHighestNonEmptyList) {
    RequestPriorityQueue queue;
    EXPECT_FALSE(queue.IsNextRequest("x")) << "every list empty";
    queue.Enqueue(D, "d1");
    queue.Enqueue(D, "d1");
    EXPECT_TRUE(queue.IsNextRequest("d1"));
    queue.Enqueue(I, "i1");
    EXPECT_FALSE(queue.IsNextRequest("d1"));
    EXPECT_TRUE(queue.IsNextRequest("i1"));
    EXPECT_FALSE(queue.Remove(D, "i1")) << "wrong list";
    EXPECT_TRUE(queue.Remove(I, "i1"));
    EXPECT_TRUE(queue.Remove(D, "d1")) << "only the first occurrence";
    EXPECT_TRUE(queue.IsNextRequest("d1"));
}
