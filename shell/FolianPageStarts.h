/** @file FolianPageStarts.h
 ** Where a document's book pages begin: the compiler's page layout over the document's OML,
 ** mapped back to positions of the document's text, worked out in bounded steps. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ImageSizeSource.h"

class PaginationJob;

// Maps positions of prepared book text (what the layout measured) to positions of the
// document's UTF-16 text, by walking both in step: every byte of visible text in the book
// matches the next unit of the document with that device byte (a paragraph end matches a line
// feed); tags, argument values and invisible text are the book's own, except the tags the
// editor keeps as text (unknown ones, and those only the compiler knows); objects, page breaks
// and characters written as \U are the document's own. Where the two disagree the walk skips a
// little either way and falls into step again, so a writer's extra line end costs nothing.
class FolianTextAligner {
public:
    // `book` (prepared device bytes) and `document` must outlive the aligner; `bookPositions`
    // ascending.
    FolianTextAligner(const std::vector<uint8_t>& book, const char16_t* document,
                      size_t documentLength, std::vector<uint64_t> bookPositions);

    // Walks at most about `work` bytes of the book; true once every position is mapped.
    bool Step(size_t work);
    // The document position of each book position: where the document stands when the walk
    // reaches it (the next unit to be matched).
    const std::vector<int32_t>& Mapped() const { return m_mapped; }

    // The byte a document unit is written as, or -1 when it has none in running text.
    static int ExpectedByte(char16_t unit);

private:
    // Matches `byte`, found at `at` of the book, with the next unit of the document.
    void Match(uint8_t byte, size_t at);
    void MatchAll(size_t from, size_t to);
    void Reach(size_t bookPosition);

    const std::vector<uint8_t>& m_book;
    const char16_t* m_doc;
    size_t m_docLength;
    std::vector<uint64_t> m_positions;
    std::vector<int32_t> m_mapped;
    size_t m_next = 0;  // the first position not mapped yet
    size_t m_at = 0;    // book offset of the walk
    size_t m_docAt = 0;
    bool m_invisible = false;
};

// The whole job for one state of a document: lay out `oml` (the document as it would be saved)
// with the small or large normal font, then map the page starts to the document's text.
class FolianPageStarts {
public:
    // `inputPath` names the document's file (its image folder answers picture sizes that
    // `images` does not know; may be empty). `images` may be null and must outlive the job.
    FolianPageStarts(std::vector<uint8_t> oml, std::u16string documentText, bool largeFont,
                     std::string inputPath, IImageSizeSource* images);
    ~FolianPageStarts();
    FolianPageStarts(const FolianPageStarts&) = delete;
    FolianPageStarts& operator=(const FolianPageStarts&) = delete;

    // Does at most about `work` bytes of layout or mapping; true once done.
    bool Step(size_t work);
    bool Done() const { return m_done; }

    // Once done: each page's start in the book text, and in the document's text.
    const std::vector<uint64_t>& BookStarts() const { return m_bookStarts; }
    const std::vector<int32_t>& DocumentStarts() const { return m_documentStarts; }

private:
    std::u16string m_document;
    bool m_large;
    std::unique_ptr<PaginationJob> m_layout;
    std::unique_ptr<FolianTextAligner> m_aligner;
    std::vector<uint64_t> m_bookStarts;
    std::vector<int32_t> m_documentStarts;
    bool m_done = false;
};
