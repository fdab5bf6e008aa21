/** @file PosixFileOps.h
 ** Low-level POSIX file helpers shared by the file implementation: whole reads and writes,
 ** copying, syncing, link resolution and tree removal. Status codes are errno values. **/
#pragma once

#include <cstdint>
#include <string>

namespace posixfile {

// The last component of a path ("b" for "/a/b/") and the folder holding it ("/a"; "." for a
// bare name; "/" for the root).
std::string NameOf(const std::string& path);
std::string ParentOf(const std::string& path);
// `name` inside `folder`; a `name` starting with "/" stands alone.
std::string Join(const std::string& folder, const std::string& name);
// The path without trailing slashes, which would make the kernel follow a final symbolic link.
std::string WithoutTrailingSlashes(const std::string& path);

// Reads until `count` bytes or the end of the file, retrying short reads and EINTR.
int ReadFully(int fd, void* buffer, uint64_t count, uint64_t* done);
// Writes all `count` bytes, retrying short writes and EINTR.
int WriteFully(int fd, const void* buffer, uint64_t count);
// Copies everything from the current position of `from` to `to`.
int CopyData(int from, int to);

// Flushes a folder's entries (a rename or a new name in it) to the disk.
int SyncFolder(const std::string& folder);

// Whether syncfs() reports the failed writes of its file system (Linux 5.8 and later).
bool FileSystemSyncReportsErrors();

// Follows `path` through symbolic links in its last component until a name that is not a link
// (which may not exist yet). Relative link texts are taken from the link's folder.
int ResolveLinks(const std::string& path, std::string& resolved);

// Removes a directory and everything in it. Symbolic links inside are removed, never followed.
int RemoveTree(const std::string& path);

}  // namespace posixfile
