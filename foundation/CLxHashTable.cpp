/** @file CLxHashTable.cpp
 ** Separate-chaining hash table with prime bucket counts. **/
#include "CLxHashTable.h"

#include <cstddef>

CLxHashTable::CLxHashTable(DestroyValue destroy) : m_destroy(destroy) {}

CLxHashTable::~CLxHashTable() { Clear(); }

uint32_t CLxHashTable::NextPrime(uint32_t value) {
    if (value <= 2) return 2;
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
    if (m_buckets.empty()) return nullptr;
    for (Node* node = m_buckets[key % m_buckets.size()]; node; node = node->next) {
        if (node->key == key) return node;
    }
    return nullptr;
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

void CLxHashTable::MakeBuckets() {
    std::vector<Node*> buckets(kInitialBuckets, nullptr);
    std::vector<Node*> tails(kInitialBuckets, nullptr);
    for (const Entry& entry : m_small) {
        const size_t index = entry.key % kInitialBuckets;
        Node* node = new Node{entry.key, entry.value, nullptr};
        if (tails[index]) {
            tails[index]->next = node;
        } else {
            buckets[index] = node;
        }
        tails[index] = node;
    }
    m_buckets.swap(buckets);
    m_small.clear();
    m_small.shrink_to_fit();
}

void CLxHashTable::Grow() {
    std::vector<Node*> buckets(NextPrime(static_cast<uint32_t>(2 * m_buckets.size() + 2)), nullptr);
    std::vector<Node*> tails(buckets.size(), nullptr);
    for (Node* head : m_buckets) {
        for (Node* node = head; node;) {
            Node* next = node->next;
            size_t index = node->key % buckets.size();
            node->next = nullptr;
            if (tails[index]) {
                tails[index]->next = node;
            } else {
                buckets[index] = node;
            }
            tails[index] = node;
            node = next;
        }
    }
    m_buckets.swap(buckets);
}

bool CLxHashTable::Insert(uint32_t key, void* value) {
    if (m_buckets.empty()) {
        if (FindSmall(key)) return false;
        if (m_small.size() < kSmallLimit) {
            // After every entry of a lower bucket or the same one: the end of its chain.
            const uint32_t bucket = key % kInitialBuckets;
            auto at = m_small.begin();
            while (at != m_small.end() && at->key % kInitialBuckets <= bucket) ++at;
            m_small.insert(at, Entry{key, value});
            ++m_count;
            return true;
        }
        MakeBuckets();
    }
    if (FindNode(key)) return false;
    if (m_count + 1 >= m_buckets.size()) Grow();
    Node* node = new Node{key, value, nullptr};
    Node** link = &m_buckets[key % m_buckets.size()];
    while (*link) link = &(*link)->next;
    *link = node;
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
    for (Node** link = &m_buckets[key % m_buckets.size()]; *link; link = &(*link)->next) {
        Node* node = *link;
        if (node->key != key) continue;
        *link = node->next;
        --m_count;
        void* value = node->value;
        delete node;
        if (m_destroy) m_destroy(value);
        return true;
    }
    return false;
}

void CLxHashTable::Clear() {
    // Taken out first, so that a destroy callback sees a table without the entry.
    std::vector<Entry> small;
    small.swap(m_small);
    for (const Entry& entry : small) {
        --m_count;
        if (m_destroy) m_destroy(entry.value);
    }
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
