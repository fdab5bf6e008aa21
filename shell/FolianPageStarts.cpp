/** @file FolianPageStarts.cpp
 ** The book's page starts for a document, and their mapping back to the document's text. **/
#include "FolianPageStarts.h"

#include <algorithm>
#include <array>

#include "LxCharTable.h"
#include "OmlTokenizer.h"
#include "Pagination.h"

namespace {

// How far ahead in the document the walk looks for a byte it did not find at once, how far
// ahead in the book for the document's unit, and how many units of the document it passes
// over for one byte of the book.
constexpr size_t kLookAhead = 4;
constexpr size_t kBookLookAhead = 8;
constexpr size_t kMaxSkipped = 64;

// The gutter lays the book out for itself: nothing it finds goes to the log window.
void Silent(void*, LxLogLevel, const LxLogPlace*, const char*) {}

// ExpectedByte for the units below 0x2200, where nearly all text lies; -2 marks "not cached".
struct ByteCache {
    std::array<int16_t, 0x2200> bytes;
    ByteCache() { bytes.fill(-2); }
};

}  // namespace

FolianTextAligner::FolianTextAligner(const std::vector<uint8_t>& book, const char16_t* document,
                                     size_t documentLength, std::vector<uint64_t> bookPositions)
    : m_book(book),
      m_doc(document),
      m_docLength(documentLength),
      m_positions(std::move(bookPositions)),
      m_mapped(m_positions.size(), 0) {}

int FolianTextAligner::ExpectedByte(char16_t unit) {
    static ByteCache cache;
    if (unit < cache.bytes.size() && cache.bytes[unit] != -2) return cache.bytes[unit];
    int result = -1;
    if (unit == 0x0D || unit == 0x0A) {
        result = '\n';
    } else if (unit == 0x09) {
        result = ' ';  // a tab is laid out as spaces
    } else if (unit != 0x0C && unit != 0xFFFC) {
        uint8_t byte = 0;
        if (LxUnicodeToByte(unit, 1, &byte)) result = byte;
    }
    if (unit < cache.bytes.size()) cache.bytes[unit] = static_cast<int16_t>(result);
    return result;
}

void FolianTextAligner::Reach(size_t bookPosition) {
    while (m_next < m_positions.size() && m_positions[m_next] <= bookPosition) {
        m_mapped[m_next++] = static_cast<int32_t>(m_docAt);
    }
}

void FolianTextAligner::Match(uint8_t byte, size_t at) {
    for (size_t skipped = 0; m_docAt < m_docLength;) {
        const int expected = ExpectedByte(m_doc[m_docAt]);
        if (expected == byte) {
            ++m_docAt;
            return;
        }
        // Units without a byte (objects, page breaks, characters the writer spells with \U)
        // are the document's own: they are passed over.
        if (expected < 0) {
            ++m_docAt;
            continue;
        }
        for (size_t k = 1; k <= kLookAhead && m_docAt + k < m_docLength; ++k) {
            if (ExpectedByte(m_doc[m_docAt + k]) == byte) {
                m_docAt += k + 1;
                return;
            }
        }
        // The document's unit comes a little later in the book: this byte is the book's own
        // (a tab's further spaces, a line end the writer added).
        const size_t end = std::min(m_book.size(), at + 1 + kBookLookAhead);
        for (size_t i = at + 1; i < end; ++i) {
            if (m_book[i] == expected) return;
        }
        // Neither: the unit is text the book does not lay out (a tag only the compiler knows,
        // kept by the editor as text). It is passed over, a bounded number at a time.
        if (++skipped > kMaxSkipped) return;
        ++m_docAt;
    }
}

void FolianTextAligner::MatchAll(size_t from, size_t to) {
    if (m_invisible) return;
    for (size_t i = from; i < to; ++i) Match(m_book[i], i);
}

bool FolianTextAligner::Step(size_t work) {
    const OmlTokenizer tokens(std::span<const uint8_t>(m_book.data(), m_book.size()),
                              OmlDialect::Compiler);
    const size_t size = m_book.size();
    const size_t stop = m_at + std::max<size_t>(work, 1);
    while (m_at < size && m_at < stop && m_next < m_positions.size()) {
        const OmlToken token = tokens.Read(m_at);
        const size_t end = std::max(token.end, m_at + 1);
        switch (token.kind) {
            case OmlTokenKind::Text:
                for (size_t i = m_at; i < end; ++i) {
                    Reach(i);
                    if (!m_invisible) Match(m_book[i], i);
                }
                break;
            case OmlTokenKind::LineEnd:
                Reach(m_at);
                if (!m_invisible) Match('\n', m_at);
                break;
            case OmlTokenKind::Tag:
                Reach(m_at);
                if (token.tag == OmlTag::IndexItem || token.tag == OmlTag::CompilerImage) {
                    // Tags only the compiler knows: the editor keeps them as text.
                    MatchAll(m_at, end);
                } else if (token.tag == OmlTag::Comment) {
                    m_invisible = !m_invisible;
                } else if (token.tag == OmlTag::Backslash && !m_invisible) {
                    Match('\\', m_at + 1);
                }
                break;
            case OmlTokenKind::Unknown:
                // An unknown tag is text in the editor as well (shown red).
                Reach(m_at);
                MatchAll(m_at, end);
                break;
            default:
                Reach(m_at);
                break;
        }
        m_at = end;
    }
    if (m_at >= size || m_next >= m_positions.size()) {
        Reach(SIZE_MAX);
        return true;
    }
    return false;
}

FolianPageStarts::FolianPageStarts(std::vector<uint8_t> oml, std::u16string documentText,
                                   bool largeFont, std::string inputPath, IImageSizeSource* images)
    : m_document(std::move(documentText)), m_large(largeFont) {
    PaginationOptions options;
    options.fonts = largeFont ? PaginationFonts::Large : PaginationFonts::Small;
    options.inputPath = std::move(inputPath);
    options.imageSizes = images;
    options.logSink = Silent;
    m_layout = std::make_unique<PaginationJob>(std::move(oml), options);
}

FolianPageStarts::~FolianPageStarts() = default;

bool FolianPageStarts::Step(size_t work) {
    if (m_done) return true;
    if (!m_layout->Done()) {
        if (!m_layout->Step(work)) return false;
        const PaginationResult& result = m_layout->Result();
        for (const PageEntry& page : m_large ? result.largePages : result.smallPages) {
            m_bookStarts.push_back(page.position);
        }
        if (m_bookStarts.empty()) m_bookStarts.push_back(0);
        m_aligner = std::make_unique<FolianTextAligner>(result.text, m_document.data(),
                                                        m_document.size(), m_bookStarts);
        return false;
    }
    if (!m_aligner->Step(work)) return false;
    m_documentStarts = m_aligner->Mapped();
    m_done = true;
    return true;
}
