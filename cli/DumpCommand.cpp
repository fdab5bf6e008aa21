/** @file DumpCommand.cpp
 ** folian-book dump: the printed form of a book's structure. **/
#include "DumpCommand.h"

#include <algorithm>
#include <string>
#include <vector>

#include "CLxFile.h"
#include "LxCalendar.h"
#include "LxUtf8.h"
#include "OmlImageFolder.h"

namespace {
// Prints the four bytes from most to least significant, replacing any byte outside printable ASCII
// with '.'. Example: 0x41420A43 gives "AB.C".
std::string FourCc(uint32_t code) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = static_cast<char>((code >> shift) & 0xFF);
        s += (c >= 0x20 && c < 0x7F) ? c : '.';
    }
    return s;
}

// A device string quoted for the terminal, control bytes escaped.
std::string Quoted(const std::string& bytes) {
    std::string safe;
    for (char c : bytes) {
        // Quotes and backslashes are escaped along with control bytes, so the quoted text reads
        // back unambiguously. Example: a line feed prints as \x0A.
        if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F || c == '"' || c == '\\') {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<uint8_t>(c));
            safe += escaped;
        } else {
            safe += c;
        }
    }
    // Escaping is applied to the device bytes before they are converted to UTF-8.
    return "\"" + LxDeviceToUtf8(safe) + "\"";
}

std::string Time(uint32_t seconds) {
    // The raw second count is printed in front of the calendar form, so the stored value stays
    // visible next to the date.
    const LxUtcTime utc = LxUtcTimeOf(seconds);
    char text[48];
    snprintf(text, sizeof text, "%lld-%02d-%02d %02d:%02d:%02d UTC",
             static_cast<long long>(utc.year), utc.month, utc.day, utc.hour, utc.minute,
             utc.second);
    return std::to_string(seconds) + " (" + text + ")";
}

void PrintContainer(FILE* out, const HdbBook& book) {
    const HdbContainerHeader& c = book.header;
    fprintf(out, "Container header\n");
    fprintf(out, "  name                    %s\n", Quoted(c.name).c_str());
    fprintf(out, "  attributes              %u\n", c.attributes);
    fprintf(out, "  version                 %u\n", c.version);
    fprintf(out, "  creation time           %s\n", Time(c.creationTime).c_str());
    fprintf(out, "  modification time       %s\n", Time(c.modificationTime).c_str());
    // The backup time is printed as a bare number, without the date form used for the two times
    // above.
    fprintf(out, "  last backup time        %u\n", c.backupTime);
    fprintf(out, "  modification number     %u\n", c.modificationNumber);
    fprintf(out, "  application-info offset %u\n", c.appInfoOffset);
    fprintf(out, "  sort-info offset        %u\n", c.sortInfoOffset);
    fprintf(out, "  type                    \"%s\"\n", FourCc(c.type).c_str());
    fprintf(out, "  creator                 \"%s\"\n", FourCc(c.creator).c_str());
    fprintf(out, "  unique-ID seed          %u\n", c.uniqueIdSeed);
    fprintf(out, "  next record list        %u\n", c.nextRecordList);
    fprintf(out, "  record count            %u\n", c.recordCount);
}

const char* KindOfRecord(const HdbBook& book, uint32_t index) {
    // Record 0 is the book header. Other records take the kind of the first section whose range
    // holds them, found by a linear search, or "?" when no section does.
    if (index == 0) return HdbRecordKindName(HdbRecordKind::BookHeader);
    for (const HdbSection& s : book.sections) {
        if (index >= s.firstRecord && index < s.firstRecord + s.count) {
            return HdbRecordKindName(s.kind);
        }
    }
    return "?";
}

void PrintRecords(FILE* out, const HdbBook& book) {
    fprintf(out, "\nRecords\n");
    // The heading widths match the row format below, which prints the unique ID as six hex digits.
    fprintf(out, "  %6s %10s %6s %5s %9s  %s\n", "record", "offset", "size", "attr", "unique-ID",
            "kind");
    for (uint32_t i = 0; i < book.records.size(); ++i) {
        const HdbRecordEntry& r = book.records[i];
        fprintf(out, "  %6u %10u %6u %5u  0x%06X  %s\n", i, r.offset, r.size, r.attributes,
                r.uniqueId, KindOfRecord(book, i));
    }
}

