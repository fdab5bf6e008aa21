/** @file CFolianGutter.cpp
 ** The page-number gutter: painting, and the idle pagination behind it. **/
#include "CFolianGutter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "CFolianImageEntry.h"
#include "CFolianRichText.h"
#include "CLxMessageHandlerChain.h"
#include "FolianPageStarts.h"
#include "ILxGraphicsContextImp.h"
#include "ILxMessageHandler.h"
#include "LxRichTextTypes.h"
#include "OmlImageFolder.h"
#include "PngHeader.h"

namespace {

// Picture sizes from the document's own pictures, else from the image folder beside its file.
class DocumentImageSizes : public IImageSizeSource {
public:
    // An empty path means the document has no file, so no image folder is set up and SizeOf never
    // falls back to one.
    DocumentImageSizes(const CFolianRichText& view, const std::string& path)
        : m_view(view),
          m_folder(path.empty() ? std::string() : OmlImageFolderOf(path)),
          m_hasFolder(!path.empty()) {}

    // Looks the name up among the view's own pictures first. An entry with PNG bytes answers from
    // its header: it counts as existing even when the header check fails, and width and height are
    // filled in only when the status is Ok. Anything else is asked of the folder, or gets a
    // default ImageSize when there is no path.
    ImageSize SizeOf(const std::string& name) override {
        const CFolianImageEntry* entry = m_view.Images().Find(CLxString::FromNarrow(name.c_str()));
        if (entry != nullptr && !entry->Png().empty()) {
            ImageSize size;
            size.exists = true;
            uint32_t width = 0;
            uint32_t height = 0;
            size.status = CheckPngHeader(entry->Png().data(), entry->Png().size(), &width, &height);
            if (size.status == PngHeaderStatus::Ok) {
                size.width = width;
                size.height = height;
            }
            return size;
        }
        return m_hasFolder ? m_folder.SizeOf(name) : ImageSize();
    }

private:
    const CFolianRichText& m_view;
    PngFolderImageSource m_folder;
    bool m_hasFolder;
};

}  // namespace

// The gutter's timer ticks.
class CFolianGutterHandler : public ILxMessageHandler {
public:
    explicit CFolianGutterHandler(CFolianGutter& gutter) : m_gutter(gutter) {}
    // Only the gutter's own timer id is taken; any other message returns false so the chain passes
    // it on.
    bool HandleMessage(int16_t type, CLxMessage*, CLxMessageHandlerChain&) override {
        if (type != CFolianGutter::kIdleTimerId) return false;
        m_gutter.Tick();
        return true;
    }

private:
    CFolianGutter& m_gutter;
};

// What one pagination is made for, and the picture sizes it asks.
struct CFolianGutter::Job {
    // The edit count and normal-font flag the pagination was started for. Tick and IdleStep
    // compare them with the view to tell whether the job still fits the text.
    uint32_t edit = 0;
    bool large = false;
    // The starts object is given a raw pointer to images. Members are destroyed in reverse order,
    // so starts goes before the sizes it points to.
    std::unique_ptr<DocumentImageSizes> images;
    std::unique_ptr<FolianPageStarts> starts;
};

CFolianGutter::CFolianGutter(CLxContainer* parent)
    : CLxCustomControl(kComponentId, parent), m_source(DocumentOml) {
    AddHandler(new CFolianGutterHandler(*this), true);
}

CFolianGutter::~CFolianGutter() {
    // The follower lambda captures this, so it is cleared before the gutter goes; otherwise the
    // view would call into a destroyed gutter.
    if (m_view) m_view->SetViewFollower(nullptr);
    StopTimer();
}

LxSize CFolianGutter::PreferredSize() { return {kPreferredWidth, kPreferredHeight}; }

void CFolianGutter::SetView(CFolianRichText* view) {
    // A new view drops the job and the old page starts, so numbers from one document are never
    // painted over another.
    if (m_view == view) return;
    if (m_view) m_view->SetViewFollower(nullptr);
    m_view = view;
    m_job.reset();
    m_pageStarts.clear();
    m_bookStarts.clear();
    m_haveStarts = false;
    if (m_view) m_view->SetViewFollower([this] { ViewChanged(); });
    ViewChanged();
}

