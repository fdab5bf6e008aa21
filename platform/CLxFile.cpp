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

// Seeded once per thread: asking the system for randomness per name costs more than the name.
std::string RandomSuffix() {
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        return std::mt19937_64((static_cast<uint64_t>(device()) << 32) ^ device());
    }();
    const uint64_t value = generator();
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

LxStatus CLxFile::MoveReplacingUnsynced(const std::string& target) {
    return m_imp->MoveReplacingUnsynced(target);
}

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

LxStatus LxCreateTemporaryBeside(const std::string& path, std::unique_ptr<CLxFile>& out) {
    CLxFile target(path);
    const std::string folder = target.Parent();
    const std::string prefix = "." + target.Name() + ".tmp-";
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        auto temporary = std::make_unique<CLxFile>(LxJoinPath(folder, prefix + RandomSuffix()));
        const LxStatus status = temporary->CreateNew();
        if (status == kLxFileExists) continue;
        if (status != 0) return status;
        out = std::move(temporary);
        return 0;
    }
    return kLxFileExists;
}

LxStatus LxWriteFileAtomically(const std::string& path, const void* data, uint64_t size) {
    std::unique_ptr<CLxFile> temporary;
    LxStatus status = LxCreateTemporaryBeside(path, temporary);
    if (status != 0) return status;
    const std::string temporaryPath = temporary->Path();
    status = temporary->Write(data, size);
    if (status == 0) status = temporary->Sync();
    LxStatus closed = temporary->Close();
    if (status == 0) status = closed;
    if (status == 0) status = temporary->MoveReplacing(path);
    // Once moved, the object names the target: only a file still at the temporary path goes.
    if (status != 0 && temporary->Path() == temporaryPath) temporary->Delete();
    return status;
}

std::string LxJoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}
