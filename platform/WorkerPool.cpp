#include "platform/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <utility>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QRunnable>
#include <QThread>
#include <QTimer>

int WorkerPool::ThreadCount()
{
    if (const char* text = std::getenv("TESSAVO_THREADS")) {
        const int n = std::atoi(text);
        if (n > 0)
            return n;
    }
    return std::max(1, QThread::idealThreadCount());
}

WorkerPool::WorkerPool(int threads) : m_threads(std::max(1, threads))
{
    const QCoreApplication* app = QCoreApplication::instance();
    m_onAppThread = app && QThread::currentThread() == app->thread();
    m_pool.setMaxThreadCount(m_threads);
    // The workers stay for the whole operation; they end with the pool.
    m_pool.setExpiryTimeout(-1);
    m_wake.setSingleShot(true);
    m_wake.setInterval(0);
    QObject::connect(&m_wake, &QTimer::timeout, &m_wake, [this] { Wake(); });
}

WorkerPool::~WorkerPool()
{
    m_pool.waitForDone();
}

namespace {

// The hand-off of a task to its worker, made visible to the thread sanitizer: QThreadPool passes
// the task on under a lock of its own that uninstrumented Qt hides. The queuing thread releases
// after it has made the task, the worker acquires before it reads anything of it; a global, so the
// worker need not read the task to reach it.
std::atomic<unsigned> g_handOff{0};

} // namespace

void WorkerPool::Run(std::function<void()> task)
{
    m_pending.fetch_add(1, std::memory_order_relaxed);
    QRunnable* runnable = QRunnable::create([this, task = std::move(task)] {
        g_handOff.load(std::memory_order_acquire);
        task();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pending.fetch_sub(1, std::memory_order_release);
        }
        m_taskEnded.notify_all();
        if (m_onAppThread)
            QMetaObject::invokeMethod(&m_wake, "start", Qt::QueuedConnection);
    });
    g_handOff.fetch_add(1, std::memory_order_release);
    m_pool.start(runnable);
}

void WorkerPool::Wake()
{
    if (m_loop && (*m_done)())
        m_loop->quit();
}

void WorkerPool::WaitUntil(const std::function<bool()>& done)
{
    if (!m_onAppThread) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_taskEnded.wait(lock, done);
        return;
    }
    QEventLoop loop;
    QEventLoop* outerLoop = std::exchange(m_loop, &loop);
    const std::function<bool()>* outerDone = std::exchange(m_done, &done);
    // A zero timer checks once at the start; timers already due are served before it.
    m_wake.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_loop = outerLoop;
    m_done = outerDone;
    // Tasks that ended during this wait only checked this wait's condition.
    if (m_loop)
        m_wake.start();
}

void WorkerPool::WaitForAll()
{
    WaitUntil([this] { return m_pending.load(std::memory_order_acquire) == 0; });
}