void PrintBookHeader(FILE* out, const HdbBookHeader& h) {
    using L = HdbBookHeaderLayout;
    // Each row pairs a label with the field's layout entry, which is used here only for its
    // offset, and with the decoded value.
    struct Field {
        const char* name;
        HdbField field;
        uint32_t value;
        bool hex = false;
    };
    const Field fields[] = {
        {"version", L::version, h.version},
        {"reserved", L::reserved, h.reserved},
        {"magic", L::signature, h.signature, true},
        {"small-font page entries", L::smallPageEntries, h.smallPageEntries},
        {"large-font page entries", L::largePageEntries, h.largePageEntries},
        {"first non-text record", L::firstNonTextRecord, h.firstNonTextRecord},
        {"chapter count", L::chapterCount, h.chapterCount},
        {"small-font page records", L::smallPageRecords, h.smallPageRecords},
        {"large-font page records", L::largePageRecords, h.largePageRecords},
        {"image count", L::imageCount, h.imageCount},
        {"link count", L::linkCount, h.linkCount},
        {"constant 1", L::flags, h.flags},
        {"index records", L::indexRecords, h.indexRecords},
        {"footnote records", L::footnoteRecords, h.footnoteRecords},
        {"sidebar records", L::sidebarRecords, h.sidebarRecords},
        {"first chapter record", L::firstChapterRecord, h.firstChapterRecord},
        {"constant 10", L::layoutVersion, h.layoutVersion},
        {"constant 0", L::layoutReserved, h.layoutReserved},
        {"first small-font page record", L::firstSmallPageRecord, h.firstSmallPageRecord},
        {"first large-font page record", L::firstLargePageRecord, h.firstLargePageRecord},
        {"first image record", L::firstImageRecord, h.firstImageRecord},
        {"first link record", L::firstLinkRecord, h.firstLinkRecord},
        {"metadata record", L::metadataRecord, h.metadataRecord},
        {"first index record", L::firstIndexRecord, h.firstIndexRecord},
        {"first footnote record", L::firstFootnoteRecord, h.firstFootnoteRecord},
        {"first sidebar record", L::firstSidebarRecord, h.firstSidebarRecord},
        {"text-size record", L::textSizeRecord, h.textSizeRecord},
        {"constant 1", L::trailerFlags, h.trailerFlags},
        {"zero", L::trailerReserved, h.trailerReserved},
        {"random value", L::randomValue, h.randomValue, true},
    };
    fprintf(out, "\nBook header (record 0)\n");
    for (const Field& f : fields) {
        // Each field is shown with its offset in the record.
        const std::string name = std::string(f.name) + " (" + std::to_string(f.field.offset) + ")";
        // The label gets the field's byte offset appended and is padded to 34 columns; a field at
        // offset 12 named "name" reads "name (12)". Only the hex fields print as eight hex digits.
        fprintf(out, f.hex ? "  %-34s 0x%08X\n" : "  %-34s %u\n", name.c_str(), f.value);
    }
}

void PrintSections(FILE* out, const HdbBook& book) {
    fprintf(out, "\nSections\n");
    for (const HdbSection& s : book.sections) {
        // The sizes are summed in 64 bits, so many large 32-bit record sizes cannot wrap.
        uint64_t bytes = 0;
        for (uint32_t i = s.firstRecord; i < s.firstRecord + s.count; ++i) {
            bytes += book.records[i].size;
        }
        fprintf(out, "  %-17s first record %5u  records %5u  bytes %llu\n",
                HdbRecordKindName(s.kind), s.firstRecord, s.count,
                static_cast<unsigned long long>(bytes));
    }
}

// Each note of a section: its name, its first record within the section and its text.
void PrintNotes(FILE* out, const BookReader& reader, bool sidebar) {
    const std::vector<HdbNoteIndexEntry>& index =
        sidebar ? reader.Book().sidebarIndex : reader.Book().footnoteIndex;
    // A section without notes prints nothing, not even its heading.
    if (index.empty()) return;
    fprintf(out, "\n%s (%zu)\n", sidebar ? "Sidebars" : "Footnotes", index.size());
    std::string text;
    for (size_t i = 0; i < index.size(); ++i) {
        const HdbNoteIndexEntry& e = index[i];
        fprintf(out, "  record %5u  %s\n", e.firstRecord, Quoted(e.name).c_str());
        // When NoteText fails, the note is marked as damaged and the next note is still printed.
        if (reader.NoteText(sidebar, i, text)) {
            // The markup as it stands, one "|" line per line of the note.
            size_t start = 0;
            // Splits on '\n' only. A trailing line end adds no empty line, an empty text prints no
            // lines, and a '\r' before '\n' stays in the printed line.
            while (start < text.size()) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                const std::string line = LxDeviceToUtf8(text.substr(start, end - start));
                fputs("    | ", out);
                fwrite(line.data(), 1, line.size(), out);
                fputc('\n', out);
                start = end + 1;
            }
        } else {
            fprintf(out, "    text (damaged: a record does not inflate)\n");
        }
    }
}

void PrintTextSizes(FILE* out, const HdbBook& book) {
    fprintf(out, "\nText sizes (%zu records, %llu bytes)\n", book.textSizes.size(),
            static_cast<unsigned long long>(book.textLength));
    for (size_t i = 0; i < book.textSizes.size(); ++i) {
        // Text record i+1 carries textSizes[i], since record 0 is the book header. The compressed
        // size is that record's size in the container.
        fprintf(out, "  record %5zu  %5u bytes, %5u compressed\n", i + 1, book.textSizes[i],
                book.records[i + 1].size);
    }
}

