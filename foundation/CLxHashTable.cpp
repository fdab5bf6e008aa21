/** @file CLxHashTable.cpp
 ** Separate-chaining hash table with prime bucket counts. **/
#include "CLxHashTable.h"

#include <cstddef>
#include <random>

// Keeps u32 keys with opaque values in one of two forms. A small vector, sorted into
// bucket-visiting order, is used while the table is tiny. Once the table grows past that, it uses
// doubly linked chains with per-bucket tails plus an unordered_map index for lookups. Every public
// operation branches on whether m_buckets is empty. MakeBuckets converts once and never back, and
// Rechain relinks the same nodes when the bucket count grows.
CLxHashTable::CLxHashTable(DestroyValue destroy) : m_destroy(destroy) {}

CLxHashTable::~CLxHashTable() { Clear(); }

uint32_t CLxHashTable::NextPrime(uint32_t value) {
    if (value <= 2) return 2;
    // value | 1 makes the first candidate odd, and only odd divisors from 3 are tried; 64-bit
    // arithmetic keeps divisor * divisor from overflowing. Example: the first growth asks for 2 x
    // 263 + 2 = 528, and after rejecting 529 (23 x 23) through 539 the search returns 541.
    for (uint64_t candidate = value | 1;; candidate += 2) {
        bool prime = true;
        for (uint64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
            if (candidate % divisor == 0) {
                prime = false;
                break;
            }
        }
        if (prime) return static_cast<uint32_t>(candidate);
    }
}

const CLxHashTable::Entry* CLxHashTable::FindSmall(uint32_t key) const {
    for (const Entry& entry : m_small) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

CLxHashTable::Node* CLxHashTable::FindNode(uint32_t key) const {
    const auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : found->second;
}

bool CLxHashTable::Contains(uint32_t key) const {
    return m_buckets.empty() ? FindSmall(key) != nullptr : FindNode(key) != nullptr;
}

void* CLxHashTable::Find(uint32_t key) const {
    if (m_buckets.empty()) {
        const Entry* entry = FindSmall(key);
        return entry ? entry->value : nullptr;
    }
    Node* node = FindNode(key);
    return node ? node->value : nullptr;
}

size_t CLxHashTable::SeededHash::operator()(uint32_t key) const {
    // The seed is drawn from random_device once per process, on first use. Mixing it into each key
    // means file contents cannot predict which keys share an index bucket.
    static const uint64_t seed = [] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }();
    // splitmix64's finaliser over the seeded key.
    uint64_t x = seed ^ (key * 0x9E3779B97F4A7C15ull);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<size_t>(x ^ (x >> 31));
}

void CLxHashTable::Append(Node* node) {
    // Chains use the key modulo the bucket count rather than the seeded hash, so visiting order
    // depends only on the keys and the insertion order.
    const size_t index = node->key % m_buckets.size();
    node->next = nullptr;
    node->previous = m_tails[index];
    if (m_tails[index]) {
        m_tails[index]->next = node;
    } else {
        m_buckets[index] = node;
    }
    m_tails[index] = node;
}

void CLxHashTable::MakeBuckets() {
    m_buckets.assign(kInitialBuckets, nullptr);
    m_tails.assign(kInitialBuckets, nullptr);
    m_index.reserve(kSmallLimit * 2);
    for (const Entry& entry : m_small) {
        Node* node = new Node{entry.key, entry.value, nullptr, nullptr};
        Append(node);
        m_index.emplace(entry.key, node);
    }
    m_small.clear();
    m_small.shrink_to_fit();
}

void CLxHashTable::Rechain(size_t count) {
    std::vector<Node*> old;
    // The old heads are walked in bucket order, then chain order, and each node is appended again,
    // so the earlier visiting order carries over into the new chains. Node addresses do not
    // change, so the index needs no update.
    old.swap(m_buckets);
    m_buckets.assign(count, nullptr);
    m_tails.assign(count, nullptr);
    for (Node* head : old) {
        for (Node* node = head; node;) {
            Node* next = node->next;
            Append(node);
            node = next;
        }
    }
}

bool CLxHashTable::Insert(uint32_t key, void* value) {
    if (m_buckets.empty()) {
        if (FindSmall(key)) return false;
        if (m_small.size() < kSmallLimit) {
            // After every entry of a lower bucket or the same one: the end of its chain.
            const uint32_t bucket = key % kInitialBuckets;
            // Example: with 263 buckets, keys 5 and 268 both fall in bucket 5. Inserting 268 after
            // 5 walks past 5 and stops at the first entry of a higher bucket, so ForEach visits 5
            // and then 268, as a chain would.
            auto at = m_small.begin();
            while (at != m_small.end() && at->key % kInitialBuckets <= bucket) ++at;
            m_small.insert(at, Entry{key, value});
            ++m_count;
            return true;
        }
        // Only the 17th distinct key gets here; the 16 small entries move into buckets and the new
        // key takes the bucketed path below.
        MakeBuckets();
    }
    if (FindNode(key)) return false;
    // The table grows before the node is added. Example: with 263 buckets and 262 entries, 262 + 1
    // >= 263, so the table first rechains into 541 buckets.
    if (m_count + 1 >= m_buckets.size()) {
        Rechain(NextPrime(static_cast<uint32_t>(2 * m_buckets.size() + 2)));
    }
    Node* node = new Node{key, value, nullptr, nullptr};
    m_index.emplace(key, node);
    Append(node);
    ++m_count;
    return true;
}

bool CLxHashTable::Remove(uint32_t key) {
    if (m_buckets.empty()) {
        for (auto at = m_small.begin(); at != m_small.end(); ++at) {
            if (at->key != key) continue;
            void* value = at->value;
            m_small.erase(at);
            --m_count;
            if (m_destroy) m_destroy(value);
            return true;
        }
        return false;
    }
    const auto found = m_index.find(key);
    if (found == m_index.end()) return false;
    Node* node = found->second;
    m_index.erase(found);
    // The stored previous pointer unlinks the node without walking its chain; at either end of the
    // chain, the bucket head or tail is updated instead.
    const size_t index = key % m_buckets.size();
    (node->previous ? node->previous->next : m_buckets[index]) = node->next;
    (node->next ? node->next->previous : m_tails[index]) = node->previous;
    --m_count;
    void* value = node->value;
    delete node;
    if (m_destroy) m_destroy(value);
    return true;
}

void CLxHashTable::Clear() {
    // Taken out first, so that a destroy callback sees a table without the entry.
    std::vector<Entry> small;
    small.swap(m_small);
    for (const Entry& entry : small) {
        --m_count;
        if (m_destroy) m_destroy(entry.value);
    }
    m_index.clear();
    for (Node*& tail : m_tails) tail = nullptr;
    for (Node*& head : m_buckets) {
        Node* node = head;
        head = nullptr;
        while (node) {
            Node* next = node->next;
            void* value = node->value;
            delete node;
            --m_count;
            if (m_destroy) m_destroy(value);
            node = next;
        }
    }
}
