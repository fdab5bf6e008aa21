/** @file CLxHashTable.h
 ** The keyed hash table behind CLxRecord and CLxTypeHashTable: u32 keys, separate chaining. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Buckets start at 263; before an insertion that would make the entries reach the bucket count,
// the table grows to the smallest prime not below 2 x buckets + 2, re-chaining nodes in bucket
// order. A new node goes at the end of its chain. Values are not owned unless a destroy
// callback is given, which is called for each value removed or cleared.
//
// A table of at most kSmallLimit entries that has never grown keeps its entries in one short
// array, ordered as its 263 buckets would visit them, and allocates the buckets only when it
// passes that size: records read from a file or made for each picture are mostly tiny, and 263
// empty buckets each would make them cost kilobytes.
//
// Keys are found through a side index hashed with a per-process random seed, not by walking a
// chain: keys are CRC-32 values of names that a file can choose, so a file could put every
// entry in one bucket and make each insertion walk all the others. Chains keep their order and
// a tail each, so the buckets still give the visiting order.
class CLxHashTable {
public:
    using DestroyValue = void (*)(void* value);

    static constexpr uint32_t kInitialBuckets = 263;
    static constexpr uint32_t kSmallLimit = 16;

    explicit CLxHashTable(DestroyValue destroy = nullptr);
    CLxHashTable(const CLxHashTable&) = delete;
    CLxHashTable& operator=(const CLxHashTable&) = delete;
    ~CLxHashTable();

    // False, changing nothing, when the key is already present.
    bool Insert(uint32_t key, void* value);
    bool Contains(uint32_t key) const;
    // The value of a key, or null when absent (or stored as null).
    void* Find(uint32_t key) const;
    // False when the key is absent.
    bool Remove(uint32_t key);
    void Clear();

    uint32_t Count() const { return m_count; }
    uint32_t BucketCount() const {
        return m_buckets.empty() ? kInitialBuckets : static_cast<uint32_t>(m_buckets.size());
    }

    // Calls visit(key, value) for every node in bucket order, then chain order; stops early when
    // it returns false. False when stopped early.
    template <typename Visit>
    bool ForEach(Visit visit) const {
        for (const Entry& entry : m_small) {
            if (!visit(entry.key, entry.value)) return false;
        }
        for (const Node* head : m_buckets) {
            for (const Node* node = head; node; node = node->next) {
                if (!visit(node->key, node->value)) return false;
            }
        }
        return true;
    }

    // The smallest prime not below `value`.
    static uint32_t NextPrime(uint32_t value);

private:
    struct Node {
        uint32_t key;
        void* value;
        Node* next;
        Node* previous;
    };
    // A 64-bit mix of the key with the process's seed.
    struct SeededHash {
        size_t operator()(uint32_t key) const;
    };
    struct Entry {
        uint32_t key;
        void* value;
    };

    Node* FindNode(uint32_t key) const;
    const Entry* FindSmall(uint32_t key) const;
    // Moves the short array's entries into 263 buckets, keeping their order.
    void MakeBuckets();
    // Chains every node into `count` buckets in the present visiting order.
    void Rechain(size_t count);
    // Appends a node to the end of its bucket's chain.
    void Append(Node* node);

    // While m_buckets is empty, the entries are in m_small, sorted by key % 263 and within one
    // bucket by insertion; once the buckets exist, m_small stays empty.
    std::vector<Entry> m_small;
    std::vector<Node*> m_buckets;
    std::vector<Node*> m_tails;
    std::unordered_map<uint32_t, Node*, SeededHash> m_index;
    uint32_t m_count = 0;
    DestroyValue m_destroy;
};