void PrintPages(FILE* out, const char* which, const std::vector<HdbPageEntry>& pages) {
    fprintf(out, "\n%s-font page table (%zu entries)\n", which, pages.size());
    fprintf(out, "  %5s %6s %6s %9s  %s\n", "page", "record", "offset", "position", "style");
    for (const HdbPageEntry& e : pages) {
        // The style word is shown raw and also split by HdbPageStyle into font, alignment and
        // remaining bits.
        fprintf(out, "  %5u %6u %6u %9u  0x%04X (font %u, alignment %u, bits 0x%04X)\n", e.page,
                e.record, e.offset, e.position, e.style, HdbPageStyle::Font(e.style),
                HdbPageStyle::Alignment(e.style), HdbPageStyle::Bits(e.style));
    }
}

// Finds the page that holds a position: the entry before the first one that starts past it
// (the last one starting at or before it, in a sound book). The running maximum of the start
// positions is ascending even when a damaged table is not, and its first value past the
// position is at that same entry, so a binary search finds it.
class PageFinder {
public:
    // m_highest[i] is the largest start position among entries 0 to i. Example: positions 0, 100,
    // 50, 200 give 0, 100, 100, 200.
    explicit PageFinder(const std::vector<HdbPageEntry>& pages) : m_pages(pages) {
        uint32_t highest = 0;
        m_highest.reserve(pages.size());
        for (const HdbPageEntry& e : pages) {
            highest = std::max(highest, e.position);
            m_highest.push_back(highest);
        }
    }
    // With those values, position 120 finds the first higher value at index 3, so the page of
    // entry 2 is returned. A position below the first entry's start gives index 0 and returns page
    // 0.
    unsigned Of(uint32_t position) const {
        const size_t index =
            std::upper_bound(m_highest.begin(), m_highest.end(), position) - m_highest.begin();
        return index == 0 ? 0 : m_pages[index - 1].page;
    }

private:
    // The finder keeps only a reference to the table, so the table must outlive it, as it does for
    // the locals in PrintChapters and PrintLinks.
    const std::vector<HdbPageEntry>& m_pages;
    std::vector<uint32_t> m_highest;
};

void PrintChapters(FILE* out, const HdbBook& book) {
    fprintf(out, "\nChapters (%zu)\n", book.chapters.size());
    if (book.chapters.empty()) return;
    fprintf(out, "  %5s %9s %5s %5s  %s\n", "level", "position", "small", "large", "title");
    const PageFinder small(book.smallPages);
    const PageFinder large(book.largePages);
    for (const HdbNamedRecord& c : book.chapters) {
        // The title's leading spaces give its level, four per level.
        const size_t spaces = c.name.find_first_not_of(' ');
        const size_t indent = spaces == std::string::npos ? c.name.size() : spaces;
        fprintf(out, "  %5zu %9u %5u %5u  %s\n", indent / 4, c.position, small.Of(c.position),
                large.Of(c.position), Quoted(c.name.substr(indent)).c_str());
    }
}

void PrintLinks(FILE* out, const HdbBook& book) {
    fprintf(out, "\nLinks (%zu)\n", book.links.size());
    if (book.links.empty()) return;
    fprintf(out, "  %9s %5s %5s  %s\n", "position", "small", "large", "name");
    // The same page lookup as for chapters gives each link's page in both fonts.
    const PageFinder small(book.smallPages);
    const PageFinder large(book.largePages);
    for (const HdbNamedRecord& l : book.links) {
        fprintf(out, "  %9u %5u %5u  %s\n", l.position, small.Of(l.position), large.Of(l.position),
                Quoted(l.name).c_str());
    }
}

void PrintImages(FILE* out, const HdbBook& book) {
    fprintf(out, "\nImages (%zu)\n", book.images.size());
    if (book.images.empty()) return;
    fprintf(out, "  %5s %6s %8s  %s\n", "width", "height", "PNG size", "name");
    for (const HdbImage& image : book.images) {
        fprintf(out, "  %5u %6u %8zu  %s\n", image.width, image.height, image.png.size(),
                Quoted(image.name).c_str());
    }
}