void CFolianGutter::SetOmlSource(OmlSource source) {
    // The old page starts stay painted, but clearing m_haveStarts makes Stale true, so ViewChanged
    // schedules a new pagination.
    m_source = std::move(source);
    m_job.reset();
    m_haveStarts = false;
    ViewChanged();
}

bool CFolianGutter::Stale() const {
    // Stale when there are no starts yet, or when the view's edit count or large-font flag differs
    // from what the starts were made for.
    if (m_view == nullptr) return false;
    return !m_haveStarts || m_madeForEdit != m_view->EditCount() ||
           m_madeForLarge != m_view->LargeBaseFont();
}

bool CFolianGutter::UpToDate() const { return m_view != nullptr && !Stale(); }

void CFolianGutter::ViewChanged() {
    if (m_view == nullptr) {
        InvalidateAll();
        return;
    }
    const LxRichTextView* shown = m_view->View();
    const int32_t scroll = shown ? shown->visible.y : 0;
    // Compares with what the last Draw recorded, so a scroll, an edit or a relayout repaints, and
    // other notifications do not.
    if (scroll != m_paintedScroll || m_view->EditCount() != m_paintedEdit ||
        m_view->LineCount() != m_paintedLines) {
        InvalidateAll();
    }
    if (Stale()) {
        // Only a change of the text or the font starts the wait again, not any repaint.
        if (m_view->EditCount() != m_seenEdit || m_view->LargeBaseFont() != m_seenLarge) {
            // Resetting m_quietTicks makes Tick wait kSettleTicks further ticks (each
            // kIdleIntervalMs apart) after the latest change before starting a job.
            m_seenEdit = m_view->EditCount();
            m_seenLarge = m_view->LargeBaseFont();
            m_quietTicks = 0;
        }
        StartTimer();
    }
}

void CFolianGutter::StartTimer() {
    // Keeps at most one timer running, and starts none before the control has an Imp to run it.
    if (m_timerRunning || Imp() == nullptr) return;
    CLxComponent::StartTimer(0, kIdleIntervalMs, kIdleTimerId);
    m_timerRunning = true;
}

void CFolianGutter::StopTimer() {
    if (!m_timerRunning) return;
    CLxComponent::StopTimer(kIdleTimerId);
    m_timerRunning = false;
}

void CFolianGutter::Tick() {
    if (m_view == nullptr || !Stale()) {
        m_job.reset();
        StopTimer();
        return;
    }
    // A job made for the current text goes on at once. Only starting a new job waits for the quiet
    // spell.
    const bool current =
        m_job && m_job->edit == m_view->EditCount() && m_job->large == m_view->LargeBaseFont();
    if (!current) {
        // The text is still changing (or a file is still being read): wait for a quiet spell.
        if (m_view->IsLoading() || ++m_quietTicks < kSettleTicks) return;
    }
    IdleStep();
}

bool CFolianGutter::IdleStep(size_t workBytes) {
    if (m_view == nullptr || !Stale()) return false;
    // There are two phases. A call that finds no job fitting the text builds one and returns true
    // without doing any work. Later calls advance it.
    if (!m_job || m_job->edit != m_view->EditCount() || m_job->large != m_view->LargeBaseFont()) {
        m_job.reset();
        std::vector<uint8_t> oml;
        std::string path;
        // The source supplies the OML bytes and the file path; an empty path leaves the image
        // sizes without a folder.
        if (!m_source || !m_source(*m_view, oml, path)) {
            // The document cannot be written (a save would fail as well): the numbers stay as
            // they were until the next change.
            m_madeForEdit = m_view->EditCount();
            m_madeForLarge = m_view->LargeBaseFont();
            m_haveStarts = true;
            StopTimer();
            return false;
        }
        auto job = std::make_unique<Job>();
        job->edit = m_view->EditCount();
        job->large = m_view->LargeBaseFont();
        job->images = std::make_unique<DocumentImageSizes>(*m_view, path);
        // The job gets its own copy of the view's text (TextLength units), so edits during the
        // idle steps do not change what it is paginating.
        job->starts = std::make_unique<FolianPageStarts>(
            std::move(oml), std::u16string(m_view->Text(), size_t(m_view->TextLength())),
            job->large, path, job->images.get());
        m_job = std::move(job);
        return true;
    }
    // Step answers false while work remains; IdleStep then answers true, so the timer keeps
    // calling.
    if (!m_job->starts->Step(workBytes)) return true;
    m_pageStarts = m_job->starts->DocumentStarts();
    m_bookStarts = m_job->starts->BookStarts();
    m_madeForEdit = m_job->edit;
    m_madeForLarge = m_job->large;
    m_haveStarts = true;
    m_job.reset();
    StopTimer();
    // Repaints so the new numbers replace the stale ones.
    InvalidateAll();
    return false;
}

