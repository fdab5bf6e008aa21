/** @file CFolianRichText.h
 ** The editor's document view: a rich text that also owns the document-wide tables its
 ** embedded objects refer to, and the magnification they are drawn at. **/
#pragma once

#include <cstdint>
#include <functional>

#include "CFolianObjectTable.h"
#include "CLxRichText.h"

class CFolianRichText : public CLxRichText {
public:
    CFolianRichText(int32_t id, CLxContainer* parent);
    ~CFolianRichText() override;

    // Anchor names ('Anch' objects) and link targets ('Link' objects, the text as written,
    // counted under the hash of the target without its '#'); kept in step by the handlers as
    // objects are measured and disposed of.
    CFolianObjectTable& Anchors() { return m_anchors; }
    CFolianObjectTable& LinkTargets() { return m_linkTargets; }
    // Images by the hash of their name; sidebar and footnote blocks by the hash of their id.
    CFolianImageTable& Images() { return m_images; }
    CFolianSidebarTable& Sidebars() { return m_sidebars; }
    CFolianSidebarTable& Footnotes() { return m_footnotes; }
    const CFolianObjectTable& Anchors() const { return m_anchors; }
    const CFolianObjectTable& LinkTargets() const { return m_linkTargets; }
    const CFolianImageTable& Images() const { return m_images; }
    const CFolianSidebarTable& Sidebars() const { return m_sidebars; }
    const CFolianSidebarTable& Footnotes() const { return m_footnotes; }

    // The magnification objects are measured and drawn at (1 and up), and whether the base
    // font is the large one (the book plate is a pixel shorter then).
    int32_t Magnification() const { return m_magnification; }
    void SetMagnification(int32_t magnification);
    bool LargeBaseFont() const { return m_largeBaseFont; }
    void SetLargeBaseFont(bool large) { m_largeBaseFont = large; }

    // Told whenever the view is painted, so that what is drawn beside it (the page gutter)
    // follows its scrolling and its lines; null for none.
    void SetViewFollower(std::function<void()> follower) { m_viewFollower = std::move(follower); }
    void Draw(ILxGraphicsContextImp& context, const LxRect& area) override;

private:
    std::function<void()> m_viewFollower;
    // ~CFolianRichText disposes of the objects while these still exist.
    CFolianObjectTable m_anchors;
    CFolianObjectTable m_linkTargets;
    CFolianImageTable m_images;
    CFolianSidebarTable m_sidebars;
    CFolianSidebarTable m_footnotes;
    int32_t m_magnification = 1;
    bool m_largeBaseFont = false;
};
