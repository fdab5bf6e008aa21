/** @file LxWorkShareTest.cpp
 ** Tests of the work share: every piece done once, on the number of threads asked for. **/
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LxWorkShare.h"

namespace {

// Each index is counted in `done`, so comparing it with all ones catches both a skipped piece (a
// 0) and a piece taken twice (a 2). The loops also cover zero threads and zero pieces. Take fills
// `i` and returns true while pieces remain.
TEST(LxWorkShareTest, EveryPieceIsDoneExactlyOnce) {
    for (const unsigned threads : {0u, 1u, 2u, 3u, 8u}) {
        for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{1000}}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(count) +
                         " pieces");
            std::vector<int> done(count, 0);
            LxWorkShare share;
            // The callback runs once per worker, and each worker keeps calling Take until it
            // returns false. The unlocked `++done[i]` touches distinct elements only when Take
            // gives each index to one worker, which is what this test checks.
            share.Run(threads, count, [&done](LxWorkShare& work) {
                for (size_t i = 0; work.Take(i);) ++done[i];
            });
            EXPECT_EQ(done, std::vector<int>(count, 1));
        }
    }
}

// Workers are told apart by thread id, so the set's size is the number of threads that really ran
// the callback. With 8 threads and 3 pieces, at most 3 ids may appear. With 0 or 1 thread, the
// single id must be the caller's own.
TEST(LxWorkShareTest, ThreadsAreAtMostAskedForAndOneRunsOnTheCaller) {
    const struct {
        const char* name;
        unsigned threads;
        size_t count;
        size_t mostWorkers;
    } cases[] = {
        {"one thread", 1, 50, 1},
        {"zero means the caller alone", 0, 50, 1},
        {"four threads", 4, 50, 4},
        {"never more threads than pieces", 8, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback can run on several threads at once, so inserts into the shared set are made
        // under this mutex.
        std::mutex lock;
        std::set<std::thread::id> workers;
        const std::thread::id caller = std::this_thread::get_id();
        LxWorkShare share;
        share.Run(c.threads, c.count, [&](LxWorkShare& work) {
            {
                std::lock_guard<std::mutex> hold(lock);
                workers.insert(std::this_thread::get_id());
            }
            // The loop body is empty: only draining the pieces matters here, not what is done with
            // them.
            for (size_t i = 0; work.Take(i);) {
            }
        });
        EXPECT_LE(workers.size(), c.mostWorkers);
        EXPECT_GE(workers.size(), 1u);
        if (c.threads <= 1) {
            EXPECT_EQ(workers, std::set<std::thread::id>{caller});
        }
    }
}

// Start and Finish are used here instead of Run. The totals are read only after Finish.
TEST(LxWorkShareTest, WorkersKeepTheirOwnStateAcrossPieces) {
    // Each worker sums the pieces it took; the sums add up to the whole whatever the split.
    std::mutex lock;
    long total = 0;
    size_t workersRun = 0;
    LxWorkShare share;
    share.Start(3, 500, [&](LxWorkShare& work) {
        // `mine` is created fresh for each call of the callback, so the lock is taken once per
        // worker rather than once per piece. The pieces 0..499 sum to 499 * 500 / 2 = 124750.
        long mine = 0;
        for (size_t i = 0; work.Take(i);) mine += static_cast<long>(i);
        std::lock_guard<std::mutex> hold(lock);
        total += mine;
        ++workersRun;
    });
    share.Finish();
    EXPECT_EQ(total, 499L * 500 / 2);
    EXPECT_GE(workersRun, 1u);
    EXPECT_LE(workersRun, 3u);
    // Finish again changes nothing; the share can then be used for other work.
    share.Finish();
    EXPECT_EQ(total, 499L * 500 / 2);
    std::vector<int> again(20, 0);
    share.Run(2, again.size(), [&again](LxWorkShare& work) {
        for (size_t i = 0; work.Take(i);) ++again[i];
    });
    EXPECT_EQ(again, std::vector<int>(20, 1));
}

// Only the range is checked: at least one thread and no more than eight, whatever the machine.
TEST(LxWorkShareTest, DefaultThreadsAreOneToEight) {
    EXPECT_GE(LxDefaultThreads(), 1u);
    EXPECT_LE(LxDefaultThreads(), 8u);
}

}  // namespace
