/** @file CLxPosixFileImp.cpp
 ** Files and directories on POSIX: this platform's IFileImp. **/
#include "CLxPosixFileImp.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "CLxPosixFileIterator.h"
#include "LxPosixPlatform.h"
#include "PosixFileOps.h"

using posixfile::ParentOf;

namespace {

// Implements file and directory operations on a path through POSIX calls, plus reads and writes
// through one descriptor in m_fd, which is -1 while closed. Read, Write, Sync, Truncate, Seek and
// Position need an open descriptor and return kLxFileNotOpen otherwise; opening while one is held
// returns kLxFileBusy. Moves and replaces try a rename first and fall back to copying when the
// target is on another file system. m_path changes only when the file really moved. System errors
// become an LxStatus through LxFileStatusFromErrno.
constexpr mode_t kPermissionBits = 0777;

// Two paths name one file exactly when device and inode match, whatever names or links lead there.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The status for the errno value the last failed call left.
LxStatus LastError() { return LxFileStatusFromErrno(errno); }

// The status for an errno value returned by a posixfile helper.
LxStatus StatusOf(int error) { return LxFileStatusFromErrno(error); }

}  // namespace

CLxPosixFileImp::~CLxPosixFileImp() {
    if (m_fd >= 0) close(m_fd);
}

std::string CLxPosixFileImp::Name() const { return posixfile::NameOf(m_path); }

std::string CLxPosixFileImp::Parent() const { return ParentOf(m_path); }

