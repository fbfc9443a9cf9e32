#include "platform/WorkerPool.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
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
    m_pool.setMaxThreadCount(m_threads);
    // The workers stay for the whole operation; they end with the pool.
    m_pool.setExpiryTimeout(-1);
}

WorkerPool::~WorkerPool()
{
    m_pool.waitForDone();
}

void WorkerPool::Run(std::function<void()> task)
{
    m_pending.fetch_add(1, std::memory_order_relaxed);
    const bool notify = QCoreApplication::instance() != nullptr;
    m_pool.start([this, notify, task = std::move(task)] {
        task();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pending.fetch_sub(1, std::memory_order_release);
        }
        m_taskEnded.notify_all();
        if (notify)
            QMetaObject::invokeMethod(&m_notifier, [this] { Wake(); }, Qt::QueuedConnection);
    });
}

void WorkerPool::Wake()
{
    if (m_loop && (*m_done)())
        m_loop->quit();
}

void WorkerPool::WaitUntil(const std::function<bool()>& done)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_taskEnded.wait(lock, done);
        return;
    }
    QEventLoop loop;
    QEventLoop* outerLoop = std::exchange(m_loop, &loop);
    const std::function<bool()>* outerDone = std::exchange(m_done, &done);
    // A zero timer checks once at the start; timers already due are served before it.
    QTimer::singleShot(0, &m_notifier, [this] { Wake(); });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_loop = outerLoop;
    m_done = outerDone;
    // Tasks that ended during this wait only checked this wait's condition.
    if (m_loop)
        QTimer::singleShot(0, &m_notifier, [this] { Wake(); });
}

void WorkerPool::WaitForAll()
{
    WaitUntil([this] { return m_pending.load(std::memory_order_acquire) == 0; });
}
