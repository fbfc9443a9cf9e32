/*
 * Checks how a worker pool picks its number of threads and how a caller waits for its tasks. Tasks
 * go in through Run and write into variables of the test, so a wait has to end before those are
 * read or leave scope. On the application thread the wait must also keep timers running; on
 * another thread there is nothing of the kind to serve.
 */
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/WorkerPool.h"

namespace {

TEST(WorkerPoolTest, ThreadCountComesFromTheEnvironmentOrTheCores)
{
    const struct {
        const char* value;
        int expected; // 0: the number of cores
    } cases[] = {{"3", 3}, {"1", 1}, {"0", 0}, {"-2", 0}, {"many", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        if (c.value)
            setenv("TESSAVO_THREADS", c.value, 1);
        else
            unsetenv("TESSAVO_THREADS");
        // Zero, negative and non-numeric values count as unset and give the number of cores, at
        // least 1.
        EXPECT_EQ(WorkerPool::ThreadCount(), c.expected ? c.expected : std::max(1, QThread::idealThreadCount()))
            << (c.value ? c.value : "(unset)");
    }
    unsetenv("TESSAVO_THREADS");
}

// Tasks run on the workers; the waiting application thread keeps serving its timers.
TEST(WorkerPoolTest, WaitOnTheApplicationThreadServesTimers)
{
    WorkerPool pool(3);
    EXPECT_EQ(pool.Threads(), 3);
    bool timerServed = false;
    // A zero timer fires only when this thread's event loop runs, so timerServed shows that a wait
    // processed events.
    QTimer::singleShot(0, [&] { timerServed = true; });

    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::vector<std::atomic<bool>> done(24);
    for (std::size_t i = 0; i < done.size(); ++i)
        pool.Run([&, i] {
            {
                std::lock_guard<std::mutex> lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            // The release store pairs with the acquire load in the condition given to WaitUntil.
            done[i].store(true, std::memory_order_release);
        });
    pool.WaitUntil([&] { return done[5].load(std::memory_order_acquire); });
    EXPECT_TRUE(done[5]);
    pool.WaitForAll();
    for (const auto& d : done)
        EXPECT_TRUE(d);
    EXPECT_TRUE(timerServed);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

// Off the application thread the wait is a plain one.
TEST(WorkerPoolTest, WaitOffTheApplicationThread)
{
    std::atomic<int> sum{0};
    std::thread other([&] {
        WorkerPool pool(2);
        for (int i = 1; i <= 10; ++i)
            pool.Run([&, i] { sum.fetch_add(i); });
        pool.WaitForAll();
    });
    other.join();
    EXPECT_EQ(sum.load(), 55);
}

} // namespace
