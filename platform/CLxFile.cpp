/** @file CLxFile.cpp
 ** The framework's file object, and whole-file reading, atomic writing and path joining. **/
#include "CLxFile.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

// Extra bytes read at a time once the size reported for the file has been read.
constexpr uint64_t kTailChunk = 64 * 1024;
// Names tried for a temporary file before giving up.
constexpr int kTemporaryAttempts = 100;

std::string RandomSuffix() {
    std::random_device device;
    uint64_t value = (static_cast<uint64_t>(device()) << 32) ^ device();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

CLxFile::CLxFile(std::string path) : m_imp(IFileImp::Create(path)) {}

CLxFile::CLxFile(const CLxFile& other) : m_imp(IFileImp::Create(other.Path())) {}

CLxFile& CLxFile::operator=(const CLxFile& other) {
    if (this != &other) m_imp = IFileImp::Create(other.Path());
    return *this;
}

CLxFile::~CLxFile() = default;

// The implementation names the new path once the file has moved.
LxStatus CLxFile::Rename(const std::string& newPath) { return m_imp->Rename(newPath); }

LxStatus CLxFile::MoveTo(const std::string& target) { return m_imp->MoveTo(target); }

LxStatus CLxFile::MoveReplacing(const std::string& target) { return m_imp->MoveReplacing(target); }

LxStatus LxReadWholeFile(const std::string& path, std::vector<uint8_t>& out, uint64_t maxSize) {
    out.clear();
    CLxFile file(path);
    LxStatus status = file.Open(LxFileMode::Read);
    if (status != 0) return status;
    uint64_t size = 0;
    status = file.Size(&size);
    if (status != 0) return status;
    if (size > maxSize) return kLxFileTooLarge;

    // One byte more than the size, so that finding the end takes no second buffer.
    std::vector<uint8_t> data(size < maxSize ? size + 1 : size);
    uint64_t total = 0;
    status = file.Read(data.data(), data.size(), &total);
    // The size is only a hint: a file that grew, or a pipe, is read on to its end.
    while (status == 0 && total == data.size()) {
        uint64_t room = maxSize - total;
        if (room == 0) {
            uint8_t probe = 0;
            uint64_t got = 0;
            status = file.Read(&probe, 1, &got);
            if (status == 0 && got != 0) status = kLxFileTooLarge;
            break;
        }
        data.resize(total + std::min(room, kTailChunk));
        uint64_t got = 0;
        status = file.Read(data.data() + total, data.size() - total, &got);
        total += got;
        if (got == 0) break;
    }
    if (status != 0) return status;
    data.resize(total);
    out = std::move(data);
    return 0;
}

LxStatus LxWriteFileAtomically(const std::string& path, const void* data, uint64_t size) {
    CLxFile target(path);
    const std::string folder = target.Parent();
    const std::string prefix = "." + target.Name() + ".tmp-";
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const std::string temporaryPath = LxJoinPath(folder, prefix + RandomSuffix());
        CLxFile temporary(temporaryPath);
        LxStatus status = temporary.CreateNew();
        if (status == kLxFileExists) continue;
        if (status != 0) return status;
        status = temporary.Write(data, size);
        if (status == 0) status = temporary.Sync();
        LxStatus closed = temporary.Close();
        if (status == 0) status = closed;
        if (status == 0) status = temporary.MoveReplacing(path);
        // Once moved, the object names the target: only a file still at the temporary path goes.
        if (status != 0 && temporary.Path() == temporaryPath) temporary.Delete();
        return status;
    }
    return kLxFileExists;
}

std::string LxJoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}
