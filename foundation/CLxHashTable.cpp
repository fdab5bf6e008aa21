/** @file CLxHashTable.cpp
 ** Separate-chaining hash table with prime bucket counts. **/
#include "CLxHashTable.h"

#include <cstddef>

CLxHashTable::CLxHashTable(DestroyValue destroy)
    : m_buckets(kInitialBuckets, nullptr), m_destroy(destroy) {}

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

CLxHashTable::Node* CLxHashTable::FindNode(uint32_t key) const {
    for (Node* node = m_buckets[key % m_buckets.size()]; node; node = node->next) {
        if (node->key == key) return node;
    }
    return nullptr;
}

bool CLxHashTable::Contains(uint32_t key) const { return FindNode(key) != nullptr; }

void* CLxHashTable::Find(uint32_t key) const {
    Node* node = FindNode(key);
    return node ? node->value : nullptr;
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