void CFolianGutter::PaginateNow() {
    // SIZE_MAX lifts the per-step limit. The first call builds the job, and later calls run it
    // until IdleStep answers false.
    while (IdleStep(SIZE_MAX)) {
    }
}

void CFolianGutter::Draw(ILxGraphicsContextImp& context, const LxRect&) {
    const LxRect bounds = Bounds();
    context.SetPenColour(CLxColor(255, 255, 255));
    context.FillRect({0, 0, bounds.width, bounds.height});
    // Cleared before the early return, so LastPainted is empty when there is no view, no layout or
    // no lines.
    m_painted.clear();
    if (m_view == nullptr || m_view->View() == nullptr || m_view->LineCount() < 1) return;
    const int32_t scroll = m_view->View()->visible.y;
    // Recorded for ViewChanged, which repaints when any of these three no longer match.
    m_paintedScroll = scroll;
    m_paintedEdit = m_view->EditCount();
    m_paintedLines = m_view->LineCount();
    const auto* lines = reinterpret_cast<const LxLineRecord*>(m_view->Lines().Data());
    const int32_t lineCount = m_view->LineCount();
    const int32_t length = m_view->TextLength();
    // The line of a page start, or -1 when the start lies past the text (stale numbers).
    auto lineOf = [&](size_t page) {
        const int32_t at = m_pageStarts[page];
        return at > length ? -1 : m_view->LineFromPosition(at);
    };
    // Page starts ascend, and so do their lines: skip those above the visible part at once.
    size_t first = std::partition_point(m_pageStarts.begin(), m_pageStarts.end(),
                                        [&](int32_t at) {
                                            if (at > length) return false;
                                            const int32_t line = m_view->LineFromPosition(at);
                                            return lines[line + 1].top <= scroll;
                                        }) -
                   m_pageStarts.begin();
    context.SetFont(nullptr);
    context.SetPenColour(CLxColor(0, 0, 0));
    int32_t lastLine = -1;
    for (size_t page = first; page < m_pageStarts.size(); ++page) {
        const int32_t line = lineOf(page);
        // Stops at the first start past the text or past the last line, or at the first line below
        // the gutter's bottom.
        if (line < 0 || line >= lineCount) break;
        const int32_t top = lines[line].top - scroll;
        if (top >= bounds.height) break;
        if (line == lastLine) continue;  // two starts on one line: the first number stands
        lastLine = line;
        char number[16];
        // Page index 0 is shown as "1".
        snprintf(number, sizeof number, "%d", int(page + 1));
        std::u16string text(number, number + strlen(number));
        const LxSize size = context.MeasureText(text.data(), uint32_t(text.size()));
        // The flag bit is masked off ascentAndFlag, leaving the ascent. The baseline is the line's
        // top (already scrolled) plus that ascent.
        const int32_t baseline = top + int32_t(lines[line].ascentAndFlag & ~kLxLineBeginsParagraph);
        // The text is right-aligned. Example: a gutter 29 wide and a number 11 wide give x = 29 −
        // 4 − 11 = 14.
        context.DrawText({bounds.width - 4 - size.width, baseline}, text.data(),
                         uint32_t(text.size()));
        m_painted.emplace_back(int32_t(page + 1), baseline);
    }
}
