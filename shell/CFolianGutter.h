/** @file CFolianGutter.h
 ** The strip left of the document view that shows the handheld's page numbers. **/
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "CLxCustomControl.h"

class CFolianRichText;
class FolianPageStarts;

// Paints, for the visible part of the view, the number of each book page ("%d", from 1) at the
// height of the line where the page begins, right-aligned 4 pixels from its right edge. The
// page starts are the book's: the compiler's page layout run over the document's text as it
// would be saved, with the view's normal font, mapped back to positions of the view's text.
// After an edit they are brought up to date in idle steps (a timer on the gutter), each doing a
// bounded amount of work, so typing never waits for a whole pagination.
class CFolianGutter : public CLxCustomControl {
public:
    static constexpr int32_t kComponentId = 350;
    static constexpr int32_t kPreferredWidth = 29;
    static constexpr int32_t kPreferredHeight = 200;
    // The timer whose ticks run the idle steps, and their interval.
    static constexpr int32_t kIdleTimerId = 351;
    static constexpr int32_t kIdleIntervalMs = 10;

    explicit CFolianGutter(CLxContainer* parent);
    ~CFolianGutter() override;

    // The view whose pages are shown (null: none). The view is told of the gutter, so that it
    // tells the gutter when it scrolls or its text changes.
    void SetView(CFolianRichText* view);
    CFolianRichText* View() const { return m_view; }

    // The view scrolled, was laid out again or changed its text: repaint, and paginate again
    // when the text or the normal font is no longer the one the page starts were made for.
    void ViewChanged();

    LxSize PreferredSize() override;
    void Draw(ILxGraphicsContextImp& context, const LxRect& area) override;

    // The OML bytes of the view, as a save would write them; the markup writer's in-memory
    // output by default. False when they cannot be made.
    using OmlSource = std::function<bool(const CFolianRichText& view, std::vector<uint8_t>& oml)>;
    void SetOmlSource(OmlSource source);

    // Runs one idle step of the pagination (at most `workBytes` of text looked at); true while
    // work remains. The timer calls it; tests and benchmarks may too.
    bool IdleStep(size_t workBytes = kDefaultStepBytes);
    // Runs the whole pagination now.
    void PaginateNow();
    // Whether the page starts belong to the view's current text and normal font.
    bool UpToDate() const;
    // The position in the view's text where each page begins, page 1 first (empty until the
    // first pagination has finished). Stale ones stay shown while the new ones are worked out.
    const std::vector<int32_t>& PageStarts() const { return m_pageStarts; }
    // The y of each page number painted by the last Draw, for tests: (page number, baseline).
    const std::vector<std::pair<int32_t, int32_t>>& LastPainted() const { return m_painted; }

    static constexpr size_t kDefaultStepBytes = 256 * 1024;

private:
    void Restart();
    void Invalidated();

    CFolianRichText* m_view = nullptr;
    OmlSource m_source;
    std::unique_ptr<FolianPageStarts> m_job;  // the pagination under way, if any
    std::vector<int32_t> m_pageStarts;
    // What the page starts (or the job) were made for.
    uint32_t m_madeForEdit = 0;
    bool m_madeForLarge = false;
    bool m_haveStarts = false;
    bool m_timerRunning = false;
    // What the last paint showed, so that a scroll repaints.
    int32_t m_paintedScroll = -1;
    std::vector<std::pair<int32_t, int32_t>> m_painted;
};
