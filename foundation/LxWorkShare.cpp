/** @file LxWorkShare.cpp
 ** Starting, feeding and joining the threads of a work share. **/
#include "LxWorkShare.h"

#include <algorithm>
#include <system_error>

void LxWorkShare::Start(unsigned threads, size_t count, Worker worker) {
    // Completes and joins any share still running before its worker and counter are replaced.
    Finish();
    m_worker = std::move(worker);
    m_count = count;
    m_next.store(0);
    // More threads than pieces would only wait.
    const size_t helpers =
        std::min<size_t>(threads > 1 ? threads - 1 : 0, count > 1 ? count - 1 : 0);
    // With 4 threads and 2 pieces, min(3, 1) gives one helper; the caller is the other thread.
    m_pool.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) {
        try {
            // Each helper captures `this`, so the share must stay alive until Finish has joined
            // it.
            m_pool.emplace_back([this] { m_worker(*this); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

void LxWorkShare::Finish() {
    // Skipped when no pieces are left, for example when the count is 0 or the helpers took every
    // piece.
    if (m_worker && m_next.load() < m_count) m_worker(*this);
    for (std::thread& thread : m_pool) thread.join();
    m_pool.clear();
    m_worker = nullptr;
    m_count = 0;
}

unsigned LxDefaultThreads() {
    constexpr unsigned kMaxThreads = 8;
    const unsigned processors = std::thread::hardware_concurrency();
    // hardware_concurrency may report 0, and the clamp turns that into 1.
    return std::clamp(processors, 1u, kMaxThreads);
}
