// Tests of the keyed hash table: chaining order, growth to the next prime, value destruction.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "CLxHashTable.h"

namespace {
std::vector<uint32_t> Keys(const CLxHashTable& table) {
    std::vector<uint32_t> keys;
    table.ForEach([&](uint32_t key, void*) {
        keys.push_back(key);
        return true;
    });
    return keys;
}

TEST(CLxHashTableTest, NextPrime) {
    const uint32_t cases[][2] = {{0, 2},     {2, 2},     {3, 3},     {4, 5},
                                 {258, 263}, {528, 541}, {541, 541}, {1084, 1087}};
    for (const auto& c : cases) EXPECT_EQ(CLxHashTable::NextPrime(c[0]), c[1]) << c[0];
}

TEST(CLxHashTableTest, GrowsWhenEntriesReachTheBucketCount) {
    CLxHashTable table;
    EXPECT_EQ(table.BucketCount(), 263u);
    for (uint32_t key = 0; key < 262; ++key) ASSERT_TRUE(table.Insert(key * 7, nullptr));
    EXPECT_EQ(table.BucketCount(), 263u);
    ASSERT_TRUE(table.Insert(5000, nullptr));  // entries + 1 = 263
    EXPECT_EQ(table.BucketCount(), 541u);
    EXPECT_EQ(table.Count(), 263u);
    for (uint32_t key = 0; key < 262; ++key) EXPECT_TRUE(table.Contains(key * 7));
    EXPECT_TRUE(table.Contains(5000));
    for (uint32_t key = 10000; table.Count() < 541; ++key) table.Insert(key, nullptr);
    EXPECT_EQ(table.BucketCount(), 1087u);
}

TEST(CLxHashTableTest, NewNodesGoAtTheEndOfTheirChain) {
    CLxHashTable table;
    for (uint32_t key : {263u * 2 + 1, 1u, 263u + 1, 5u}) table.Insert(key, nullptr);
    EXPECT_EQ(Keys(table), (std::vector<uint32_t>{527, 1, 264, 5}));
}

// Small tables keep their entries in an array until they pass kSmallLimit; the order they are
// visited in must be the 263-bucket order before, across and after that switch, removals too.
TEST(CLxHashTableTest, SmallTablesVisitInBucketOrder) {
    CLxHashTable table;
    std::vector<uint32_t> inserted;
    auto expected = [&] {
        std::vector<uint32_t> keys;
        for (uint32_t bucket = 0; bucket < 263; ++bucket) {
            for (uint32_t key : inserted) {
                if (key % 263 == bucket) keys.push_back(key);
            }
        }
        return keys;
    };
    uint32_t key = 12345;
    for (uint32_t i = 0; i < CLxHashTable::kSmallLimit + 8; ++i) {
        key = key * 1103515245u + 12345u;
        // Every third key shares a bucket with the one before it.
        const uint32_t next = i % 3 == 2 ? inserted.back() + 263 * 5 : key % 2000;
        if (!table.Insert(next, nullptr)) continue;
        inserted.push_back(next);
        ASSERT_EQ(Keys(table), expected()) << "after inserting " << next;
        EXPECT_EQ(table.BucketCount(), 263u);
        if (i == 5) {
            ASSERT_TRUE(table.Remove(inserted[2]));
            inserted.erase(inserted.begin() + 2);
            ASSERT_EQ(Keys(table), expected());
        }
    }
    ASSERT_GT(table.Count(), CLxHashTable::kSmallLimit);
    for (uint32_t k : inserted) EXPECT_TRUE(table.Contains(k)) << k;
    EXPECT_FALSE(table.Insert(inserted.front(), nullptr));
}

// The table against a plain model of its rules (chains in vectors, growth re-chaining in the old
// visiting order), through growth, removals from the head, middle and end of chains, and keys
// inserted again: what is visited, and in which order, must agree after every step.
TEST(CLxHashTableTest, LargeTablesMatchAPlainModel) {
    std::vector<std::vector<uint32_t>> model(263);
    size_t count = 0;
    auto modelKeys = [&] {
        std::vector<uint32_t> keys;
        for (const auto& chain : model) keys.insert(keys.end(), chain.begin(), chain.end());
        return keys;
    };
    auto modelInsert = [&](uint32_t key) {
        for (const auto& chain : model) {
            for (uint32_t k : chain) {
                if (k == key) return false;
            }
        }
        if (count + 1 >= model.size()) {
            const std::vector<uint32_t> order = modelKeys();
            model.assign(CLxHashTable::NextPrime(static_cast<uint32_t>(2 * model.size() + 2)), {});
            for (uint32_t k : order) model[k % model.size()].push_back(k);
        }
        model[key % model.size()].push_back(key);
        ++count;
        return true;
    };
    auto modelRemove = [&](uint32_t key) {
        for (auto& chain : model) {
            for (auto at = chain.begin(); at != chain.end(); ++at) {
                if (*at != key) continue;
                chain.erase(at);
                --count;
                return true;
            }
        }
        return false;
    };

    CLxHashTable table;
    uint32_t state = 99;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int step = 0; step < 3000; ++step) {
        // Keys from a small range collide often; now and then one is removed or comes again.
        const uint32_t key = (next() % 600) * (step % 5 == 0 ? 541u : 263u);
        if (next() % 4 == 0) {
            ASSERT_EQ(table.Remove(key), modelRemove(key)) << "step " << step;
        } else {
            ASSERT_EQ(table.Insert(key, nullptr), modelInsert(key)) << "step " << step;
        }
        ASSERT_EQ(table.Count(), count);
        ASSERT_EQ(table.BucketCount(), model.size());
        if (step % 50 == 0 || table.Count() <= CLxHashTable::kSmallLimit + 1) {
            ASSERT_EQ(Keys(table), modelKeys()) << "step " << step;
        }
    }
    EXPECT_GT(table.BucketCount(), 263u);
    EXPECT_EQ(Keys(table), modelKeys());
    for (const auto& chain : model) {
        for (uint32_t k : chain) EXPECT_TRUE(table.Contains(k)) << k;
    }
}

