/** @file FileStatusTest.cpp
 ** The file layer's statuses: the POSIX backend's mapping of errno values and the texts users
 ** see, which stay the system's own messages. **/
#include <errno.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "LxFileStatus.h"
#include "LxPosixPlatform.h"

namespace {

// Every errno value a file operation is known to report.
const int kFileErrors[] = {
    ENOENT,       EEXIST,    EACCES, EPERM,  EISDIR, ENOTDIR,    ENOTEMPTY, EBADF,
    EBUSY,        EINVAL,    EFBIG,  ENOSPC, EDQUOT, EROFS,      EXDEV,     EIO,
    ENAMETOOLONG, ELOOP,     ENOMEM, EMFILE, ENFILE, EOPNOTSUPP, ENOSYS,    ETXTBSY,
    ESPIPE,       EOVERFLOW, EMLINK, EINTR,  EAGAIN, ENXIO,      ESTALE,    EPIPE,
};

TEST(FileStatusTest, EachErrnoHasItsOwnStatusNamedByTheSystemMessage) {
    std::set<LxStatus> seen;
    for (const int error : kFileErrors) {
        SCOPED_TRACE(std::strerror(error));
        const LxStatus status = LxFileStatusFromErrno(error);
        EXPECT_TRUE(LxIsFileStatus(status));
        EXPECT_NE(kLxFileFailed, status);
        EXPECT_TRUE(seen.insert(status).second) << "two errno values share status " << status;
        EXPECT_STREQ(std::strerror(error), LxFileStatusText(status));
    }
}

TEST(FileStatusTest, StatusesAreNotErrnoValues) {
    // The converter's 110 and 111 once collided with ETIMEDOUT and ECONNREFUSED.
    for (const int error : kFileErrors) {
        EXPECT_NE(error, LxFileStatusFromErrno(error)) << std::strerror(error);
    }
    for (LxStatus status = kLxFileFailed; status <= kLxFileBrokenPipe; ++status) {
        EXPECT_TRUE(LxIsFileStatus(status)) << status;
    }
    EXPECT_FALSE(LxIsFileStatus(0));
    EXPECT_FALSE(LxIsFileStatus(kLxFileFailed - 1));
    EXPECT_FALSE(LxIsFileStatus(kLxFileBrokenPipe + 1));
}

TEST(FileStatusTest, UnknownErrorsAndCodes) {
    EXPECT_EQ(0, LxFileStatusFromErrno(0));
    EXPECT_EQ(kLxFileFailed, LxFileStatusFromErrno(ECONNREFUSED));
    EXPECT_EQ(kLxFileFailed, LxFileStatusFromErrno(123456));
    EXPECT_STREQ("Unknown error", LxFileStatusText(kLxFileFailed));
    EXPECT_STREQ("Unknown error", LxFileStatusText(110));
}

}  // namespace
