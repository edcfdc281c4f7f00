#include "platform/OwnPages.h"
#include <algorithm>
#include <array>
#include <mutex>
#include <pthread.h>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A render makes two large bitmaps of the same lengths each time: the label's and the picture
// decoded for it. More would hold memory that serves nobody.
constexpr std::size_t kMostKept = 2;

struct Kept {
    void* base;
    std::size_t length;
    Clock::time_point until;
};

// Pages taken out of the kept ones, returned to the system once the lock is let go. Neither
// this nor the kept ones ever allocate: a bitmap's pages are given back as it is freed, where
// nothing may throw.
struct Leaving {
    std::array<Kept, kMostKept> pages;
    std::size_t n = 0;

    void Add(const Kept& k) { pages[n++] = k; }
    ~Leaving()
    {
        for (std::size_t i = 0; i < n; ++i)
            munmap(pages[i].base, pages[i].length);
    }
};

// The pages given back and not yet returned to the system, oldest first, which is also the order
// their time runs out in. A thread of its own returns each when its time is up, and ends when
// none is left.
class KeptPages {
public:
    static KeptPages& Instance()
    {
        // Never destroyed: a bitmap freed as the program ends still gives its pages back here.
        static KeptPages* const kept = new KeptPages;
        return *kept;
    }

    void* Take(std::size_t length)
    {
        {
            Leaving others;
            const std::lock_guard<std::mutex> lock(m_lock);
            const auto it = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.length == length; });
            if (it != m_kept.end()) {
                void* const base = it->base;
                m_kept.erase(it);
                return base;
            }
            // Kept beside new pages, they would add to the peak instead of serving it.
            for (const Kept& k : m_kept)
                others.Add(k);
            m_kept.clear();
        }
        void* const base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED)
            return nullptr;
        // A bitmap is written whole as soon as it is made: taking its memory a small page at a
        // time costs many times what writing it does.
        madvise(base, length, MADV_HUGEPAGE);
        return base;
    }

    void GiveBack(void* base, std::size_t length)
    {
        bool bStart = false;
        {
            Leaving oldest;
            const std::lock_guard<std::mutex> lock(m_lock);
            if (m_kept.size() == kMostKept) {
                oldest.Add(m_kept.front());
                m_kept.erase(m_kept.begin());
            }
            m_kept.push_back({base, length, Clock::now() + kOwnPagesKeptFor});
            bStart = !m_bReturning;
            m_bReturning = true;
        }
        if (!bStart)
            return;
        try {
            std::thread([this] { ReturnWhenDue(); }).detach();
        } catch (const std::system_error&) {
            // With no thread to return them later, nothing is kept.
            Leaving all;
            const std::lock_guard<std::mutex> lock(m_lock);
            for (const Kept& k : m_kept)
                all.Add(k);
            m_kept.clear();
            m_bReturning = false;
        }
    }

private:
    KeptPages()
    {
        m_kept.reserve(kMostKept);
        // A forked child has none of this process's threads, and may be forked while one holds
        // the lock: it starts with nothing kept and no thread returning.
        pthread_atfork([] { Instance().m_lock.lock(); }, [] { Instance().m_lock.unlock(); },
                       [] {
                           KeptPages& kept = Instance();
                           for (const Kept& k : kept.m_kept)
                               munmap(k.base, k.length);
                           kept.m_kept.clear();
                           kept.m_bReturning = false;
                           kept.m_lock.unlock();
                       });
    }

    void ReturnWhenDue()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        while (!m_kept.empty()) {
            const Kept first = m_kept.front();
            if (Clock::now() < first.until) {
                lock.unlock();
                std::this_thread::sleep_until(first.until);
                lock.lock();
                continue;
            }
            m_kept.erase(m_kept.begin());
            lock.unlock();
            munmap(first.base, first.length);
            lock.lock();
        }
        m_bReturning = false;
    }

    std::mutex m_lock;
    std::vector<Kept> m_kept;
    bool m_bReturning = false;
};

} // namespace

void* TakeOwnPages(std::size_t length)
{
    return KeptPages::Instance().Take(length);
}

void GiveBackOwnPages(void* base, std::size_t length)
{
    KeptPages::Instance().GiveBack(base, length);
}
