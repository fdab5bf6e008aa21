/** @file LxWorkShare.h
 ** A few threads sharing out numbered pieces of pure work; all joined before the caller goes on.
 ***/
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

// Pieces 0 to count - 1 are handed out one at a time, each to exactly one thread. Each thread
// runs the worker once; the worker takes pieces with `Take` until there are none left, so it
// can keep its own state (a compressor, scratch memory) across pieces. The work must touch
// only its own piece's data: results are read by the caller after `Finish`, in its own order,
// which keeps the outcome and any logging the same whatever the number of threads.
class LxWorkShare {
public:
    using Worker = std::function<void(LxWorkShare&)>;

    LxWorkShare() = default;
    ~LxWorkShare() { Finish(); }
    LxWorkShare(const LxWorkShare&) = delete;
    LxWorkShare& operator=(const LxWorkShare&) = delete;

    // Starts up to `threads` - 1 helper threads (never more than there are pieces) running
    // `worker`; the calling thread is the last one, in `Finish`. A thread that cannot be started
    // leaves its share to the others.
    void Start(unsigned threads, size_t count, Worker worker);
    // Runs the worker on the calling thread while pieces are left, then joins every helper.
    void Finish();
    // `Start` and `Finish` in one.
    void Run(unsigned threads, size_t count, Worker worker) {
        Start(threads, count, std::move(worker));
        Finish();
    }

    // The next piece to do; false when every piece has been taken.
    bool Take(size_t& index) {
        index = m_next++;
        return index < m_count;
    }

private:
    Worker m_worker;
    size_t m_count = 0;
    std::atomic<size_t> m_next{0};
    std::vector<std::thread> m_pool;
};

// The number of threads pure work uses when not told: one per processor, at most 8.
unsigned LxDefaultThreads();
