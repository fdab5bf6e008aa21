/** @file CLxFileFaults.cpp
 ** The fault plan of the fault-injecting backend. **/
#include "CLxFileFaults.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Stops at one character so "/" stays the root; "/a//" becomes "/a".
std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

// Assigning a default-built plan clears the counters, planned faults, free-space limit and denied
// folders in one step.
void CLxFileFaults::Reset() { *this = CLxFileFaults(); }

// Counted from the operations seen so far: with 5 already seen, KillAt(2) kills at the 7th write,
// sync or rename.
void CLxFileFaults::KillAt(uint32_t n) { m_killAt = Operations() + n; }

void CLxFileFaults::Kill() {
    kill(getpid(), SIGKILL);
    std::abort();  // not reached: SIGKILL cannot be caught
}

void CLxFileFaults::AfterWrite() {
    if (m_killAfterWrite) Kill();
}

void CLxFileFaults::FailWrite(uint32_t n, LxStatus status) {
    // Relative to the writes so far: with 3 seen, FailWrite(1) fails the 4th, the next one.
    m_failWrite = m_writes + n;
    m_writeStatus = status;
}

void CLxFileFaults::FailSync(uint32_t n, LxStatus status) {
    m_failSync = m_syncs + n;
    m_syncStatus = status;
}

void CLxFileFaults::FailRename(uint32_t n, LxStatus status) {
    m_failRename = m_renames + n;
    m_renameStatus = status;
}

void CLxFileFaults::SetFreeSpace(uint64_t bytes) {
    m_limitedSpace = true;
    m_freeSpace = bytes;
}

void CLxFileFaults::DenyWrites(const std::string& folder) {
    m_noWrites.push_back(WithoutTrailingSlashes(folder));
}

void CLxFileFaults::DenyReads(const std::string& folder) {
    m_noReads.push_back(WithoutTrailingSlashes(folder));
}

bool CLxFileFaults::Inside(const std::string& path, const std::string& folder) {
    // The root contains every absolute path except "/" itself.
    if (folder == "/") return path.size() > 1 && path[0] == '/';
    // A '/' must follow the folder's name, so "/data" contains "/data/x" but not "/database", and
    // a folder is never inside itself.
    return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

bool CLxFileFaults::Denied(const std::string& path, const std::vector<std::string>& folders,
                           bool folderItself) {
    // The path loses its trailing slashes too, so "/a/b/" matches as "/a/b" does.
    const std::string clean = WithoutTrailingSlashes(path);
    for (const std::string& folder : folders) {
        if (Inside(clean, folder) || (folderItself && clean == folder)) return true;
    }
    return false;
}

LxStatus CLxFileFaults::OnWrite(uint64_t count, uint64_t* allowed) {
    // Counting comes first, so failed, shortened and killing writes are all counted.
    ++m_writes;
    *allowed = 0;
    // The kill is checked before FailWrite, so when both name the same write the kill wins.
    if (KillDue()) {
        m_killAfterWrite = true;
        *allowed = count / 2;
        return 0;
    }
    if (m_writes == m_failWrite) return m_writeStatus;
    // On overflow the room drops to 0, so every later non-empty write writes nothing and fails the
    // same way.
    if (m_limitedSpace && count > m_freeSpace) {
        *allowed = m_freeSpace;
        m_freeSpace = 0;
        return kLxFileDiskFull;
    }
    if (m_limitedSpace) m_freeSpace -= count;
    *allowed = count;
    return 0;
}

LxStatus CLxFileFaults::OnSync() {
    ++m_syncs;
    // The process dies before the caller's sync does anything.
    if (KillDue()) Kill();
    return m_syncs == m_failSync ? m_syncStatus : 0;
}

LxStatus CLxFileFaults::OnMove(const std::string& from, const std::string& to) {
    ++m_renames;
    if (KillDue()) Kill();
    if (m_renames == m_failRename) return m_renameStatus;
    // DenyWrites is checked after counting, so a denied move still counts toward FailRename and
    // KillAt.
    if (Denied(from, m_noWrites, false) || Denied(to, m_noWrites, false)) {
        return kLxFileAccessDenied;
    }
    return 0;
}

LxStatus CLxFileFaults::OnChange(const std::string& path) const {
    // folderItself is false: only what lies inside a DenyWrites folder is refused, not the
    // folder's own path.
    return Denied(path, m_noWrites, false) ? kLxFileAccessDenied : 0;
}

LxStatus CLxFileFaults::OnCreateDirectory(const std::string& path) const {
    if (Denied(path, m_noWrites, false)) return kLxFileAccessDenied;
    if (m_limitedSpace && m_freeSpace == 0) return kLxFileDiskFull;
    return 0;
}

// Only a listing refuses the denied folder itself; opening the folder's own path for reading
// passes.
LxStatus CLxFileFaults::OnRead(const std::string& path, bool listing) const {
    return Denied(path, m_noReads, listing) ? kLxFileAccessDenied : 0;
}
