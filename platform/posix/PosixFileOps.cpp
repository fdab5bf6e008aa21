/** @file PosixFileOps.cpp
 ** Low-level POSIX file helpers: whole reads and writes, copying, syncing, links, tree removal. **/
#include "PosixFileOps.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace posixfile {

namespace {

// One read or write call moves at most this much, below the kernel's own per-call cap.
constexpr uint64_t kMaxChunk = 1u << 30;
// Symbolic-link hops followed before giving up, as the kernel does.
constexpr int kMaxLinkHops = 40;

// readlink neither terminates the text nor reports truncation, so a result that fills the buffer
// is retried with double the size (256, then 512, and so on) until it comes back shorter.
int ReadLinkText(const std::string& path, std::string& text) {
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0) return errno;
        if (static_cast<size_t>(n) < buffer.size()) {
            text.assign(buffer.data(), static_cast<size_t>(n));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Removes everything inside the open directory `dirFd` and closes it.
int RemoveContents(int dirFd) {
    // On success fdopendir owns dirFd and the closedir below closes it. On failure it is closed
    // here, so each path closes it exactly once.
    DIR* dir = fdopendir(dirFd);
    if (dir == nullptr) {
        int err = errno;
        close(dirFd);
        return err;
    }
    // Names are collected first: removing entries while reading the directory may skip some.
    std::vector<std::string> names;
    // errno is cleared before each readdir because null means both the end and an error. Only a
    // nonzero errno afterwards marks a failed read, and that stops any removal.
    errno = 0;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
        errno = 0;
    }
    int status = errno;
    int fd = dirfd(dir);
    for (const std::string& name : names) {
        if (status != 0) break;
        struct stat st;
        // Links are not followed, so a link to a folder is unlinked like a file and its target is
        // left alone.
        if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            status = errno;
            break;
        }
        if (!S_ISDIR(st.st_mode)) {
            // A failed unlink sets status, and the check at the top of the loop then ends it. So
            // the first failure stops the removal and is the one returned.
            if (unlinkat(fd, name.c_str(), 0) != 0) status = errno;
            continue;
        }
        // O_NOFOLLOW makes the open fail if the entry was replaced by a link after fstatat, so
        // only real subfolders are entered.
        int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) {
            status = errno;
            break;
        }
        // The recursive call closes sub, and the emptied folder is removed only when all its
        // contents went.
        status = RemoveContents(sub);
        if (status == 0 && unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0) status = errno;
    }
    closedir(dir);
    return status;
}

}  // namespace

std::string NameOf(const std::string& path) {
    size_t end = path.find_last_not_of('/');
    // A path of only slashes, such as "///", gives "/". For example, "/a/b/" gives "b", from end 3
    // and slash 2.
    if (end == std::string::npos) return path.empty() ? std::string() : std::string("/");
    size_t slash = path.find_last_of('/', end);
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(start, end + 1 - start);
}

std::string ParentOf(const std::string& path) {
    size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return path.empty() ? std::string(".") : std::string("/");
    size_t slash = path.find_last_of('/', end);
    if (slash == std::string::npos) return ".";
    // Repeated slashes before the name are dropped too: "a//b" gives "a", and "/a" gives "/"
    // because only slashes are left.
    size_t keep = path.find_last_not_of('/', slash);
    if (keep == std::string::npos) return "/";
    return path.substr(0, keep + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string WithoutTrailingSlashes(const std::string& path) {
    size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return path.empty() ? path : std::string("/");
    return path.substr(0, end + 1);
}

int ReadFully(int fd, void* buffer, uint64_t count, uint64_t* done) {
    uint64_t total = 0;
    int status = 0;
    while (total < count) {
        size_t chunk = static_cast<size_t>(std::min(count - total, kMaxChunk));
        ssize_t n = read(fd, static_cast<char*>(buffer) + total, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            status = errno;
            break;
        }
        // A zero read is the end of the file: the status stays 0 and *done holds fewer than count
        // bytes. After an error, *done still reports what was read before it.
        if (n == 0) break;
        total += static_cast<uint64_t>(n);
    }
    if (done != nullptr) *done = total;
    return status;
}

int WriteFully(int fd, const void* buffer, uint64_t count) {
    uint64_t total = 0;
    while (total < count) {
        size_t chunk = static_cast<size_t>(std::min(count - total, kMaxChunk));
        ssize_t n = write(fd, static_cast<const char*>(buffer) + total, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;  // no progress on a non-empty write: never loop forever
        total += static_cast<uint64_t>(n);
    }
    return 0;
}

int CopyData(int from, int to) {
    std::vector<char> buffer(128 * 1024);
    for (;;) {
        uint64_t got = 0;
        // A short read means the end was reached, and the next pass then reads 0 and ends the copy
        // with status 0.
        int status = ReadFully(from, buffer.data(), buffer.size(), &got);
        if (status != 0) return status;
        if (got == 0) return 0;
        status = WriteFully(to, buffer.data(), got);
        if (status != 0) return status;
    }
}

int SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int status = 0;
    // EINVAL: the file system cannot sync a directory, so there is nothing more to do.
    if (fsync(fd) != 0 && errno != EINVAL) status = errno;
    close(fd);
    return status;
}

bool FileSystemSyncReportsErrors() {
    static const bool reports = [] {
        struct utsname name;
        // This is worked out once per process. Any system other than Linux, or a release string
        // that does not start with two numbers, counts as not reporting. For example, 5.8.0-rc1
        // reads as 5 and 8 and gives true.
        if (uname(&name) != 0 || std::strcmp(name.sysname, "Linux") != 0) return false;
        unsigned major = 0;
        unsigned minor = 0;
        if (std::sscanf(name.release, "%u.%u", &major, &minor) != 2) return false;
        return major > 5 || (major == 5 && minor >= 8);
    }();
    return reports;
}

int ResolveLinks(const std::string& path, std::string& resolved) {
    std::string current = WithoutTrailingSlashes(path);
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st;
        if (lstat(current.c_str(), &st) != 0) {
            // A missing name ends the walk with itself as the answer, so a link to a file not made
            // yet resolves to that file's path.
            if (errno != ENOENT) return errno;
            resolved = current;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            resolved = current;
            return 0;
        }
        std::string text;
        int status = ReadLinkText(current, text);
        if (status != 0) return status;
        if (text.empty()) return ENOENT;
        // A relative text is taken from the link's folder, so /a/l pointing to x/y continues at
        // /a/x/y. An absolute text replaces the whole path.
        current = Join(ParentOf(current), text);
    }
    return ELOOP;
}

int RemoveTree(const std::string& path) {
    // O_NOFOLLOW makes a link at `path` fail to open, instead of emptying the folder it points to.
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    int status = RemoveContents(fd);
    if (status != 0) return status;
    if (rmdir(path.c_str()) != 0) return errno;
    return 0;
}

}  // namespace posixfile
