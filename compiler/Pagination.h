/** @file Pagination.h
 ** The book's page layout run over text in memory: where its pages begin, with nothing written. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CLxGlobalVars.h"
#include "ImageSizeSource.h"
#include "PageRecList.h"

// Which normal fonts to lay the text out with.
enum class PaginationFonts { Both, Small, Large };

struct PaginationOptions {
    // The text is the raw bytes of an OML file: the compile's pre-passes (input encoding,
    // character mapping, tab expansion, \a codes, notes split) run first. When false, the text
    // is taken as already prepared and is laid out as it is.
    bool rawInput = true;
    PaginationFonts fonts = PaginationFonts::Both;
    // Names the file in log places; the image folder defaults to the one beside it.
    std::string inputPath;
    std::string imageFolder;                 // empty: the image folder of `inputPath`
    IImageSizeSource* imageSizes = nullptr;  // null: PNG headers read from the image folder
    LxLogSink logSink = nullptr;             // null: the log sinks of CLxGlobalVars
    void* logContext = nullptr;
    // Also report where every line begins (the rich-text view lays lines out the same way).
    bool lineStarts = false;
};

struct PaginationResult {
    bool prepared = false;  // false when the pre-passes refused the text (too large); no pages
    bool errors = false;    // the layout reported errors: a compile would write no book
    // The page tables, as a compile of the same text writes them (empty for a font not laid
    // out). Positions are offsets into the text after the pre-passes, i.e. book positions.
    std::vector<PageEntry> smallPages;
    std::vector<PageEntry> largePages;
    std::vector<uint8_t> text;  // the text that was laid out (after the pre-passes, if run)
    // With PaginationOptions::lineStarts, the start of each line in text order, the text's
    // length closing the last line (a line moved to a new page is listed once).
    std::vector<uint64_t> smallLineStarts;
    std::vector<uint64_t> largeLineStarts;
};

// Lays `text` out as a compile does and reports where the pages begin. Reports go to the log
// (errors, in the first pass laid out, and warnings), and nothing is written.
PaginationResult PaginateBook(const std::vector<uint8_t>& text, const PaginationOptions& options);

// The same layout in steps, for an editor that paginates in idle time without making the user
// wait: the pre-passes run in the first step, then each step lays out a bounded amount of
// text. The result is the one PaginateBook gives for the same text and options.
class PaginationJob {
public:
    PaginationJob(std::vector<uint8_t> text, const PaginationOptions& options);
    ~PaginationJob();
    PaginationJob(const PaginationJob&) = delete;
    PaginationJob& operator=(const PaginationJob&) = delete;

    // Handles at most about `work` characters and tags; true once the whole layout is done.
    bool Step(uint64_t work);
    bool Done() const { return m_phase == Phase::Done; }
    // Complete once Done().
    const PaginationResult& Result() const { return m_result; }
    PaginationResult& Result() { return m_result; }

private:
    enum class Phase { Prepare, Small, Large, Done };
    struct State;

    void BeginFont(bool small);
    void EndFont(bool small);

    PaginationOptions m_options;
    PaginationResult m_result;
    Phase m_phase = Phase::Prepare;
    bool m_passRunning = false;
    bool m_firstPass = true;
    std::unique_ptr<State> m_state;
};
