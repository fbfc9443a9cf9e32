/*
 * Keeps large pictures to one thread at a time through a single process-wide count of holds and
 * the id of the thread that took them. Entering blocks while another thread has holds; when the
 * last copy of a hold goes, its deleter lowers the count. Separately, a per-thread pointer says
 * where a new hold should be left.
 */
#include "imagekit/LargePictureGate.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kit {
namespace {

struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    std::thread::id owner;
    int holds = 0;
};

Gate& gate()
{
    static Gate g;
    return g;
}

thread_local LargePictureHold* t_scopeHold = nullptr;

} // namespace

LargePictureHold EnterLargePictureGate()
{
    Gate& g = gate();
    std::unique_lock<std::mutex> lock(g.mutex);
    const std::thread::id self = std::this_thread::get_id();
    g.opened.wait(lock, [&] { return g.holds == 0 || g.owner == self; });
    g.owner = self;
    ++g.holds;
    // The hold may go on another thread than the one that took it.
    return LargePictureHold(&g, [](const void*) {
        Gate& g = gate();
        {
            std::lock_guard<std::mutex> lock(g.mutex);
            if (--g.holds > 0)
                return;
            g.owner = std::thread::id();
        }
        g.opened.notify_all();
    });
}

// Scopes nest by saving the pointer they replace, so they must end in reverse order on the thread
// that made them.
LargePictureScope::LargePictureScope(LargePictureHold* hold) : m_outer(t_scopeHold)
{
    t_scopeHold = hold;
}

LargePictureScope::~LargePictureScope()
{
    t_scopeHold = m_outer;
}

LargePictureHold* CurrentLargePictureHold()
{
    return t_scopeHold;
}

} // namespace kit