// stat follows links, so a link to a regular file counts as existing; a directory, or a path stat
// cannot reach, does not.
bool CLxPosixFileImp::Exists() const {
    struct stat st;
    return stat(m_path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool CLxPosixFileImp::IsDirectory() const {
    struct stat st;
    return stat(m_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

uint32_t CLxPosixFileImp::Attributes() const {
    struct stat st;
    // An unreachable path has no attributes at all, not even kLxFileAttrOther.
    if (stat(m_path.c_str(), &st) != 0) return 0;
    uint32_t attributes = S_ISREG(st.st_mode)   ? kLxFileAttrFile
                          : S_ISDIR(st.st_mode) ? kLxFileAttrDirectory
                                                : kLxFileAttrOther;
    // Read-only means no write bit for anyone; it says nothing of whether this process may write.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= kLxFileAttrReadOnly;
    return attributes;
}

bool CLxPosixFileImp::IsSameFileAs(const std::string& other) const {
    struct stat mine;
    struct stat theirs;
    return stat(m_path.c_str(), &mine) == 0 && stat(other.c_str(), &theirs) == 0 &&
           SameFile(mine, theirs);
}

LxStatus CLxPosixFileImp::Delete() {
    // Without trailing slashes, a link to a directory is seen (and removed) as the link itself.
    std::string path = posixfile::WithoutTrailingSlashes(m_path);
    struct stat st;
    // lstat, not stat: a link is removed as itself, never the directory it leads to.
    if (lstat(path.c_str(), &st) != 0) return LastError();
    if (S_ISDIR(st.st_mode)) return StatusOf(posixfile::RemoveTree(path));
    if (unlink(path.c_str()) != 0) return LastError();
    return 0;
}

LxStatus CLxPosixFileImp::RenameNoReplace(const std::string& target) const {
    // RENAME_NOREPLACE makes the rename fail instead of overwriting, in one step.
    if (renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    int err = errno;
    // Only EINVAL and ENOSYS mean the no-replace flag itself was refused; any other error is
    // final.
    if (err != EINVAL && err != ENOSYS) return StatusOf(err);
    // The file system may not know no-replace renames: check, then rename.
    struct stat st;
    // lstat, so a dangling link at the target still counts as existing.
    if (lstat(target.c_str(), &st) == 0) return kLxFileExists;
    if (rename(m_path.c_str(), target.c_str()) != 0) return LastError();
    return 0;
}

LxStatus CLxPosixFileImp::Rename(const std::string& newPath) {
    LxStatus status = RenameNoReplace(newPath);
    if (status == 0) m_path = newPath;
    return status;
}

LxStatus CLxPosixFileImp::CreateDirectory() {
    // Mode 0777 is narrowed by the process umask.
    if (mkdir(m_path.c_str(), 0777) != 0) return LastError();
    return 0;
}

LxStatus CLxPosixFileImp::Create() {
    // Creates or empties the file and closes it at once; unlike CreateNew, nothing stays open.
    int fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return LastError();
    if (close(fd) != 0) return LastError();
    return 0;
}

// O_EXCL makes this fail when the path exists; on success the file stays open for reading and
// writing.
LxStatus CLxPosixFileImp::CreateNew() { return OpenWithFlags(O_RDWR | O_CREAT | O_EXCL); }

LxStatus CLxPosixFileImp::CopyTo(const std::string& target) {
    int in = open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return LastError();
    struct stat source;
    // A directory opens read-only without error, so it is caught after fstat.
    LxStatus err = fstat(in, &source) != 0   ? LastError()
                   : S_ISDIR(source.st_mode) ? kLxFileIsDirectory
                                             : 0;
    if (err != 0) {
        close(in);
        return err;
    }
    // Opened without truncating first: copying a file onto itself must not empty it.
    int out =
        open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, source.st_mode & kPermissionBits);
    if (out < 0) {
        LxStatus err = LastError();
        close(in);
        return err;
    }
    // An existing target keeps its own permissions: the mode given to open applies only when it
    // creates the file.
    LxStatus status = 0;
    struct stat existing;
    // fstat on the opened target tells whether it is the source itself under any name or link;
    // then kLxFileInvalid is returned with both files untouched.
    if (fstat(out, &existing) != 0) {
        status = LastError();
    } else if (SameFile(source, existing)) {
        status = kLxFileInvalid;
    } else if (ftruncate(out, 0) != 0) {
        status = LastError();
    }
    if (status == 0) status = StatusOf(posixfile::CopyData(in, out));
    close(in);
    // close can report a delayed write error, which counts only if nothing failed before it.
    if (close(out) != 0 && status == 0) status = LastError();
    return status;
}

LxStatus CLxPosixFileImp::CopyToNew(const std::string& target) const {
    int in = open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return LastError();
    struct stat source;
    if (fstat(in, &source) != 0) {
        LxStatus err = LastError();
        close(in);
        return err;
    }
    // O_EXCL: the copy fails rather than overwrite an existing target.
    int out = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                   source.st_mode & kPermissionBits);
    if (out < 0) {
        LxStatus err = LastError();
        close(in);
        return err;
    }
    LxStatus status = StatusOf(posixfile::CopyData(in, out));
    // The copy reaches the disk before success is reported, because MoveTo removes the original
    // next.
    if (status == 0 && fsync(out) != 0) status = LastError();
    close(in);
    if (close(out) != 0 && status == 0) status = LastError();
    // The half-made copy was created by this call, thanks to O_EXCL, so removing it loses nothing
    // else.
    if (status != 0) unlink(target.c_str());
    return status;
}

LxStatus CLxPosixFileImp::MoveTo(const std::string& target) {
    LxStatus status = RenameNoReplace(target);
    if (status == kLxFileOtherVolume) {
        // Another file system: copy, then remove the original. Directories are not carried over.
        struct stat source;
        if (lstat(m_path.c_str(), &source) != 0) return LastError();
        // Links and special files also stay where they are, keeping the kLxFileOtherVolume status.
        if (!S_ISREG(source.st_mode)) return kLxFileOtherVolume;
        // CopyToNew refuses an existing target, keeping the no-replace rule of the rename.
        status = CopyToNew(target);
        if (status != 0) return status;
        if (unlink(m_path.c_str()) != 0) {
            // Keep one file, not two: the move did not happen.
            status = LastError();
            unlink(target.c_str());
            return status;
        }
    }
    if (status == 0) m_path = target;
    return status;
}

LxStatus CLxPosixFileImp::MoveReplacing(const std::string& target) {
    return Replace(target, false);
}

LxStatus CLxPosixFileImp::MoveReplacingUnsynced(const std::string& target) {
    return Replace(target, true);
}

LxStatus CLxPosixFileImp::Replace(const std::string& target, bool synced) {
    struct stat source;
    // lstat: the source itself must be a regular file; a link as source gets kLxFileInvalid.
    if (lstat(m_path.c_str(), &source) != 0) return LastError();
    if (S_ISDIR(source.st_mode)) return kLxFileIsDirectory;
    if (!S_ISREG(source.st_mode)) return kLxFileInvalid;

    // A link is kept: the file it leads to is the one replaced.
    std::string resolved;
    LxStatus status = StatusOf(posixfile::ResolveLinks(target, resolved));
    if (status != 0) return status;
    // An existing target's permission bits win: a 0600 source replacing a 0644 file ends as 0644,
    // and with no target it stays 0600.
    mode_t mode = source.st_mode & kPermissionBits;
    struct stat existing;
    if (stat(resolved.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) return kLxFileIsDirectory;
        mode = existing.st_mode & kPermissionBits;
    } else if (errno != ENOENT) {
        return LastError();
    }
    struct stat folder;
    // The resolved target folder's device chooses the method, since rename works only within one
    // file system.
    if (stat(ParentOf(resolved).c_str(), &folder) != 0) return LastError();

    bool moved = false;
    status = kLxFileOtherVolume;
    if (folder.st_dev == source.st_dev) {
        // targetFolder comes from the target as the caller named it, so ReplaceByRename can tell
        // which folder the caller syncs.
        status = ReplaceByRename(resolved, mode, synced, ParentOf(target), &moved);
    }
    // Another file system (or another mount of the same one): go through a copy.
    if (status == kLxFileOtherVolume && !moved) status = ReplaceByCopy(resolved, mode, &moved);
    // m_path takes the target as named, links not followed, even when a later folder sync failed.
    if (moved) m_path = target;
    return status;
}

LxStatus CLxPosixFileImp::ReplaceByRename(const std::string& resolved, unsigned mode, bool synced,
                                          const std::string& targetFolder, bool* moved) {
    // O_NOFOLLOW: if a link now stands at the source path, the open fails instead of using the
    // file it leads to.
    int fd = open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return LastError();
    struct stat st;
    if (fstat(fd, &st) != 0) {
        LxStatus err = LastError();
        close(fd);
        return err;
    }
    LxStatus status = 0;
    mode_t oldMode = st.st_mode & 07777;
    bool changeMode = oldMode != mode;
    // Permissions are set through the descriptor before the rename, so the file never appears at
    // the target with the wrong mode.
    if (changeMode && fchmod(fd, mode) != 0) status = LastError();
    // The caller's sync came before the permissions changed: they need one of their own.
    if (status == 0 && (!synced || changeMode) && fsync(fd) != 0) status = LastError();
    // rename replaces the target in one step: the old file or the new one is there, never neither.
    if (status == 0 && rename(m_path.c_str(), resolved.c_str()) != 0) status = LastError();
    // The source stays in place on failure, so it gets its old permissions back.
    if (status != 0 && changeMode) fchmod(fd, oldMode);
    close(fd);
    if (status != 0) return status;

    *moved = true;
    // The caller syncs the folder it named; a folder it does not know of is synced here.
    std::string sourceFolder = ParentOf(m_path);
    // With synced set and no link, ParentOf(resolved) equals targetFolder and this sync is
    // skipped; a link into another folder makes it run.
    if (!synced || ParentOf(resolved) != targetFolder) {
        status = StatusOf(posixfile::SyncFolder(ParentOf(resolved)));
    }
    // The source folder lost an entry, so it is synced too, unless it is the target's folder or
    // the caller syncs it.
    if (status == 0 && sourceFolder != ParentOf(resolved) &&
        (!synced || sourceFolder != targetFolder)) {
        status = StatusOf(posixfile::SyncFolder(sourceFolder));
    }
    return status;
}

LxStatus CLxPosixFileImp::ReplaceByCopy(const std::string& resolved, unsigned mode, bool* moved) {
    // The temporary sits beside the target so the final rename stays on one file system; a target
    // notes.txt gives .notes.txt.XXXXXX for mkostemp to fill in.
    std::string pattern =
        posixfile::Join(ParentOf(resolved), "." + posixfile::NameOf(resolved) + ".XXXXXX");
    // mkostemp rewrites the name in place, so it needs a writable, 0-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int out = mkostemp(name.data(), O_CLOEXEC);
    if (out < 0) return LastError();
    std::string temporary = name.data();

    LxStatus status = 0;
    int in = open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        status = LastError();
    } else {
        status = StatusOf(posixfile::CopyData(in, out));
        close(in);
    }
    // mkostemp creates the file as 0600; the chosen mode is set before the temporary takes the
    // target's name.
    if (status == 0 && fchmod(out, mode) != 0) status = LastError();
    if (status == 0 && fsync(out) != 0) status = LastError();
    if (close(out) != 0 && status == 0) status = LastError();
    // Content, mode and sync all come before the rename, so the target is never seen half written.
    if (status == 0 && rename(temporary.c_str(), resolved.c_str()) != 0) status = LastError();
    if (status != 0) {
        // On any failure the target is untouched; only the temporary is removed.
        unlink(temporary.c_str());
        return status;
    }
    // A failed folder sync is still returned, but the source is removed and moved is set anyway.
    status = StatusOf(posixfile::SyncFolder(ParentOf(resolved)));
    // The target holds the new content now; a source that cannot be removed is still reported.
    if (unlink(m_path.c_str()) != 0) return LastError();
    *moved = true;
    return status;
}

LxStatus CLxPosixFileImp::List(std::unique_ptr<IFileIterator>& out) const {
    // O_DIRECTORY makes a path that is not a directory fail here with its own errno.
    int fd = open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    // Once fdopendir succeeds the stream owns fd and the iterator owns the stream; fd is closed
    // here only when it fails.
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        LxStatus err = LastError();
        close(fd);
        return err;
    }
    out = std::make_unique<CLxPosixFileIterator>(dir);
    return 0;
}

LxStatus CLxPosixFileImp::OpenWithFlags(int flags) {
    if (m_fd >= 0) return kLxFileBusy;
    // Mode 0666 applies only when O_CREAT creates the file, narrowed by the umask.
    int fd = open(m_path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return LastError();
    struct stat st;
    // A directory can be opened read-only, so it is refused after the open rather than by it.
    LxStatus err = fstat(fd, &st) != 0 ? LastError() : S_ISDIR(st.st_mode) ? kLxFileIsDirectory : 0;
    if (err != 0) {
        close(fd);
        return err;
    }
    m_fd = fd;
    return 0;
}

LxStatus CLxPosixFileImp::Open(LxFileMode mode) {
    switch (mode) {
        case LxFileMode::Read:
            return OpenWithFlags(O_RDONLY);
        case LxFileMode::Write:
            // Write empties an existing file; ReadWrite keeps the content, starting at offset 0.
            return OpenWithFlags(O_WRONLY | O_CREAT | O_TRUNC);
        case LxFileMode::ReadWrite:
            return OpenWithFlags(O_RDWR | O_CREAT);
    }
    // Reached only with a value outside the three modes.
    return kLxFileInvalid;
}

LxStatus CLxPosixFileImp::Close() {
    if (m_fd < 0) return kLxFileNotOpen;
    // The descriptor is released even when close reports an error.
    int result = close(m_fd);
    m_fd = -1;
    return result == 0 ? 0 : LastError();
}

LxStatus CLxPosixFileImp::Read(void* buffer, uint64_t count, uint64_t* done) {
    if (m_fd < 0) {
        // done is optional; when given, a closed file reports 0 bytes read.
        if (done != nullptr) *done = 0;
        return kLxFileNotOpen;
    }
    return StatusOf(posixfile::ReadFully(m_fd, buffer, count, done));
}

LxStatus CLxPosixFileImp::Write(const void* buffer, uint64_t count) {
    if (m_fd < 0) return kLxFileNotOpen;
    return StatusOf(posixfile::WriteFully(m_fd, buffer, count));
}

LxStatus CLxPosixFileImp::Sync() {
    if (m_fd < 0) return kLxFileNotOpen;
    if (fsync(m_fd) != 0) return LastError();
    return 0;
}

LxStatus CLxPosixFileImp::SyncFileSystem() {
    if (m_fd < 0) return kLxFileNotOpen;
    // syncfs reports a failed write only from Linux 5.8 on, and only one that came after the
    // descriptor it is given was opened; before, it would say all was written when it was not.
    if (!posixfile::FileSystemSyncReportsErrors()) return kLxFileNotImplemented;
    if (syncfs(m_fd) != 0) return LastError();
    return 0;
}

LxStatus CLxPosixFileImp::SyncFolder() { return StatusOf(posixfile::SyncFolder(m_path)); }

LxStatus CLxPosixFileImp::Size(uint64_t* size) const {
    struct stat st;
    // While open, fstat measures the opened file even if its path was renamed or removed since;
    // while closed, the path is used.
    int result = m_fd >= 0 ? fstat(m_fd, &st) : stat(m_path.c_str(), &st);
    if (result != 0) return LastError();
    *size = static_cast<uint64_t>(st.st_size);
    return 0;
}

LxStatus CLxPosixFileImp::Truncate() {
    if (m_fd < 0) return kLxFileNotOpen;
    // Cuts the file at the current position: after writing 10 bytes into a 100-byte file opened
    // ReadWrite, the other 90 are dropped.
    off_t position = lseek(m_fd, 0, SEEK_CUR);
    if (position < 0 || ftruncate(m_fd, position) != 0) return LastError();
    return 0;
}

LxStatus CLxPosixFileImp::Position(uint64_t* position) const {
    if (m_fd < 0) return kLxFileNotOpen;
    off_t current = lseek(m_fd, 0, SEEK_CUR);
    if (current < 0) return LastError();
    *position = static_cast<uint64_t>(current);
    return 0;
}

LxStatus CLxPosixFileImp::Seek(int64_t offset, LxSeekFrom from) {
    if (m_fd < 0) return kLxFileNotOpen;
    int whence = SEEK_SET;
    if (from == LxSeekFrom::Current) whence = SEEK_CUR;
    if (from == LxSeekFrom::End) whence = SEEK_END;
    // Seeking past the end succeeds; a resulting negative position fails.
    if (lseek(m_fd, static_cast<off_t>(offset), whence) < 0) return LastError();
    return 0;
}

LxStatus CLxPosixFileImp::ModificationTime(int64_t* secondsSinceEpoch) const {
    struct stat st;
    int result = m_fd >= 0 ? fstat(m_fd, &st) : stat(m_path.c_str(), &st);
    if (result != 0) return LastError();
    *secondsSinceEpoch = static_cast<int64_t>(st.st_mtim.tv_sec);
    return 0;
}
