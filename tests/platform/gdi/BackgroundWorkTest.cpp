// Background work ends where the framework says: a job's handle waits for it, and WaitForAll asks
// every job still running to stop and returns only once each has ended.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "BackgroundWork.h"

namespace {

using namespace std::chrono_literals;

// A job slow enough that a handle which did not wait would be seen to go before it ends.
background::Job SlowJob(std::atomic<bool>& rEnded)
{
    return background::Start([&rEnded](std::stop_token) {
        std::this_thread::sleep_for(50ms);
        rEnded = true;
    });
}

TEST(BackgroundWork, AHandleWaitsForItsJobWhenItGoesWaitsOrIsReplaced)
{
    std::atomic<bool> endedByGoing{false};
    {
        const background::Job job = SlowJob(endedByGoing);
        ASSERT_TRUE(job);
    }
    EXPECT_TRUE(endedByGoing.load());

    std::atomic<bool> endedByWait{false};
    background::Job waited = SlowJob(endedByWait);
    waited.Wait();
    EXPECT_TRUE(endedByWait.load());
    EXPECT_FALSE(waited) << "a job waited for leaves its handle empty";
    waited.Wait();

    std::atomic<bool> replacedEnded{false};
    std::atomic<bool> secondEnded{false};
    background::Job replaced = SlowJob(replacedEnded);
    replaced = SlowJob(secondEnded);
    EXPECT_TRUE(replacedEnded.load()) << "a handle given another job waits for the one it had";
    background::Job moved = std::move(replaced);
    moved.Wait();
    EXPECT_TRUE(secondEnded.load());
}

TEST(BackgroundWork, WaitForAllStopsEveryRunningJobAndReturnsOnceEachHasEnded)
{
    constexpr int kJobs = 4;
    std::atomic<int> stopped{0};
    std::atomic<int> ended{0};
    std::vector<background::Job> jobs;
    for (int i = 0; i < kJobs; ++i) {
        jobs.push_back(background::Start([&](std::stop_token stop) {
            // Runs until asked to stop; the deadline only keeps a broken facility from hanging the test.
            const auto deadline = std::chrono::steady_clock::now() + 20s;
            while (!stop.stop_requested() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
            if (stop.stop_requested())
                ++stopped;
            std::this_thread::sleep_for(20ms);
            ++ended;
        }));
        ASSERT_TRUE(jobs.back());
    }
    // A job whose handle is still held is waited for as well.
    std::atomic<bool> slowEnded{false};
    background::Job slow = SlowJob(slowEnded);
    background::WaitForAll();
    EXPECT_EQ(stopped.load(), kJobs);
    EXPECT_EQ(ended.load(), kJobs);
    EXPECT_TRUE(slowEnded.load());
    // The handles of jobs already ended return at once.
    jobs.clear();
    slow.Wait();
}

}  // namespace
