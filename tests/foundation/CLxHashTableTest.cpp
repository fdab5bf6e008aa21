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
