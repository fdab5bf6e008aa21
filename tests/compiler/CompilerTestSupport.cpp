/** @file CompilerTestSupport.cpp
 ** Temporary folders, log capture, compiling test text and reading book files back. **/
#include "CompilerTestSupport.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "CLxFile.h"

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device random;
    m_path = (std::filesystem::temp_directory_path() /
              ("folian-compiler-" + std::to_string(random()) + "-" + std::to_string(counter++)))
                 .string();
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(File(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

LogCapture::LogCapture() { CLxGlobalVars::Get().SetLogSink(&LogCapture::Sink, this); }

LogCapture::~LogCapture() { CLxGlobalVars::Get().SetLogSink(nullptr, nullptr); }

void LogCapture::Sink(void* context, LxLogLevel level, const LxLogPlace* place, const char* text) {
    auto* self = static_cast<LogCapture*>(context);
    LogEntry entry{level, place && place->file ? place->file : "", place ? place->line : 0, text};
    self->m_entries.push_back(entry);
}

std::vector<std::string> LogCapture::Texts(LxLogLevel level) const {
    std::vector<std::string> texts;
    for (const LogEntry& e : m_entries) {
        if (e.level == level) texts.push_back(e.text);
    }
    return texts;
}

std::vector<LogEntry> LogCapture::Find(const std::string& part) const {
    std::vector<LogEntry> found;
    for (const LogEntry& e : m_entries) {
        if (e.text.find(part) != std::string::npos) found.push_back(e);
    }
    return found;
}

uint32_t HdbBook::U16(size_t offset) const {
    if (offset + 2 > bytes.size()) return 0xFFFFFFFF;
    return (bytes[offset] << 8) | bytes[offset + 1];
}

uint32_t HdbBook::U32(size_t offset) const {
    if (offset + 4 > bytes.size()) return 0xFFFFFFFF;
    return (U16(offset) << 16) | U16(offset + 2);
}

bool HdbBook::Parse(std::vector<uint8_t> file) {
    bytes = std::move(file);
    offsets.clear();
    uniqueIds.clear();
    if (bytes.size() < 80) return false;
    const size_t count = U16(76);
    if (bytes.size() < 80 + 8 * count) return false;
    for (size_t i = 0; i < count; ++i) {
        offsets.push_back(U32(78 + 8 * i));
        uniqueIds.push_back(U32(78 + 8 * i + 4));  // attribute byte 0, then the id
    }
    if (count == 0 || offsets[0] != 80 + 8 * count) return false;
    for (size_t i = 1; i < count; ++i) {
        if (offsets[i] < offsets[i - 1] || offsets[i] > bytes.size()) return false;
    }
    return true;
}

std::vector<uint8_t> HdbBook::Record(size_t index) const {
    const size_t end = index + 1 < offsets.size() ? offsets[index + 1] : bytes.size();
    return std::vector<uint8_t>(bytes.begin() + offsets[index], bytes.begin() + end);
}

std::string HdbBook::Name() const {
    return std::string(reinterpret_cast<const char*>(bytes.data()));
}

uint32_t HdbBook::Header(size_t offset) const { return U16(offsets[0] + offset); }

std::string Inflate(const std::vector<uint8_t>& stream) {
    std::string out(65536, '\0');
    uLongf size = out.size();
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, stream.data(), stream.size()) !=
        Z_OK) {
        return "<inflate failed>";
    }
    out.resize(size);
    return out;
}

std::string HdbBook::TextRecord(size_t k) const { return Inflate(Record(k)); }

std::string HdbBook::Text() const {
    std::string text;
    for (size_t k = 1; k <= TextRecords(); ++k) text += TextRecord(k);
    return text;
}

std::vector<HdbBook::Page> HdbBook::Pages(bool small) const {
    const size_t entries = Header(small ? 8 : 10);
    const size_t records = Header(small ? 16 : 18);
    const size_t first = Header(small ? 36 : 38);
    std::vector<Page> pages;
    for (size_t r = first; r < first + records; ++r) {
        const size_t base = offsets[r];
        const size_t end = r + 1 < offsets.size() ? offsets[r + 1] : bytes.size();
        for (size_t at = base; at + 12 <= end; at += 12) {
            pages.push_back({U16(at), U16(at + 2), U16(at + 4), U32(at + 6), U16(at + 10)});
        }
    }
    if (pages.size() != entries) pages.clear();
    return pages;
}

namespace {
// The records of a section of `count` records from `first`, each a position and a name. A record
// whose name does not end in its only NUL comes back with the name "<bad record>".
std::vector<HdbBook::Named> NamedRecords(const HdbBook& book, size_t first, size_t count) {
    std::vector<HdbBook::Named> named;
    for (size_t r = first; r < first + count && r < book.RecordCount(); ++r) {
        const std::vector<uint8_t> record = book.Record(r);
        const auto nul = std::find(record.begin() + std::min<size_t>(4, record.size()),
                                   record.end(), uint8_t{0});
        if (record.size() < 5 || nul + 1 != record.end()) {
            named.push_back({0, "<bad record>"});
            continue;
        }
        const uint32_t position =
            (record[0] << 24) | (record[1] << 16) | (record[2] << 8) | record[3];
        named.push_back({position, std::string(record.begin() + 4, record.end() - 1)});
    }
    return named;
}
}  // namespace

std::vector<HdbBook::Named> HdbBook::Chapters() const {
    return NamedRecords(*this, Header(32), Header(14));
}

std::vector<HdbBook::Named> HdbBook::Links() const {
    return NamedRecords(*this, Header(42), Header(22));
}

std::vector<std::string> HdbBook::Metadata() const {
    const std::vector<uint8_t> record = Record(Header(44));
    std::vector<std::string> strings;
    std::string current;
    for (uint8_t c : record) {
        if (c == 0) {
            strings.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(c));
        }
    }
    return strings;
}

std::vector<uint32_t> HdbBook::TextSizes() const {
    const std::vector<uint8_t> record = Record(Header(52));
    std::vector<uint32_t> sizes;
    for (size_t i = 0; i + 1 < record.size(); i += 2)
        sizes.push_back((record[i] << 8) | record[i + 1]);
    return sizes;
}

void CompileOml(const std::string& oml, CompileRun& run, const BookInfo& info) {
    TempDir dir;
    dir.Write("book.oml", oml);
    run.inputPath = dir.File("book.oml");
    const std::string output = dir.File("book.hdb");
    run.status = CompileBook(run.inputPath, output, info, &run.written);
    std::vector<uint8_t> file;
    if (run.written && LxReadWholeFile(output, file) == 0) run.book.Parse(std::move(file));
}
