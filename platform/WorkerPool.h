// Worker threads for picture work: one per core, or as many as TESSAVO_THREADS says. Tasks start
// in the order they are queued. The thread that made the pool queues tasks and waits for them;
// on the application's thread the wait keeps the windows painted and the timers running, but
// holds back user input, so a long export stays modal without freezing the window. Owned by the
// operation that uses it; the destructor waits for every queued task.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include <QThreadPool>
#include <QTimer>

class QEventLoop;

class WorkerPool {
public:
    // TESSAVO_THREADS when it holds a positive number, else the number of cores.
    static int ThreadCount();

    explicit WorkerPool(int threads = ThreadCount());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return m_threads; }

    // Queues task. It must not throw (one that does ends the program): a task catches what its
    // work may throw and reports it in its result. Tasks share nothing mutable unless they lock it.
    void Run(std::function<void()> task);

    // Returns once done() holds; done is called on this thread, once at the start and again
    // after tasks end (at least once after the last), so it must read what the tasks publish
    // with acquire ordering.
    // On the application's thread this is a local event loop that serves paint and timer
    // events (it always runs at least once) but no user input.
    void WaitUntil(const std::function<bool()>& done);
    // Waits until every queued task has ended.
    void WaitForAll();

private:
    void Wake();

    int m_threads;
    bool m_onAppThread; // made on the application's thread: waits run a local event loop
    QThreadPool m_pool;
    std::atomic<int> m_pending{0};
    std::mutex m_mutex;
    std::condition_variable m_taskEnded;
    // A zero single-shot timer on the creating thread that runs Wake. Ending tasks start it by a
    // queued call, so nothing a worker makes is read here but through Qt.
    QTimer m_wake;
    QEventLoop* m_loop = nullptr;
    const std::function<bool()>* m_done = nullptr;
};
