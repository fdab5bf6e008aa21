/** @file LxPosixPlatform.cpp
 ** The POSIX backend's factories, and errno values as file statuses. **/
#include "LxPosixPlatform.h"

#include <errno.h>

#include "CLxPosixFileImp.h"
#include "CLxPosixPrefsImp.h"
#include "CLxPosixSystemImp.h"
#include "LxPlatform.h"

// Each factory only constructs its object. LxUsePosixPlatform installs these three, and other
// backends may call them directly to wrap or reuse the POSIX objects.
std::unique_ptr<IFileImp> LxCreatePosixFileImp(const std::string& path) {
    return std::make_unique<CLxPosixFileImp>(path);
}

std::unique_ptr<IPrefsImp> LxCreatePosixPrefsImp(const CLxString& storeName) {
    return std::make_unique<CLxPosixPrefsImp>(storeName);
}

std::unique_ptr<ILxSystemImp> LxCreatePosixSystemImp() {
    return std::make_unique<CLxPosixSystemImp>();
}

// Fills the three slots this backend supplies and hands the set to LxInstallPlatform. Anything
// else in LxPlatformFactories stays as its default construction left it.
void LxUsePosixPlatform() {
    LxPlatformFactories factories;
    factories.createFile = LxCreatePosixFileImp;
    factories.createPrefs = LxCreatePosixPrefsImp;
    factories.createSystem = LxCreatePosixSystemImp;
    LxInstallPlatform(factories);
}

// The caller must capture errno right after the failing call, since later library calls may
// overwrite it. Each listed value has its own status, so callers can tell, for example, a full
// disk from a read-only volume.
LxStatus LxFileStatusFromErrno(int error) {
    switch (error) {
        case 0:
            return 0;
        case ENOENT:
            return kLxFileNotFound;
        case EEXIST:
            return kLxFileExists;
        case EACCES:
            return kLxFileAccessDenied;
        case EPERM:
            return kLxFileNotPermitted;
        case EISDIR:
            return kLxFileIsDirectory;
        case ENOTDIR:
            return kLxFileNotDirectory;
        case ENOTEMPTY:
            return kLxFileFolderNotEmpty;
        case EBADF:
            return kLxFileNotOpen;
        case EBUSY:
            return kLxFileBusy;
        case EINVAL:
            return kLxFileInvalid;
        case EFBIG:
            return kLxFileTooLarge;
        case ENOSPC:
            return kLxFileDiskFull;
        case EDQUOT:
            return kLxFileQuotaExceeded;
        case EROFS:
            return kLxFileReadOnlyVolume;
        case EXDEV:
            return kLxFileOtherVolume;
        case EIO:
            return kLxFileIoError;
        case ENAMETOOLONG:
            return kLxFileNameTooLong;
        case ELOOP:
            return kLxFileLinkLoop;
        case ENOMEM:
            return kLxFileNoMemory;
        case EMFILE:
            return kLxFileTooManyOpen;
        case ENFILE:
            return kLxFileTooManyOpenInSystem;
        case EOPNOTSUPP:
            return kLxFileNotSupported;
        case ENOSYS:
            return kLxFileNotImplemented;
        case ETXTBSY:
            return kLxFileTextBusy;
        case ESPIPE:
            return kLxFileNotSeekable;
        case EOVERFLOW:
            return kLxFileValueTooLarge;
        case EMLINK:
            return kLxFileTooManyLinks;
        case EINTR:
            return kLxFileInterrupted;
        // Where EWOULDBLOCK equals EAGAIN, or ENOTSUP equals EOPNOTSUPP, as on Linux, they land on
        // the same status as those cases.
        case EAGAIN:
            return kLxFileWouldBlock;
        case ENXIO:
            return kLxFileNoDevice;
        case ESTALE:
            return kLxFileStale;
        case EPIPE:
            return kLxFileBrokenPipe;
        // Any value not listed, such as ERANGE or ENOTCONN, becomes the generic failure, so
        // callers can test for the specific statuses and treat all the rest alike.
        default:
            return kLxFileFailed;
    }
}
