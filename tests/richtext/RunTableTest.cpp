/** @file RunTableTest.cpp
 ** The run table on its own: lookup, splitting, shifting, removing ranges and merging. **/
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "CLxRunTable.h"

namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// A table built from pairs over a text of `length`, counting references per index.
struct Table {
    // The run table under test.
    CLxRunTable runs;
    // The reference count per style index: +1 for each run given that index, and −1 for each
    // release callback.
    std::map<int32_t, int> refs;

    // The first pair's start is ignored. The table is reset to one run of the first index and
    // stretched over length, then split at each later start. The pairs must therefore come in
    // increasing start order.
    Table(const Pairs& pairs, int32_t length) {
        runs.Reset(pairs[0].second);
        ++refs[pairs[0].second];
        runs.Shift(0, length);
        for (size_t i = 1; i < pairs.size(); ++i) {
            // The split callback does nothing here, so refs counts only the indices set
            // explicitly.
            const int32_t at = runs.SplitAt(pairs[i].first, [](int32_t) {});
            runs.SetIndex(at, pairs[i].second);
            ++refs[pairs[i].second];
        }
    }
    Pairs Get() const {
        Pairs out;
        for (int32_t i = 0; i < runs.Count(); ++i)
            out.emplace_back(runs.Run(i).start, runs.Run(i).index);
        return out;
    }
    // The callback captures this, so the Table must outlive any call that uses the returned
    // function.
    CLxRunTable::IndexFn Release() {
        return [this](int32_t index) { --refs[index]; };
    }
};

TEST(RunTableTest, FindUsesTheSentinelAsTheLastRunsEnd) {
    Table t({{0, 1}, {3, 2}, {7, 3}}, 10);
    struct Case {
        const char* name;
        int32_t position;
        int32_t run;
    } cases[] = {
        {"start of text", 0, 0},  {"inside first", 2, 0}, {"at a run start", 3, 1},
        {"last run", 9, 2},       {"text length", 10, 2}, {"before the text", -5, 0},
        {"past the text", 50, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t.runs.Find(c.position), c.run);
    }
    // For a text of length 10 the end marker starts at 11, one past the text length, and its index
    // is -1.
    EXPECT_EQ(t.runs.Sentinel().start, 11);
    EXPECT_EQ(t.runs.Sentinel().index, -1);
    EXPECT_TRUE(t.runs.IsConsistent(10));
}

TEST(RunTableTest, RemoveRangeDropsEmptiedRunsAndMergesEqualNeighbours) {
    struct Case {
        const char* name;
        Pairs before;
        int32_t length;
        int32_t start;
        int32_t end;
        Pairs after;
        // Trace of "middle run whose neighbours match": removing [3,6) drops the run of index 2,
        // releasing it once. The two runs of index 1 then touch and merge, releasing index 1 once.
        std::map<int32_t, int> released;
    } cases[] = {
        {"inside one run", {{0, 1}, {5, 2}}, 10, 1, 3, {{0, 1}, {3, 2}}, {}},
        {"a whole middle run", {{0, 1}, {3, 2}, {6, 3}}, 10, 3, 6, {{0, 1}, {3, 3}}, {{2, 1}}},
        {"middle run whose neighbours match",
         {{0, 1}, {3, 2}, {6, 1}},
         10,
         3,
         6,
         {{0, 1}},
         {{2, 1}, {1, 1}}},
        {"across two runs", {{0, 1}, {3, 2}, {6, 3}}, 10, 2, 7, {{0, 1}, {2, 3}}, {{2, 1}}},
        {"to the end", {{0, 1}, {3, 2}, {6, 3}}, 10, 4, 10, {{0, 1}, {3, 2}}, {{3, 1}}},
        {"from a run start to the end", {{0, 1}, {3, 2}}, 10, 3, 10, {{0, 1}}, {{2, 1}}},
        {"everything", {{0, 1}, {3, 2}, {6, 3}}, 10, 0, 10, {{0, 1}}, {{2, 1}, {3, 1}}},
        {"the first run", {{0, 1}, {3, 2}}, 10, 0, 3, {{0, 2}}, {{1, 1}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t(c.before, c.length);
        std::map<int32_t, int> before = t.refs;
        t.runs.RemoveRange(c.start, c.end, c.length, t.Release());
        EXPECT_EQ(t.Get(), c.after);
        const int32_t newLength = c.length - (c.end - c.start);
        EXPECT_TRUE(t.runs.IsConsistent(newLength));
        // Released counts are before minus after for each index; an index missing from released
        // reads as 0 through operator[].
        for (auto& [index, count] : before)
            EXPECT_EQ(count - t.refs[index], c.released[index]) << "index " << index;
    }
}

TEST(RunTableTest, SplitRetainsAndMergeReleases) {
    Table t({{0, 1}}, 10);
    int retained = 0;
    const int32_t at = t.runs.SplitAt(4, [&](int32_t index) {
        EXPECT_EQ(index, 1);
        ++retained;
    });
    EXPECT_EQ(at, 1);
    EXPECT_EQ(retained, 1);
    // Splitting at an existing run start returns that run and retains nothing.
    EXPECT_EQ(t.runs.SplitAt(4, [&](int32_t) { ++retained; }), 1) << "already a run start";
    EXPECT_EQ(retained, 1);
    // After the split, two adjacent runs share index 1, which IsConsistent rejects until
    // MergeNeighbours joins them.
    EXPECT_FALSE(t.runs.IsConsistent(10)) << "equal neighbours until merged";
    int released = 0;
    t.runs.MergeNeighbours(0, 5, [&](int32_t) { ++released; });
    EXPECT_EQ(released, 1);
    EXPECT_EQ(t.Get(), (Pairs{{0, 1}}));
    EXPECT_TRUE(t.runs.IsConsistent(10));
}

TEST(RunTableTest, ShiftMovesRunsAfterTheOneContainingThePosition) {
    Table t({{0, 1}, {3, 2}, {6, 3}}, 10);
    // Runs at 0 and 3 keep their starts, the run at 6 moves to 10, and the end marker moves from
    // 11 to 15 for a text of length 14.
    t.runs.Shift(3, 4);  // inserted at a run start: that run grows
    EXPECT_EQ(t.Get(), (Pairs{{0, 1}, {3, 2}, {10, 3}}));
    EXPECT_EQ(t.runs.Sentinel().start, 15);
    EXPECT_TRUE(t.runs.IsConsistent(14));
}

}  // namespace