TEST(CLxHashTableTest, GrowthRechainsInOldBucketOrder) {
    // 2165, 542 and 1 share bucket 1 of 541; among 263 buckets they sit in buckets 61, 16, 1.
    CLxHashTable table;
    table.Insert(2165, nullptr);
    table.Insert(542, nullptr);
    table.Insert(1, nullptr);
    for (uint32_t key = 4000; table.BucketCount() == 263; ++key) table.Insert(key, nullptr);
    std::vector<uint32_t> bucketOne;
    for (uint32_t key : Keys(table)) {
        if (key % 541 == 1) bucketOne.push_back(key);
    }
    EXPECT_EQ(bucketOne, (std::vector<uint32_t>{1, 542, 2165}));
}

TEST(CLxHashTableTest, ExistingKeyChangesNothing) {
    int first = 1;
    int second = 2;
    CLxHashTable table;
    ASSERT_TRUE(table.Insert(42, &first));
    EXPECT_FALSE(table.Insert(42, &second));
    EXPECT_EQ(table.Find(42), &first);
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Find(43), nullptr);
}

std::vector<int> g_destroyed;
void RecordDestroy(void* value) { g_destroyed.push_back(*static_cast<int*>(value)); }

TEST(CLxHashTableTest, DestroyCallbackOnRemoveClearAndDestruction) {
    g_destroyed.clear();
    int values[] = {10, 20, 30, 40};
    {
        CLxHashTable table(RecordDestroy);
        for (int i = 0; i < 4; ++i) table.Insert(static_cast<uint32_t>(i), &values[i]);
        EXPECT_TRUE(table.Remove(1));
        EXPECT_FALSE(table.Remove(1));
        EXPECT_EQ(g_destroyed, std::vector<int>{20});
        table.Clear();
        EXPECT_EQ(g_destroyed, (std::vector<int>{20, 10, 30, 40}));
        EXPECT_EQ(table.Count(), 0u);
        table.Insert(9, &values[3]);
    }
    EXPECT_EQ(g_destroyed.size(), 5u);
}
}  // namespace