// Writes each image's PNG data to `folder`/name, creating the folder when missing. The names
// come from the file, so one that would leave the folder is refused. False if any failed.
bool ExtractImages(const HdbBook& book, const std::string& folder, const std::string& input,
                   FILE* err) {
    CLxFile dir(folder);
    // A path that exists but is not a directory is refused, just like one that cannot be created.
    if (!dir.IsDirectory() && (dir.Exists() || dir.CreateDirectory() != 0)) {
        fprintf(err, "%s: error: cannot make the folder \"%s\" for the images\n", input.c_str(),
                folder.c_str());
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < book.images.size(); ++i) {
        const HdbImage& image = book.images[i];
        // Each name is checked because it comes from the file. A refused image counts as a
        // failure, but the other images are still written.
        if (!OmlIsPlainFileName(image.name)) {
            fprintf(err,
                    "%s: error: image %zu is named %s, which is not a file name in \"%s\"; "
                    "not extracted\n",
                    input.c_str(), i, Quoted(image.name).c_str(), folder.c_str());
            ok = false;
            continue;
        }
        const std::string path = LxJoinPath(folder, image.name);
        // Each image goes through LxWriteFileAtomically. A failed write is reported with its path,
        // and the loop goes on.
        const LxStatus status = LxWriteFileAtomically(path, image.png.data(), image.png.size());
        if (status != 0) {
            fprintf(err, "%s: error: cannot write \"%s\": %s\n", input.c_str(), path.c_str(),
                    LxFileStatusText(status));
            ok = false;
        }
    }
    return ok;
}

bool PrintText(FILE* out, const BookReader& reader) {
    fprintf(out, "\nText\n");
    std::string chunk;
    bool endsInLine = true;
    // Text records are numbered from 1, one for each entry of textSizes. A record that cannot be
    // read ends the text with false, after the earlier records were already printed.
    for (uint32_t i = 1; i <= reader.Book().textSizes.size(); ++i) {
        if (!reader.TextRecord(i, chunk)) return false;
        std::string utf8 = LxDeviceToUtf8(chunk);
        fwrite(utf8.data(), 1, utf8.size(), out);
        // Only non-empty chunks update the flag, so an empty last record does not hide whether the
        // text ended in a line end.
        if (!chunk.empty()) endsInLine = chunk.back() == '\n' || chunk.back() == '\r';
    }
    // One line end is added when the text does not end with one, so the output finishes at the
    // start of a line.
    if (!endsInLine) fputc('\n', out);
    return true;
}
}  // namespace

void PrintBook(FILE* out, const BookReader& reader, const DumpOptions& options) {
    const HdbBook& book = reader.Book();
    // The parts are printed in a fixed order: sidebars come before footnotes, and the optional
    // page table and text come last.
    PrintContainer(out, book);
    PrintRecords(out, book);
    PrintBookHeader(out, book.bookHeader);
    PrintSections(out, book);
    fprintf(out, "\nMetadata\n");
    fprintf(out, "  title     %s\n", Quoted(book.metadata.title).c_str());
    fprintf(out, "  author    %s\n", Quoted(book.metadata.author).c_str());
    fprintf(out, "  copyright %s\n", Quoted(book.metadata.copyright).c_str());
    fprintf(out, "  publisher %s\n", Quoted(book.metadata.publisher).c_str());
    fprintf(out, "  eISBN     %s\n", Quoted(book.metadata.eisbn).c_str());
    PrintChapters(out, book);
    PrintLinks(out, book);
    PrintImages(out, book);
    PrintNotes(out, reader, true);
    PrintNotes(out, reader, false);
    PrintTextSizes(out, book);
    fprintf(out, "\nEnd marker: \"%s\" (record %zu)\n", kHdbEndMarker.data(),
            book.records.size() - 1);
    if (options.pages == PageTableChoice::Small) PrintPages(out, "Small", book.smallPages);
    if (options.pages == PageTableChoice::Large) PrintPages(out, "Large", book.largePages);
    if (options.text) PrintText(out, reader);
}

int RunDumpCommand(const DumpOptions& options, FILE* out, FILE* err) {
    std::vector<uint8_t> data;
    // The read is capped at kHdbMaxFileSize. A failed read gives exit status 1 before anything is
    // printed to `out`.
    LxStatus status = LxReadWholeFile(options.input, data, kHdbMaxFileSize);
    if (status != 0) {
        fprintf(err, "%s: error: cannot read the file: %s\n", options.input.c_str(),
                LxFileStatusText(status));
        return 1;
    }
    // The reader is given a view of `data`, which stays alive for the rest of this function.
    BookReader reader(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!reader.Read()) {
        // Problem tells a file that is not a book at all apart from a damaged one, and the message
        // says which.
        fprintf(err, "%s: error: %s book file: %s\n", options.input.c_str(),
                reader.Problem() == BookProblem::Foreign ? "not a" : "damaged",
                reader.Message().c_str());
        return 1;
    }
    // The dump is printed before the images are extracted, so a failed extraction still leaves the
    // full dump on `out` and returns 1.
    PrintBook(out, reader, options);
    if (!options.extractImages.empty() &&
        !ExtractImages(reader.Book(), options.extractImages, options.input, err)) {
        return 1;
    }
    return 0;
}
