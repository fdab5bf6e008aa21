/** @file Pagination.cpp
 ** Runs the pre-passes and the layout passes over a buffer and returns the page tables. **/
#include "Pagination.h"

#include "CompileLog.h"
#include "LineMap.h"
#include "OmlImageFolder.h"
#include "PageScanner.h"
#include "RecordCompressor.h"
#include "TextPrepass.h"

namespace {

// Log places of prepared text are its own lines.
void MapPreparedLines(const std::vector<uint8_t>& text, LineMap& lines) {
    // Offset 0 always starts a line, and each newline that is not the last byte starts another.
    // For "a\nb\n" the starts are 0 and 2, with no empty line at the end.
    lines.Add(0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && i + 1 < text.size()) lines.Add(static_cast<uint32_t>(i + 1));
    }
}

}  // namespace

// What the layout passes hold on to between steps; it never moves.
struct PaginationJob::State {
    LineMap lines;
    std::unique_ptr<CompileLog> log;
    std::string folder;
    // The folder source is always made, even when the options give their own size source.
    std::unique_ptr<PngFolderImageSource> folderSizes;
    std::vector<uint32_t> recordEnds;
    std::unique_ptr<PageScanner> scanner;
    std::unique_ptr<PageRecList> table;
};

PaginationJob::PaginationJob(std::vector<uint8_t> text, const PaginationOptions& options)
    : m_options(options), m_state(std::make_unique<State>()) {
    m_result.text = std::move(text);
}

PaginationJob::~PaginationJob() = default;

bool PaginationJob::Step(uint64_t work) {
    State& st = *m_state;
    // The first Step only runs the pre-passes and returns false. If the pre-passes refuse the
    // text, the job ends with prepared false and no pages.
    if (m_phase == Phase::Prepare) {
        st.log = std::make_unique<CompileLog>(m_options.inputPath, st.lines, m_options.logSink,
                                              m_options.logContext);
        if (m_options.rawInput) {
            NotesArea notes;
            if (!PrepareBookText(m_result.text, st.lines, notes, *st.log)) {
                m_phase = Phase::Done;
                return true;
            }
        } else {
            MapPreparedLines(m_result.text, st.lines);
        }
        m_result.prepared = true;
        st.folder = !m_options.imageFolder.empty() ? m_options.imageFolder
                    : m_options.inputPath.empty()  ? std::string()
                                                   : OmlImageFolderOf(m_options.inputPath);
        st.folderSizes = std::make_unique<PngFolderImageSource>(st.folder);
        IImageSizeSource& sizes = m_options.imageSizes ? *m_options.imageSizes : *st.folderSizes;
        // Page entries name the text record of each page start: the records a compile would cut.
        st.recordEnds = RecordCompressor::ChunkEnds(m_result.text.data(), m_result.text.size());
        st.scanner =
            std::make_unique<PageScanner>(m_result.text, *st.log, st.folder, sizes, st.recordEnds);
        // Both and Small start with the small font; Large alone goes straight to the large font.
        m_phase = m_options.fonts != PaginationFonts::Large ? Phase::Small : Phase::Large;
        return false;
    }
    if (m_phase == Phase::Done) return true;
    const bool small = m_phase == Phase::Small;
    // A font's pass begins once and is then advanced by StepPass, which returns false until that
    // pass is complete.
    if (!m_passRunning) BeginFont(small);
    if (!st.scanner->StepPass(work)) return false;
    EndFont(small);
    // With Both, the large pass follows the small one. EndFont has cleared m_firstPass, so errors
    // are reported only once.
    if (small && m_options.fonts == PaginationFonts::Both) {
        m_phase = Phase::Large;
        return false;
    }
    m_result.errors = st.scanner->ErrorFlag();
    m_phase = Phase::Done;
    return true;
}

void PaginationJob::BeginFont(bool small) {
    State& st = *m_state;
    // Each font gets a fresh page table. Line starts are collected only when the options ask for
    // them.
    st.table = std::make_unique<PageRecList>(st.recordEnds);
    std::vector<uint64_t>* starts = nullptr;
    if (m_options.lineStarts)
        starts = small ? &m_result.smallLineStarts : &m_result.largeLineStarts;
    st.scanner->BeginPass(small ? FontKind::Standard : FontKind::Large, m_firstPass, *st.table,
                          starts);
    m_passRunning = true;
}

void PaginationJob::EndFont(bool small) {
    State& st = *m_state;
    st.scanner->EndPass();
    (small ? m_result.smallPages : m_result.largePages) = st.table->Entries();
    st.table.reset();
    m_passRunning = false;
    m_firstPass = false;
}

PaginationResult PaginateBook(const std::vector<uint8_t>& text, const PaginationOptions& options) {
    PaginationJob job(text, options);
    // With unbounded work each Step finishes a whole phase, so the loop runs at most three times.
    while (!job.Step(UINT64_MAX)) {
    }
    // Moves the result out of the job, which is destroyed when the function returns.
    return std::move(job.Result());
}
